// The layout of level 1 as the player sees it, from --screen-json on scripted runs (a tap
// starts the level) on the shapes of real screens: at the menu, as a gate row comes up
// and on the success panel, no text of the world runs under the top strip or looms over
// the screen, the whole track is on the screen, and a text on the screen shows the
// balance the store holds.
#include <gtest/gtest.h>

#include <array>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>

#include "app/CommandLine.h"
#include "app/window/ScreenshotRunner.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/ui/Screen.h"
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

struct Moment {
    const char* what;
    int frame;
};

bool Overlap(const Json& a, const Json& b) {
    return a[0].get<double>() < b[0].get<double>() + b[2].get<double>() &&
           b[0].get<double>() < a[0].get<double>() + a[2].get<double>() &&
           a[1].get<double>() < b[1].get<double>() + b[3].get<double>() &&
           b[1].get<double>() < a[1].get<double>() + a[3].get<double>();
}

TEST(ScreenLayoutTest, WorldTextsKeepClearOfTheStripAndTheTrackAndBalanceShowOnEveryShape) {
    {
        app::Graphics probe;
        const std::string why = support::OpenOffscreen(probe, 64, 64);
        if (!why.empty()) GTEST_SKIP() << why;
    }
    const Shape shapes[] = {
        {"a tall phone with a notch and a home bar", 1080, 2340, std::array<int, 4>{0, 100, 1080, 2110}},
        {"a 9:16 phone", 1080, 1920, std::nullopt},
        {"a 3:4 tablet", 1536, 2048, std::nullopt},
    };
    const Moment moments[] = {{"the menu", 20}, {"a gate row coming up", 600}, {"the success panel", 1700}};
    for (const Shape& shape : shapes)
        for (const Moment& moment : moments) {
            SCOPED_TRACE(std::string(shape.what) + ", " + moment.what);
            support::TempFolder folder("chamber-screen-layout");
            const support::ScreenDumpRun run = support::RunScreenDump(folder, "30 down 0 540 700\n34 up 0\n", moment.frame,
                                                                      shape.width, shape.height, shape.safeArea);
            const app::Options& options = run.options;
            const Json& dump = run.dump;
            ASSERT_TRUE(dump.is_object());

            const Json& hud = dump["hud"];
            for (const Json& t : dump["texts"]) {
                if (t["space"] != "world") continue;
                if (hud.is_array()) {
                    EXPECT_FALSE(Overlap(t["rect"], hud)) << t << " under the strip " << hud;
                }
                EXPECT_LE(t["rect"][3].get<double>(), shape.height / 10.0) << t << " looms over the screen";
            }

            const double left = dump["trackEdges"][0], right = dump["trackEdges"][1];
            EXPECT_GE(left, 0.0);
            EXPECT_LE(right, static_cast<double>(shape.width));

            const auto store = engine::KeyValueStore::Open(std::filesystem::path(options.saveDir) /
                                                           engine::KeyValueStore::kFileName);
            const std::string balance = Utils::LimitedFloatWithDot(store->GetFloat("currency"), 1, true);
            bool shown = false;
            for (const Json& t : dump["texts"]) shown |= t["space"] == "screen" && t["text"] == balance;
            EXPECT_TRUE(shown) << "the balance " << balance << " in " << dump["texts"];
        }
}

}  // namespace screen_layout_test
