// The layout as the player sees it, from --screen-json at chosen frames of scripted runs
// of shipped levels on the shapes of real screens: the menu, gate rows coming up, a
// barred gate being shot, the minigame, the finish, the success panel and the shop
// before and after a purchase. At every moment no text of the world runs under the top
// strip or looms over the screen, no two readable texts overlap, the whole track is on
// the screen and a text on the screen shows the balance the save holds; labels of what
// the character has passed are gone, only the nearest finish rows show their numbers,
// the success panel puts the world's labels away, and the shop's texts are big enough to
// read, in the lower half of the screen and below the character's middle.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/storage/KeyValueStore.h"
#include "game/services/Utils.h"
#include "platform/OffscreenGraphics.h"
#include "platform/ScreenDumpRun.h"
#include "support/TempFolder.h"

namespace screen_layout_test {

using Json = nlohmann::json;

struct Shape {
    const char* what;
    int width, height;
    std::optional<std::array<int, 4>> safeArea;  // from the bottom-left, as the command line takes it
};

// A text a player reads: one fading in from far away is not there yet (on a tablet the
// far track, where labels start to fade in, lies under the strip and the gear).
constexpr double kReadable = 0.3;

double X(const Json& r) { return r[0].get<double>(); }
double Y(const Json& r) { return r[1].get<double>(); }
double W(const Json& r) { return r[2].get<double>(); }
double H(const Json& r) { return r[3].get<double>(); }

bool Overlap(const Json& a, const Json& b) {
    return X(a) < X(b) + W(b) && X(b) < X(a) + W(a) && Y(a) < Y(b) + H(b) && Y(b) < Y(a) + H(a);
}

bool IsWorld(const Json& t) { return t["space"] == "world"; }

// A finish row's number: digits with at most one decimal.
bool IsNumber(const std::string& s) {
    std::size_t digits = 0, dot = std::string::npos;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '.' && dot == std::string::npos && i > 0) dot = i;
        else if (s[i] >= '0' && s[i] <= '9') ++digits;
        else return false;
    }
    return digits > 0 && (dot == std::string::npos || dot + 2 == s.size());
}

std::vector<std::string> WorldTexts(const Json& dump) {
    std::vector<std::string> texts;
    for (const Json& t : dump["texts"])
        if (IsWorld(t) && t["alpha"].get<double>() >= kReadable) texts.push_back(t["text"]);
    return texts;
}

// What holds at every moment on every shape.
void ExpectTheLayoutHolds(const Json& dump, const Shape& shape) {
    ASSERT_TRUE(dump.is_object());
    const Json& hud = dump["hud"];
    const Json& texts = dump["texts"];
    for (const Json& t : texts) {
        if (!IsWorld(t) || t["alpha"].get<double>() < kReadable) continue;
        if (hud.is_array()) {
            EXPECT_FALSE(Overlap(t["rect"], hud)) << t << " under the strip " << hud;
        }
        EXPECT_LE(H(t["rect"]), shape.height / 10.0) << t << " looms over the screen";
    }
    for (std::size_t i = 0; i < texts.size(); ++i)
        for (std::size_t j = i + 1; j < texts.size(); ++j) {
            const Json &a = texts[i], &b = texts[j];
            if (a["alpha"].get<double>() < kReadable || b["alpha"].get<double>() < kReadable) continue;
            EXPECT_FALSE(Overlap(a["rect"], b["rect"])) << a << " over " << b;
        }

    const double left = dump["trackEdges"][0], right = dump["trackEdges"][1];
    EXPECT_GE(left, 0.0);
    EXPECT_LE(right, static_cast<double>(shape.width));

    const std::string balance = Utils::LimitedFloatWithDot(dump["savedBalance"].get<float>(), 1, true);
    bool shown = false;
    for (const Json& t : texts) shown |= !IsWorld(t) && t["text"] == balance;
    EXPECT_TRUE(shown) << "the balance " << balance << " in " << texts;
}

// The shop's cards: six prices within thumb reach, in the lower half of the screen, and
// every text of the cards big enough to read on a phone and below the character's
// middle (its head and shoulders show above them).
void ExpectTheShopReads(const Json& dump, const Shape& shape) {
    ASSERT_TRUE(dump["character"].is_array());
    const double middle = dump["character"][1];
    int prices = 0;
    for (const Json& t : dump["texts"]) {
        const std::string text = t["text"];
        if (IsWorld(t) || text == "TAP TO PLAY" || Y(t["rect"]) < 0.5 * shape.height) continue;
        prices += text.starts_with("$");
        EXPECT_GE(H(t["rect"]), 0.02 * shape.height) << t << " too small to read";
        EXPECT_GT(Y(t["rect"]), middle) << t << " over the character";
    }
    EXPECT_EQ(prices, 6) << dump["texts"];
}

const Json* FindText(const Json& dump, const std::string& text) {
    for (const Json& t : dump["texts"])
        if (!IsWorld(t) && t["text"] == text) return &t;
    return nullptr;
}

// A tap at a point of the image (from its top-left), in the script's pixels from the bottom-left.
std::string Tap(int frame, double x, double y, const Shape& shape) {
    const int px = static_cast<int>(std::lround(x)), py = static_cast<int>(std::lround(shape.height - y));
    return std::to_string(frame) + " down 0 " + std::to_string(px) + " " + std::to_string(py) + "\n" +
           std::to_string(frame + 4) + " up 0\n";
}
// A tap on the empty track above the shop: the level starts.
std::string TapToPlay(int frame, const Shape& shape) { return Tap(frame, shape.width * 0.5, shape.height * 0.4, shape); }

class ScreenLayoutTest : public ::testing::Test {
protected:
    void SetUp() override {
        app::Graphics probe;
        const std::string why = support::OpenOffscreen(probe, 64, 64);
        if (!why.empty()) GTEST_SKIP() << why;
    }
    const Shape shapes_[3] = {
        {"a tall phone with a notch and a home bar", 1080, 2340, std::array<int, 4>{0, 100, 1080, 2110}},
        {"a 9:16 phone", 1080, 1920, std::nullopt},
        {"a 3:4 tablet", 1536, 2048, std::nullopt},
    };
};

TEST_F(ScreenLayoutTest, TheFirstLevelFromTheMenuToTheSuccessPanel) {
    for (const Shape& shape : shapes_) {
        SCOPED_TRACE(shape.what);
        support::TempFolder folder("chamber-screen-layout");
        enum { kMenu = 20, kGateRow = 700, kMinigame = 1220, kFinish = 1440, kSuccess = 1700 };
        const auto run = support::RunScreenDumps(folder, TapToPlay(30, shape),
                                                 {kMenu, kGateRow, kMinigame, kFinish, kSuccess}, shape.width,
                                                 shape.height, shape.safeArea, 1);
        for (const auto& [frame, dump] : run.dumps) {
            SCOPED_TRACE("frame " + std::to_string(frame));
            ExpectTheLayoutHolds(dump, shape);
        }
        const std::vector<std::string> gateRow = WorldTexts(run.dumps.at(kGateRow));
        EXPECT_NE(std::find(gateRow.begin(), gateRow.end(), "RATE"), gateRow.end()) << "the gate row is readable";

        // At the finish everything before it is behind: only finish rows' numbers show,
        // from the nearest rows.
        std::vector<double> rows;
        for (const Json& t : run.dumps.at(kFinish)["texts"]) {
            if (!IsWorld(t) || t["alpha"].get<double>() < kReadable) continue;
            EXPECT_TRUE(IsNumber(t["text"])) << t << " is left from what the character passed";
            const double y = Y(t["rect"]);
            if (std::none_of(rows.begin(), rows.end(), [&](double r) { return std::fabs(r - y) < 4.0; }))
                rows.push_back(y);
        }
        EXPECT_GE(rows.size(), 1u);
        EXPECT_LE(rows.size(), 3u) << "finish rows showing their numbers";

        // The success panel's shade puts the world's labels away.
        const Json& success = run.dumps.at(kSuccess);
        EXPECT_NE(FindText(success, "LEVEL COMPLETED"), nullptr) << success["texts"];
        EXPECT_EQ(WorldTexts(success), std::vector<std::string>{}) << "world labels through the success panel";
    }
}

TEST_F(ScreenLayoutTest, TheShopBeforeAndAfterAPurchaseThenABarredGateShotOpen) {
    for (const Shape& shape : shapes_) {
        SCOPED_TRACE(shape.what);
        // The second level with $5 saved: the $5 range card is affordable, the others are not.
        support::TempFolder folder("chamber-screen-layout");
        {
            std::filesystem::create_directories(folder.Path("save"));
            auto store = engine::KeyValueStore::Open(std::filesystem::path(folder.Path("save")) /
                                                     engine::KeyValueStore::kFileName);
            ASSERT_TRUE(store);
            store->SetFloat("currency", 5.f);
        }
        enum { kShop = 60 };  // the cards have slid into place
        const auto first = support::RunScreenDumps(folder, "", {kShop}, shape.width, shape.height, shape.safeArea, 2);
        const Json& shop = first.dumps.at(kShop);
        ExpectTheLayoutHolds(shop, shape);
        ExpectTheShopReads(shop, shape);
        const Json* price = FindText(shop, "$5");
        ASSERT_NE(price, nullptr) << shop["texts"];

        // The card bought, the level started; the first row passed, the barred middle
        // gate of the second shot open.
        enum { kBought = 120, kPassed = 290, kShot = 320 };
        const Json& r = (*price)["rect"];
        const std::string script = Tap(80, X(r) + W(r) / 2, Y(r) + H(r) / 2, shape) + TapToPlay(130, shape);
        const auto run = support::RunScreenDumps(folder, script, {kBought, kPassed, kShot}, shape.width, shape.height,
                                                 shape.safeArea, 2);
        for (const auto& [frame, dump] : run.dumps) {
            SCOPED_TRACE("frame " + std::to_string(frame));
            ExpectTheLayoutHolds(dump, shape);
        }
        const Json& bought = run.dumps.at(kBought);
        EXPECT_EQ(bought["savedBalance"], 0.0) << "the $5 card was bought";
        ExpectTheShopReads(bought, shape);

        const std::vector<std::string> passed = WorldTexts(run.dumps.at(kPassed));
        EXPECT_EQ(std::count(passed.begin(), passed.end(), "+5"), 0) << "the first row's labels once it is passed";
        EXPECT_EQ(std::count(passed.begin(), passed.end(), "RANGE"), 1) << "the second row's, still ahead";
        const std::vector<std::string> shot = WorldTexts(run.dumps.at(kShot));
        EXPECT_EQ(std::count(shot.begin(), shot.end(), "2"), 0) << "the planks' count once they are broken";
        EXPECT_EQ(std::count(shot.begin(), shot.end(), "+3"), 0) << "the gate's value rises as it is shot";
    }
}

TEST_F(ScreenLayoutTest, TheLastLevelsBarredRowsTheMinigameAndATwoLineGateName) {
    for (const Shape& shape : shapes_) {
        SCOPED_TRACE(shape.what);
        support::TempFolder folder("chamber-screen-layout");
        // Nothing saved: every card of the shop is out of reach. The middle gate of the
        // first row is bricked; after the minigame comes a row with a name in two lines
        // ("TRIPLE SHOOT") and a gate whose hits add a step shown under its value.
        enum { kShop = 60, kShot = 225, kMinigame = 1240, kTwoLines = 1300 };
        const auto run = support::RunScreenDumps(folder, TapToPlay(90, shape), {kShop, kShot, kMinigame, kTwoLines},
                                                 shape.width, shape.height, shape.safeArea, 12);
        for (const auto& [frame, dump] : run.dumps) {
            SCOPED_TRACE("frame " + std::to_string(frame));
            ExpectTheLayoutHolds(dump, shape);
        }
        ExpectTheShopReads(run.dumps.at(kShop), shape);
        const std::vector<std::string> row = WorldTexts(run.dumps.at(kTwoLines));
        EXPECT_EQ(std::count(row.begin(), row.end(), "TRIPLE SHOOT"), 1) << "the two-line name is readable";
        EXPECT_EQ(std::count(row.begin(), row.end(), "+1"), 2) << "the value and the step are readable";
    }
}

}  // namespace screen_layout_test
