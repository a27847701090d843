/*
 * Breaks copies of the shipped content in known ways, runs the validate command on them in
 * process, and checks the status, the problem lines and the closing count. Validate turns a run
 * into an Outcome, LineAbout finds a problem in it by file and wording, and Joined gives the lines
 * back as text for failure messages and exact comparisons. Expected numbers come from
 * ShippedChapters, which must read the content before a test edits it. The later tests cover the
 * position given for a problem, runs limited to named files, the success line and refused
 * arguments.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "app/ContentCopy.h"
#include "app/validate/ValidateCommand.h"

namespace validate_test {

using apptest::ContentCopy;
using Json = nlohmann::ordered_json;

// The -1 stands until RunValidate has returned, and differs from the 0 and 2 the tests expect.
struct Outcome {
    int status = -1;
    std::vector<std::string> lines;  // standard output
    std::string err;
};

// Takes the arguments that would follow the word validate on the command line, and captures both
// streams so that they can be checked apart.
Outcome Validate(const std::vector<std::string>& args) {
    std::ostringstream out, err;
    Outcome o;
    o.status = app::RunValidate(args, out, err);
    std::istringstream lines(out.str());
    // Splitting drops the newlines, so the number of entries is the number of output lines. The
    // case table relies on this when it compares that number with the count on the error stream.
    for (std::string line; std::getline(lines, line);) o.lines.push_back(line);
    o.err = err.str();
    return o;
}

// Puts back the newline that Validate cut from each line, which is why the exact comparisons with
// the ok line end in "\n". No lines give an empty string.
std::string Joined(const std::vector<std::string>& lines) {
    std::string all;
    for (const std::string& l : lines) all += l + "\n";
    return all;
}

// The line about `path` (any file when empty) that holds `excerpt`, or "" when there is none.
std::string LineAbout(const Outcome& o, const std::string& path, const std::string& excerpt) {
    // The path must open the line and be followed by a colon, so a file whose name merely begins
    // the same way does not match. The search for the excerpt starts after the path, so words that
    // occur in the path itself do not count. The first matching line wins.
    for (const std::string& line : o.lines)
        if ((path.empty() || line.rfind(path + ":", 0) == 0) && line.find(excerpt, path.size()) != std::string::npos)
            return line;
    return "";
}

// Returns a reference into `object`, so an assignment through it edits the document that EditJson
// passed in. With several components of one type, the first is taken.
Json& ComponentOf(Json& object, const std::string& type) {
    for (Json& c : object["components"])
        if (c.value("type", "") == type) return c;
    // The failure is recorded but the function must still return something: the static null value
    // gives the caller a valid reference, and the edit then leaves the document's components as
    // they were.
    ADD_FAILURE() << "no component " << type;
    static Json none;
    return none;
}

// What the shipped progression holds, so the cases follow the content as it grows.
struct Chapters {
    // `count` is the number of chapters and `levels` the sum over them. `lastChapterLevels` is
    // kept apart because the cases append to the last chapter and need the index of the new entry.
    std::size_t count = 0;
    std::size_t levels = 0;
    std::size_t lastChapterLevels = 0;
    std::string firstLevelAsset;
};

// Reads through the copy it is given, so a copy that was already edited would give the edited
// counts.
Chapters ShippedChapters(const ContentCopy& content) {
    const Json system = Json::parse(content.Read("assets/GameLevelSystem.json"));
    Chapters c;
    for (const Json& chapter : system["levels"]) {
        ++c.count;
        c.levels += chapter["levels"].size();
        // Overwritten on each pass, so the last chapter's size is what remains.
        c.lastChapterLevels = chapter["levels"].size();
    }
    // Needs a first chapter with at least one entry, since indexing a const document does not
    // check that the element exists.
    c.firstLevelAsset = system["levels"][0]["levels"][0]["asset"];
    return c;
}

// The quotes are part of the result, because the messages quote scene names: 13 gives "Level13"
// with its quotation marks.
std::string Level(std::size_t n) { return "\"Level" + std::to_string(n) + "\""; }

// Each case makes one kind of mistake in an otherwise shipped copy and names the file the message
// must be about. To add a case, give an edit, that file and excerpts of the message; the loop at
// the end does the rest.
TEST(ValidateTest, EachBrokenCopyGetsItsMessage) {
    // The temporary copy is unedited, so these are the numbers from before the cases change
    // anything.
    const Chapters shipped = ShippedChapters(ContentCopy());
    // Builds an edit that runs later, on the copy made for its case. File name and change are
    // captured by value because the returned function outlives this call.
    auto json = [](std::string file, std::function<void(Json&)> change) {
        return [file, change](const ContentCopy& c) { c.EditJson(file, change); };
    };
    struct Case {
        const char* what;
        std::function<void(const ContentCopy&)> edit;
        std::string file;                   // relative to the content folder; "" for any
        std::vector<std::string> excerpts;  // each in the message of a line about `file`
    };
    // A level with a minigame area, whichever it is.
    std::string minigameLevel;
    // Reads the shipped folder rather than a copy. The order of a directory walk is unspecified,
    // so with several matching scenes the last one visited is used, and the case must hold for
    // whichever that is.
    for (const auto& entry : std::filesystem::directory_iterator(app::DefaultContentDir() + "/scenes")) {
        std::ifstream in(entry.path());
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (text.find("\"MinigameManager\"") != std::string::npos)
            minigameLevel = "scenes/" + entry.path().filename().string();
    }
    ASSERT_NE(minigameLevel, "") << "no shipped level has a minigame";
    // The old size of the last chapter is the index of an entry appended to it: with three
    // chapters and four levels in the last, this is levels[2].levels[4].
    const std::string lastEntry = "levels[" + std::to_string(shipped.count - 1) + "].levels[" +
                                  std::to_string(shipped.lastChapterLevels) + "]";
    const Case cases[] = {
        {"misspelled fields, every one reported", json("assets/GameConfig.json", [](Json& j) {
             // The value is copied before the old key is erased, which makes this a rename.
             // BulletSped is added as a second unknown field, to show that checking goes on after
             // the first.
             j["ForwardSped"] = j["ForwardSpeed"];
             j.erase("ForwardSpeed");
             j["BulletSped"] = 3;
         }),
         "assets/GameConfig.json",
         {"type GameConfig, field 'ForwardSped': unknown field", "type GameConfig, field 'BulletSped': unknown field"}},
        {"a missing template",
         json("scenes/Level1.scene.json", [](Json& s) { s["objects"].push_back({{"template", "NoSuchPiece"}}); }),
         "scenes/Level1.scene.json",
         {"object 'NoSuchPiece': template 'NoSuchPiece': no such template (no file "
          "{root}/templates/NoSuchPiece.json)"}},
        {"a pool name that does not exist", json("scenes/Game.scene.json", [](Json& s) {
             // The pool is renamed, but the message expected is about the component that asks for
             // the old name, since that is where the lookup fails.
             for (Json& pool : ComponentOf(apptest::RootObject(s, "PoolManager"), "PoolManager")["pools"])
                 if (pool["Name"] == "Bullet") pool["Name"] = "Bulet";
         }),
         "scenes/Game.scene.json",
         {"component PlayerShootHandler: asks for pool 'Bullet' in scene 'Game'; the main scene's PoolManager has no "
          "pool of that name"}},
        {"a level without its EnvironmentRoot", json("scenes/Level1.scene.json", [](Json& s) {
             // The missing-key test matters: indexing a non-const object adds the key, so objects
             // without components would gain a list. The kept components go into a new array
             // because erasing while iterating would upset the loop.
             for (Json& object : s["objects"]) {
                 if (!object.contains("components")) continue;
                 Json kept = Json::array();
                 for (Json& c : object["components"])
                     if (c.value("type", "") != "EnvironmentRoot") kept.push_back(c);
                 object["components"] = kept;
             }
         }),
         "scenes/Level1.scene.json",
         {"a level scene needs an EnvironmentRoot on one of its root objects"}},
        {"a chapter entry past the build's level scenes", json("assets/GameLevelSystem.json", [&](Json& j) {
             // The new entry names an asset that exists, so its place is what is wrong: after 12
             // shipped levels it would be level 13, for which the build has no scene.
             j["levels"].back()["levels"].push_back({{"asset", shipped.firstLevelAsset}});
         }),
         "assets/GameLevelSystem.json",
         {"type GameLevelSystem, field '" + lastEntry + "': as level " + std::to_string(shipped.levels + 1) +
          " of the chapters it plays " + Level(shipped.levels + 1) +
          ", which the build does not list (the game plays \"Level1\" in its place)"}},
        {"a chapter entry naming a scene the build lacks",
         json("assets/" + shipped.firstLevelAsset + ".json",
              [](Json& j) { j["sceneNameToLoad"] = "Level99"; }),
         "assets/" + shipped.firstLevelAsset + ".json",
         {"type GameLevel, field 'sceneNameToLoad': names scene \"Level99\", which the build does not list, but as "
          "level 1 of the chapters it plays \"Level1\""}},
        {"a level scene no chapter reaches",
         json("assets/GameLevelSystem.json", [](Json& j) { j["levels"].back()["levels"].erase(0); }), "build.json",
         {"level scene " + Level(shipped.levels) + " is never played: the chapters of 'GameLevelSystem' hold " +
          std::to_string(shipped.levels - 1) + " levels"}},
        {"a track object's reference left unset",
         json("templates/Gate.json", [](Json& g) { g["components"][0].erase("valueText"); }), "templates/Gate.json",
         {"component Gate, field 'valueText': not set (in scene 'Level"}},
        {"weapon icons that do not match the weapon's models",
         json("assets/GameConfig.json", [](Json& j) { j["WeaponIcons"].erase(0); }), "scenes/Game.scene.json",
         {"component PlayerEvolutionHandler, field 'models': the weapon has ",
          " (one per generation) but GameConfig has "}},
        {"a minigame area its manager does not list", json(minigameLevel, [](Json& s) {
             // Empties the list of each MinigameManager in the scene, whichever object holds it.
             // The expected message takes the scene's name with two stem() calls, the first
             // removing ".json" and the second ".scene".
             for (Json& object : s["objects"])
                 if (object.contains("components"))
                     for (Json& c : object["components"])
                         if (c.value("type", "") == "MinigameManager") c["minigames"] = Json::array();
         }),
         "",  // the area's own file, a template or the level
         {"the MinigameManager of scene '" + std::filesystem::path(minigameLevel).stem().stem().string() +
          "' does not list this area, so no bullet lands on it"}},
        {"a second GameConfig",
         [](const ContentCopy& c) { c.Write("assets/GameConfig2.json", c.Read("assets/GameConfig.json")); },
         "assets/GameConfig2.json",
         {": type GameConfig: a second GameConfig asset: the game reads only 'GameConfig', the first by file name"}},
        {"the bus without its entries", json("scenes/Game.scene.json", [](Json& s) {
             ComponentOf(apptest::RootObject(s, "EventManager"), "EventManager")["events"] = Json::array();
         }),
         "scenes/Game.scene.json",
         {"component EventManager, field 'events': the bus has no entries"}},
    };
    // A new copy for each case keeps the edits from adding up, so the cases may stand in any
    // order.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ContentCopy content;
        c.edit(content);
        const Outcome o = Validate({"--content", content.root()});
        EXPECT_EQ(o.status, 2);
        // The excerpt is taken by value because its {root} mark is replaced with this copy's
        // folder, which is known only now. The 6 is the length of that mark.
        for (std::string excerpt : c.excerpts) {
            if (auto at = excerpt.find("{root}"); at != std::string::npos) excerpt.replace(at, 6, content.root());
            const std::string path = c.file.empty() ? "" : content.Path(c.file);
            EXPECT_NE(LineAbout(o, path, excerpt), "") << excerpt << "\nin\n" << Joined(o.lines);
        }
        // The error stream must count exactly the lines on standard output, so a problem may take
        // one line only, and a single one is announced in the singular.
        EXPECT_EQ(o.err, "chamber-run: " + std::to_string(o.lines.size()) +
                             (o.lines.size() == 1 ? " problem found\n" : " problems found\n"));
    }
}

// The line and column of a problem are those of the value it is about, even deep in a
// list of lists.
TEST(ValidateTest, AProblemPointsAtItsValue) {
    ContentCopy content;
    // Must come before the edit below. The asset name it yields is used for the new entry and
    // again in the search for it.
    const Chapters shipped = ShippedChapters(content);
    content.EditJson("assets/GameLevelSystem.json",
                     [&](Json& j) { j["levels"].back()["levels"].push_back({{"asset", shipped.firstLevelAsset}}); });
    const Outcome o = Validate({"--content", content.root()});
    const std::string path = content.Path("assets/GameLevelSystem.json");
    const std::string line = LineAbout(o, path, "which the build does not list");
    ASSERT_NE(line, "") << Joined(o.lines);
    int row = 0, column = 0;
    // Scanning starts behind the path, so digits or colons in the folder's name cannot be taken
    // for the position. LineAbout has already made sure that the line begins with this path.
    ASSERT_EQ(std::sscanf(line.c_str() + path.size(), ":%d:%d:", &row, &column), 2) << line;
    std::vector<std::string> written;
    std::istringstream text(content.Read("assets/GameLevelSystem.json"));
    for (std::string l; std::getline(text, l);) written.push_back(l);
    // Reported rows and columns count from 1 while `written` counts from 0, so written[row] is the
    // line after the reported one. It is read below and must exist.
    ASSERT_LT(row, static_cast<int>(written.size()));
    // The appended entry: its brace, its asset on the next line, and not the first entry,
    // which names the same asset.
    const std::string asset = "\"asset\": \"" + shipped.firstLevelAsset + "\"";
    EXPECT_EQ(written[static_cast<std::size_t>(row - 1)].substr(static_cast<std::size_t>(column - 1), 1), "{");
    EXPECT_NE(written[static_cast<std::size_t>(row)].find(asset), std::string::npos);
    // Finds the first line that names the asset. It must lie above the reported brace, or the
    // position would belong to the original entry instead of the appended one.
    int firstRow = 0;
    while (firstRow < row && written[static_cast<std::size_t>(firstRow)].find(asset) == std::string::npos) ++firstRow;
    EXPECT_LT(firstRow, row - 1);
}

// Two files are broken at once, so a report that ignored the named file would show a line too
// many.
TEST(ValidateTest, NamedFilesReportOnlyTheirOwnProblemsInTheWholeContent) {
    ContentCopy content;
    content.EditJson("scenes/Level1.scene.json",
                     [](Json& s) { s["objects"].push_back({{"template", "NoSuchPiece"}}); });
    content.EditJson("assets/GameConfig.json", [](Json& j) { j["Speeed"] = 1; });

    const Outcome level = Validate({"--content", content.root(), content.Path("scenes/Level1.scene.json")});
    EXPECT_EQ(level.status, 2);
    ASSERT_EQ(level.lines.size(), 1u) << Joined(level.lines);
    EXPECT_NE(LineAbout(level, content.Path("scenes/Level1.scene.json"), "template 'NoSuchPiece'"), "");

    // A template of the same folder loads with the rest as its context, the broken files aside.
    const Outcome clean = Validate({"--content", content.root(), content.Path("templates/Gate.json")});
    // Succeeds although the scene and the config are still broken: their problems are not this
    // file's and do not affect the status.
    EXPECT_EQ(clean.status, 0) << Joined(clean.lines);
    EXPECT_EQ(Joined(clean.lines),
              "ok: 0 scenes, 1 template, 0 assets checked (with the rest of the content as their context)\n");

    // Without a build.json that loads nothing is checked, whatever file is named.
    content.Write("build.json", "{");
    const Outcome blocked = Validate({"--content", content.root(), content.Path("templates/Gate.json")});
    EXPECT_EQ(blocked.status, 2);
    ASSERT_EQ(blocked.lines.size(), 1u) << Joined(blocked.lines);
    // The one line is about build.json, although the file named was the gate template.
    EXPECT_EQ(blocked.lines[0].rfind(content.Path("build.json") + ":", 0), 0u) << blocked.lines[0];
}

TEST(ValidateTest, TheOkLineCountsEveryFileOfTheContent) {
    ContentCopy content;
    // Counts the .json files directly in the folder, without going into subfolders; each
    // comparison adds 1 or 0.
    auto count = [&](const char* folder) {
        std::size_t n = 0;
        for (const auto& entry : std::filesystem::directory_iterator(content.Path(folder)))
            n += entry.path().extension() == ".json";
        return n;
    };
    const Outcome o = Validate({"--content", content.root()});
    EXPECT_EQ(o.status, 0) << Joined(o.lines);
    EXPECT_EQ(Joined(o.lines), "ok: " + std::to_string(count("scenes")) + " scenes, " +
                                   std::to_string(count("templates")) + " templates, " +
                                   std::to_string(count("assets")) + " assets checked\n");
    // Without problems there is no closing count on the error stream either.
    EXPECT_EQ(o.err, "");
}

TEST(ValidateTest, AWrongCommandLineIsRefusedWithStatus2) {
    ContentCopy content;
    // Lies beside the content folder and does exist, so the refusal is about where the file is,
    // not about a missing file.
    const std::string outside = content.Path("../stray.scene.json");
    // The stream is a temporary, closed at the end of this statement, so the text is on disk
    // before the command runs.
    std::ofstream(outside) << R"({"objects": []})";
    struct Case {
        std::vector<std::string> args;
        std::string err;
    };
    // Mistakes in the options end with the hint to try --help, while a wrong folder or file gets a
    // single line without it. The repeated --content mixes both spellings, which must count as the
    // same option.
    const Case cases[] = {
        {{"--frames", "3"},
         "chamber-run: unknown option '--frames' for validate\nTry 'chamber-run validate --help'.\n"},
        {{"--content"}, "chamber-run: --content needs a value\nTry 'chamber-run validate --help'.\n"},
        {{"--content", content.root(), "--content=" + content.root()},
         "chamber-run: --content is given twice\nTry 'chamber-run validate --help'.\n"},
        {{"--content", content.Path("missing")}, "chamber-run: no content folder " + content.Path("missing") + "\n"},
        {{"--content", content.root(), outside},
         "chamber-run: " + outside + " is not a scene, template or asset of " + content.root() +
             " (nor its build.json)\n"},
    };
    for (const Case& c : cases) {
        // Takes the first argument, so a case needs at least one. Several begin with --content and
        // share this label.
        SCOPED_TRACE(c.args.front());
        const Outcome o = Validate(c.args);
        EXPECT_EQ(o.status, 2);
        EXPECT_EQ(o.err, c.err);
        // A refusal writes nothing to standard output, so a reader of the problem lines never sees
        // it as one.
        EXPECT_TRUE(o.lines.empty()) << Joined(o.lines);
    }
}

}  // namespace validate_test
