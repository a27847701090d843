// The screen a headless run plays on: --size (any portrait phone or tablet), else the
// one its input script names, else 1080 x 1920; the safe area inside it. A script's
// positions are checked on that screen, and a --size or --safe-area that contradicts
// the script is refused before anything starts: the positions would land elsewhere.
#include <gtest/gtest.h>

#include <array>
#include <fstream>
#include <optional>
#include <sstream>

#include "app/HeadlessRunner.h"
#include "support/TempFolder.h"

namespace run_screen_test {

// A tap near the top of a tall phone: on 1080 x 1920 it is off the screen.
constexpr const char* kHighTap = "10 down 0 540 2300\n12 up 0\n";

struct Case {
    const char* what;
    const char* script;  // null: no input script
    int width = 0, height = 0;
    std::optional<std::array<int, 4>> safeArea;
    int status;
    std::string said;      // in the error stream (refusals), or
    std::string recorded;  // the set-up the recording starts with (runs that played)
};

TEST(RunScreenTest, TheRunPlaysOnTheScreenItIsGivenAndRefusesOnesThatContradict) {
    const Case cases[] = {
        {"a tall phone with a notch and a home bar", kHighTap, 1080, 2340, std::array<int, 4>{0, 100, 1080, 2110},
         app::kExitPlayed, "", "screen 1080 2340\nsafe-area 0 100 1080 2110\n"},
        {"a tablet", nullptr, 1536, 2048, std::nullopt, app::kExitPlayed, "", "screen 1536 2048\n"},
        {"the script's own screen", "screen 1080 2340\n10 down 0 540 2300\n12 up 0\n", 0, 0, std::nullopt,
         app::kExitPlayed, "", "screen 1080 2340\n"},
        {"the script's screen given again", "screen 1080 2340\n", 1080, 2340, std::nullopt, app::kExitPlayed, "",
         "screen 1080 2340\n"},
        {"the default screen", nullptr, 0, 0, std::nullopt, app::kExitPlayed, "", "screen 1080 1920\n"},
        {"a position off the default screen", kHighTap, 0, 0, std::nullopt, app::kExitUsage,
         "line 1: position '540' '2300' is off the 1080 x 1920 screen", ""},
        {"a position off the given screen", "10 down 0 1200 100\n", 1080, 2340, std::nullopt, app::kExitUsage,
         "line 1: position '1200' '100' is off the 1080 x 2340 screen", ""},
        {"a size the script was not made on", "screen 1080 1920\n", 1080, 2340, std::nullopt, app::kExitUsage,
         "--size 1080x2340 is not the 1080 x 1920 screen the input script", ""},
        {"a safe area out of the given screen", nullptr, 1080, 2340, std::array<int, 4>{0, 100, 1080, 2300},
         app::kExitUsage, "--safe-area 0,100,1080,2300 is not inside the 1080 x 2340 screen", ""},
        {"a safe area out of the script's screen", "screen 900 2000\n", 0, 0, std::array<int, 4>{0, 0, 1080, 1920},
         app::kExitUsage, "--safe-area 0,0,1080,1920 is not inside the 900 x 2000 screen", ""},
        {"a safe area the script was not made with", "safe-area 0 0 1080 1800\n", 0, 0,
         std::array<int, 4>{0, 100, 1080, 1700}, app::kExitUsage,
         "--safe-area 0,100,1080,1700 is not the safe area the input script", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        support::TempFolder folder("chamber-screen");
        app::Options options;
        options.headless = true;
        options.frames = 20;
        options.saveDir = folder.Path("save");
        if (c.script) options.inputFile = folder.Write("input.txt", c.script);
        options.width = c.width;
        options.height = c.height;
        options.safeArea = c.safeArea;
        options.recordFile = folder.Path("record.txt");
        std::ostringstream out, err;
        EXPECT_EQ(app::RunHeadless(options, out, err), c.status) << err.str();
        if (c.status != app::kExitPlayed) {
            EXPECT_NE(err.str().find(c.said), std::string::npos) << err.str();
            continue;
        }
        std::ifstream in(options.recordFile);
        std::ostringstream recording;
        recording << in.rdbuf();
        EXPECT_NE(recording.str().find("\n" + c.recorded), std::string::npos) << recording.str();
        if (c.script == kHighTap) {
            EXPECT_NE(recording.str().find("down 0 540 2300"), std::string::npos);
        }
    }
}

}  // namespace run_screen_test
