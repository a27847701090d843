// chamber-run map: a level seen from above. The shipped levels are drawn with every
// object where its scene file puts it in its kind's colour, at a size that follows the
// track's length; the bot's path and loss show; a wrong command line or an unwritable
// file says so.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/map/MapCommand.h"
#include "app/map/MapPainter.h"
#include "app/map/MapPlay.h"
#include "support/TempFolder.h"

namespace map_test {

using app::map::MapKind;
using nlohmann::json;

// Reads the shipped content itself, so the expectations come from the same files the map is made
// of. A file that cannot be opened makes parse throw.
json ReadJson(const std::string& relative) {
    std::ifstream file(std::string(CHAMBER_CONTENT_DIR) + "/" + relative);
    return json::parse(file);
}

// One object as the scene file places it, and the kind it must show as.
struct Placed {
    // `what` serves the failure text alone: a template's name, "gate", or a hexagon's override
    // path.
    MapKind kind;
    float x, z;
    std::string what;
};

// Returns a pointer into `object`, which must outlive it, or null when the "." entry has no such
// component. The presence tests come first because indexing a const document requires the key to
// exist. Callers here use the result at once, so a gate in a scene must carry this override.
const json* GateOverride(const json& object, const char* component) {
    const auto overrides = object.find("overrides");
    if (overrides == object.end() || !overrides->contains(".") || !(*overrides)["."].contains(component)) return nullptr;
    return &(*overrides)["."][component];
}

// The standing objects of a level scene, and its finish hexagons (each row's override
// names it: rows 4 units apart, hexagons 2 apart from x -4).
std::vector<Placed> PlacedObjects(const json& scene) {
    // Gates and the finish are missing here on purpose, as they need more than their name.
    // Templates found in neither place are passed over and not checked on the map.
    static const std::map<std::string, MapKind> kinds = {
        {"TrapObstacle", MapKind::Trap},     {"Mover", MapKind::Mover},
        {"Enemy", MapKind::Enemy},           {"Wall", MapKind::Wall},
        {"UpgradeObject", MapKind::Upgrade}, {"WeaponEvolveDummy", MapKind::Dummy},
        {"DominoStack", MapKind::Domino},
    };
    std::vector<Placed> out;
    for (const json& o : scene["objects"]) {
        // An object without a transform of its own has no position to compare.
        if (!o.contains("template") || !o.contains("transform")) continue;
        const std::string name = o["template"];
        const json& at = o["transform"]["position"];
        // Positions are x, y, z; the height in the middle plays no part seen from above.
        const float x = at[0], z = at[2];
        if (name == "Gate") {
            // Zero counts as a good gate, so the boundary between the two colours lies just below
            // it.
            const float value = (*GateOverride(o, "Gate"))["currentValue"];
            out.push_back({value >= 0 ? MapKind::Gate : MapKind::BadGate, x, z, "gate"});
        } else if (name == "FinishArea") {
            for (const auto& [path, unused] : o["overrides"].items()) {
                int row = 0, hex = 0;
                // A result of 2 means both numbers were read, so overrides on other paths drop
                // out. With the finish at z 300, "Row1/Hex3" gives x -4 + 2 * 3 = 2 and z 300 + 4
                // * 1 = 304. The finish's own x is not used: the hexagons are taken to start at
                // -4.
                if (std::sscanf(path.c_str(), "Row%d/Hex%d", &row, &hex) == 2)
                    out.push_back({MapKind::Hexagon, -4.f + 2.f * static_cast<float>(hex), z + 4.f * static_cast<float>(row),
                                   path});
            }
        } else if (auto kind = kinds.find(name); kind != kinds.end()) {
            out.push_back({kind->second, x, z, name});
        }
    }
    return out;
}

// The z scale of the level's LevelEnvironment instance: the track's length.
float TrackLength(const json& scene) {
    // Looks among the children of the scene's objects and takes the first instance found.
    for (const json& o : scene["objects"])
        if (o.contains("children"))
            for (const json& c : o["children"])
                if (c.value("template", "") == "LevelEnvironment") return c["transform"]["scale"][2];
    // No instance gives 0, which the caller refuses before it compares lengths.
    return 0;
}

std::string Describe(app::map::Rgba c) {
    return std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b);
}

// Draws each level without a run, then compares single pixels, the gates' labels and the picture's
// size with what the scene file says.
TEST(MapTest, EveryShippedLevelShowsItsObjectsWhereItsSceneSetsThemAndGrowsWithItsTrack) {
    const json build = ReadJson("build.json");
    // A negative width means that no level has been drawn yet; the first one then sets the width,
    // length and height the others are compared with.
    int width = -1;
    float firstLength = 0;
    int firstHeight = 0;
    int number = 0;
    for (const std::string scene : build["scenes"]) {
        // Game is in the build's list but is not a level, so it must not take a number; the other
        // scenes are numbered from 1 in the order of the list.
        if (scene == "Game") continue;
        ++number;
        SCOPED_TRACE(scene);
        app::map::MapRequest request;
        request.level = scene;
        const app::map::MapPlayResult played = app::map::PlayForMap(request);
        ASSERT_EQ(played.status, 0) << played.error;
        EXPECT_EQ(played.layout.level, number);

        // No run is passed, so no path can cover an object's pixel.
        const app::map::Canvas picture = app::map::PaintMap(played.layout, nullptr);
        // Must use the scale PaintMap draws with when none is given, or the pixels looked up below
        // would belong to other places.
        const app::map::MapFrame frame = app::map::FrameFor(played.layout, app::map::kDefaultScale);
        const json file = ReadJson("scenes/" + scene + ".scene.json");
        const std::vector<Placed> placed = PlacedObjects(file);
        ASSERT_GE(placed.size(), 10u);  // the finish rows at least
        for (const Placed& p : placed) {
            // The pixel at the object's own position is read, so whatever is painted there last
            // has to be in the kind's colour; a label or outline may not cover it.
            const app::map::Point at = frame.ToPixel(p.x, p.z);
            const app::map::Rgba seen = picture.At(static_cast<int>(at.x), static_cast<int>(at.y));
            EXPECT_EQ(seen, app::map::KindColour(p.kind))
                << p.what << " at x " << p.x << ", z " << p.z << " shows " << Describe(seen) << ", not the colour of "
                << app::map::KindName(p.kind);
        }

        // Every gate tells its value, as the scene sets it, and its barrier.
        for (const json& o : file["objects"]) {
            if (o.value("template", "") != "Gate") continue;
            const json& gate = *GateOverride(o, "Gate");
            const float value = gate["currentValue"];
            const float x = o["transform"]["position"][0], z = o["transform"]["position"][2];
            const app::map::MapThing* shown = nullptr;
            // Things are matched to gates by position, with a small tolerance.
            for (const app::map::MapThing& t : played.layout.things)
                if (std::fabs(t.x - x) < 0.01f && std::fabs(t.z - z) < 0.01f) shown = &t;
            ASSERT_NE(shown, nullptr) << "no gate at x " << x << ", z " << z;
            std::string labels;
            // The bar closes each label line so that a number can be matched to its end: "+5|" is
            // not found in "+50|".
            for (const std::string& line : shown->label) labels += line + "|";
            // The expected text is built from an int, so fractional values are left out. A value
            // of 5 gives "+5|", 0 gives "+0|" and -20 gives "-20|", whose sign comes from
            // to_string.
            if (value == std::round(value)) {
                const std::string expected = (value >= 0 ? "+" : "") + std::to_string(static_cast<int>(value)) + "|";
                EXPECT_NE(labels.find(expected), std::string::npos) << labels << " at z " << z;
            }
            // The name serves twice: "plank" gives the field plankHealth and, in capitals, the
            // label, so 3 hits are expected as "PLANKS 3".
            for (const char* barrier : {"plank", "brick"}) {
                const int hits = gate[std::string(barrier) + "Health"];
                std::string shownAs = barrier;
                // Shifts lower-case letters to capitals, which works for these two names because
                // they hold nothing but a to z.
                for (char& ch : shownAs) ch = static_cast<char>(ch - 'a' + 'A');
                if (hits > 0) {
                    EXPECT_NE(labels.find(shownAs + "S " + std::to_string(hits)), std::string::npos) << labels;
                }
            }
        }

        // The picture is as wide for every level and as much taller as the track is longer.
        const float length = TrackLength(file);
        // Ends the test here, since a length of 0 would make the size checks below meaningless.
        ASSERT_GT(length, 0);
        EXPECT_GT(picture.height(), static_cast<int>(length) * app::map::kDefaultScale);
        if (width < 0) {
            width = picture.width();
            firstLength = length;
            firstHeight = picture.height();
        } else {
            EXPECT_EQ(picture.width(), width);
            // Comparing differences cancels whatever fixed margin the picture has: at a scale of
            // 16, a track 10 units longer must give 160 more rows.
            EXPECT_EQ(picture.height() - firstHeight,
                      static_cast<int>(std::lround((length - firstLength) * app::map::kDefaultScale)));
        }
    }
    // Shows that the loop saw the whole build. The number is fixed here and in the refusal "levels
    // 1 to 12" below, so a new level means changing both.
    EXPECT_EQ(number, 12);
}

TEST(MapTest, TheBotsPathAndWhereItLostAreDrawnOverTheLevel) {
    // Without upgrades the bot runs into level 10's wall.
    app::map::MapRequest request;
    // The level is given by its number here, while the test above uses scene names.
    request.level = "10";
    request.autoplay = true;
    request.seed = 1;
    const app::map::MapPlayResult played = app::map::PlayForMap(request);
    ASSERT_EQ(played.status, 0) << played.error;
    // Checked before it is dereferenced; `bot` then refers into `played`, which must stay alive as
    // long as it is used. The same goes for `lost` further down.
    ASSERT_TRUE(played.bot);
    const app::map::BotRun& bot = *played.bot;
    ASSERT_TRUE(bot.ended);
    EXPECT_FALSE(bot.won);
    ASSERT_TRUE(bot.lost);
    EXPECT_EQ(bot.lostAt, "wall");
    // Enough points for the three shares below to fall on clearly different parts of the run.
    ASSERT_GT(bot.path.size(), 100u);
    EXPECT_GT(bot.path.back().z, 250.f);

    const app::map::Canvas picture = app::map::PaintMap(played.layout, &bot);
    const app::map::MapFrame frame = app::map::FrameFor(played.layout, app::map::kDefaultScale);
    // The path's line at a few places along the run, the cross where it ended.
    for (const float share : {0.2f, 0.5f, 0.8f}) {
        // A share below 1 keeps the index inside the path: with 1000 points these are 200, 500 and
        // 800.
        const app::map::TrackPoint& p = bot.path[static_cast<std::size_t>(share * static_cast<float>(bot.path.size()))];
        const app::map::Point at = frame.ToPixel(p.x, p.z);
        EXPECT_EQ(picture.At(static_cast<int>(at.x), static_cast<int>(at.y)), app::map::kPathColour) << "z " << p.z;
    }
    const app::map::Point end = frame.ToPixel(bot.lost->x, bot.lost->z);
    // The path ends here too, so the cross has to be painted over it.
    EXPECT_EQ(picture.At(static_cast<int>(end.x), static_cast<int>(end.y)), app::map::kLostColour);
    // The same level drawn without the run has none of it there.
    const app::map::Canvas plain = app::map::PaintMap(played.layout, nullptr);
    EXPECT_NE(plain.At(static_cast<int>(end.x), static_cast<int>(end.y)), app::map::kLostColour);
}

struct Outcome {
    int status;
    std::string out, err;
};

// Runs the map command in process with the arguments that would follow the word map, and keeps the
// two streams apart.
Outcome Map(const std::vector<std::string>& args) {
    std::ostringstream out, err;
    const int status = app::RunMap(args, out, err);
    return {status, out.str(), err.str()};
}

TEST(MapTest, WritesThePictureForALevelByNameOrNumber) {
    support::TempFolder folder("chamber-map");
    const std::string byName = folder.Path("by-name.png"), byNumber = folder.Path("by-number.png");
    // Small pictures: the test is about the file, not the drawing.
    const Outcome named = Map({"Level2", "--png", byName, "--scale", "8"});
    ASSERT_EQ(named.status, 0) << named.err;
    EXPECT_EQ(named.out.rfind("Level 2 (Level2, chapter 1): ", 0), 0u) << named.out;
    // Same level and scale, but with the = spelling, the number for the name and the level last;
    // none of this may change the picture.
    ASSERT_EQ(Map({"--png=" + byNumber, "--scale=8", "2"}).status, 0);

    std::ifstream a(byName, std::ios::binary), b(byNumber, std::ios::binary);
    const std::string first((std::istreambuf_iterator<char>(a)), {}), second((std::istreambuf_iterator<char>(b)), {});
    // The size is read from bytes 16 to 23, so the file must reach beyond them.
    ASSERT_GT(first.size(), 24u);
    EXPECT_EQ(first.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
    EXPECT_EQ(first, second);
    // The size the line gives is the file's.
    const auto big = [&](std::size_t at) {
        const auto byte = [&](std::size_t i) { return static_cast<unsigned>(static_cast<unsigned char>(first[at + i])); };
        return (byte(0) << 24) | (byte(1) << 16) | (byte(2) << 8) | byte(3);
    };
    EXPECT_NE(named.out.find(std::to_string(big(16)) + " x " + std::to_string(big(20)) + " pixels"), std::string::npos)
        << named.out;
}

TEST(MapTest, AWrongCommandLineOrAnUnwritableFileIsRefusedWithWhy) {
    support::TempFolder folder("chamber-map-errors");
    // This folder exists, so a refusal with status 2 comes from the arguments and not from the
    // file.
    const std::string png = folder.Path("level.png");
    struct Case {
        std::vector<std::string> args;
        int status;
        std::string says;
    };
    // Status 2 stands for a wrong command line. The last case has a correct one and fails with 1
    // when it writes, because the picture's folder does not exist.
    const Case cases[] = {
        {{"Level99", "--png", png}, 2, "no level 'Level99': the build has levels 1 to 12"},
        {{"13", "--png", png}, 2, "no level '13'"},
        {{"0", "--png", png}, 2, "no level '0'"},
        {{"Level3"}, 2, "map needs --png FILE"},
        {{"--png", png}, 2, "map needs a level"},
        {{"Level3", "Level4", "--png", png}, 2, "one level at a time"},
        {{"Level3", "--png", png, "--png", png}, 2, "--png is given twice"},
        {{"Level3", "--png", png, "--scale", "3"}, 2, "--scale needs a whole number from 8 to 64"},
        {{"Level3", "--png", png, "--frames", "3"}, 2, "unknown option '--frames'"},
        {{"Level3", "--png", folder.Path("no-such-folder/level.png"), "--scale", "8"}, 1, "cannot write "},
    };
    for (const Case& c : cases) {
        const Outcome run = Map(c.args);
        EXPECT_EQ(run.status, c.status) << c.says;
        EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
        // Compares two truths: the hint must appear with status 2 and must be absent with status
        // 1, where other arguments would not help.
        EXPECT_EQ(run.err.find("Try 'chamber-run map --help'") != std::string::npos, c.status == 2) << run.err;
        // Holds for the failed write too, so the line with the picture's size may not be printed
        // before the file has been written.
        EXPECT_TRUE(run.out.empty()) << run.out;
    }
}

}  // namespace map_test
