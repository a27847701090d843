/*
 * Checks the text format for scripted input, from parsing to replay. A table of faulty scripts
 * pins the line number and wording of each error, and later tests parse good scripts and look at
 * the resulting set-up and events. The replay test moves a parsed script into a player tied to an
 * engine's Input, then ticks the engine frame by frame and reads the fingers and keys. The last
 * test covers paths that cannot be read, where the error belongs to no line.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/input/Input.h"
#include "engine/input/InputScript.h"
#include "engine/input/InputScriptPlayer.h"
#include "engine/loop/Engine.h"
#include "support/TempFolder.h"

namespace engine {
namespace {

TEST(InputScriptTest, ErrorsNameTheLine) {
    struct Case {
        const char* text;
        int line;
        const char* message;
    };
    // Each text holds a fault whose message quotes the offending words as written. Some rows also
    // fix which check answers: '3 up 0' after frame 5 is reported for its frame order, not for the
    // finger that is not down, and 'nan' is read as a number but then lies off the screen, while
    // 'y' is a bad position.
    const Case cases[] = {
        {"1 down 0 10 20\n2 jump 0", 2,
         "line 2: expected 'down', 'move', 'up', 'key', 'screen' or 'safe-area', got 'jump'"},
        {"# warm-up\n\nx down 0 1 1", 3, "line 3: expected a frame number of 1 or more, got 'x'"},
        {"0 up 0", 1, "line 1: expected a frame number of 1 or more, got '0'"},
        {"5 key space down\n3 up 0", 2, "line 2: frame 3 comes after frame 5"},
        {"1 down 10 1 1", 1, "line 1: finger must be 0..9, got '10'"},
        {"1 down 0 1", 1, "line 1: expected '<frame> down <finger> <x> <y>'"},
        {"1 move 0 1 1 1", 1, "line 1: expected '<frame> move <finger> <x> <y>'"},
        {"1 move 0 1 y", 1, "line 1: bad position '1' 'y'"},
        {"1 up", 1, "line 1: expected '<frame> up <finger>'"},
        {"1 key banana down", 1, "line 1: unknown key 'banana'"},
        {"1 key space sideways", 1, "line 1: expected 'down' or 'up' after the key name, got 'sideways'"},
        {"4", 1, "line 1: expected 'down', 'move', 'up', 'key', 'screen' or 'safe-area' after the frame"},
        {"seed 7\nseed 8", 2, "line 2: a second 'seed' line"},
        {"seed -1", 1, "line 1: the seed must be a whole number from 0 to 18446744073709551615, got '-1'"},
        {"seed", 1, "line 1: expected 'seed <number>'"},
        {"1 key space down\nseed 3", 2, "line 2: 'seed' goes before the first event"},
        {"screen 0 1920", 1, "line 1: a screen is 1 to 16384 pixels each way, got '0' '1920'"},
        {"screen 1080", 1, "line 1: expected 'screen <width> <height>'"},
        {"safe-area 0 0 1080 0", 1, "line 1: a safe area needs a width and a height above 0"},
        {"safe-area 0 0 1080 inf", 1, "line 1: bad safe area 'inf'"},
        {"5 screen 540 x", 1, "line 1: a screen is 1 to 16384 pixels each way, got '540' 'x'"},
        {"5 safe-area 0 0 1", 1, "line 1: expected '<frame> safe-area <x> <y> <width> <height>'"},
        // Positions lie on the screen, edges included: the default one, the set-up's, a resize's.
        {"1 down 0 1080.5 10", 1, "line 1: position '1080.5' '10' is off the 1080 x 1920 screen"},
        {"1 down 0 0 1920\n2 move 0 -0.5 1920", 2, "line 2: position '-0.5' '1920' is off the 1080 x 1920 screen"},
        {"1 down 0 5 nan", 1, "line 1: position '5' 'nan' is off the 1080 x 1920 screen"},
        {"screen 540 960\n1 down 0 540 961", 2, "line 2: position '540' '961' is off the 540 x 960 screen"},
        {"1 down 0 1000 1900\n2 screen 600 800\n3 move 0 1000 700", 3,
         "line 3: position '1000' '700' is off the 600 x 800 screen"},
        // Only a finger that is down moves or goes up.
        {"1 up 0", 1, "line 1: 'up' of finger 0, which is not down"},
        {"1 down 0 5 5\n2 up 0\n3 up 0", 3, "line 3: 'up' of finger 0, which is not down"},
        {"1 down 1 5 5\n2 up 0", 2, "line 2: 'up' of finger 0, which is not down"},
        {"1 move 3 5 5", 1, "line 1: 'move' of finger 3, which is not down"},
    };
    // Script and error are made anew for each case, so nothing left by one text can help the next
    // one pass.
    for (const Case& c : cases) {
        InputScript script;
        InputScriptError error;
        EXPECT_FALSE(script.Parse(c.text, error)) << c.text;
        EXPECT_EQ(error.line, c.line) << c.text;
        EXPECT_EQ(error.message, c.message);
        EXPECT_TRUE(script.events().empty());
    }
}

TEST(InputScriptTest, EventsReachTheInputInTheirFrames) {
    InputScript script;
    InputScriptError error;
    // The text also exercises what the parser lets through: a whole-line comment, comments after
    // an event, 'Space' and 'space' for the same key, and a carriage return before the last line
    // break. Five lines carry events.
    ASSERT_TRUE(script.Parse("# drag right, then jump\n"
                             "1 down 0 100.5 200   # press\n"
                             "3 move 0 160.5 200\n"
                             "3 key Space down\n"
                             "4 up 0\n"
                             "4 key space up\r\n",
                             error))
        << error.message;
    ASSERT_EQ(script.events().size(), 5u);

    Engine engine;
    Input& input = engine.Service<Input>();
    // The player takes over the script, so the event count has to be checked before this move. It
    // is made before the first tick, so the events of frame 1 arrive in frame 1.
    InputScriptPlayer player(input, std::move(script));
    engine.Tick(1.f / 60);
    ASSERT_EQ(input.fingers().size(), 1u);
    EXPECT_TRUE(input.fingers()[0].down);
    EXPECT_EQ(input.fingers()[0].screenPosition, Vector2(100.5f, 200));
    // Frame 2 has no events: the finger stays listed with no movement, and the key of frame 3 must
    // not show early.
    engine.Tick(1.f / 60);
    EXPECT_EQ(input.fingers()[0].screenDelta(), Vector2(0, 0));
    EXPECT_FALSE(input.GetKey(KeyCode::Space));
    engine.Tick(1.f / 60);
    // The finger went from x 100.5 to 160.5, which is 60 to the right.
    EXPECT_EQ(input.fingers()[0].screenDelta(), Vector2(60, 0));
    EXPECT_TRUE(input.GetKeyDown(KeyCode::Space));
    // The events of frame 4 are still to come. The player counts as finished as soon as that frame
    // has run, without an extra tick.
    EXPECT_FALSE(player.finished());
    engine.Tick(1.f / 60);
    EXPECT_TRUE(input.fingers()[0].up);
    EXPECT_TRUE(input.GetKeyUp(KeyCode::Space));
    EXPECT_TRUE(player.finished());
}

TEST(InputScriptTest, SetUpLinesComeBeforeTheEvents) {
    InputScript script;
    InputScriptError error;
    ASSERT_TRUE(script.Parse("# recorded\nseed 18446744073709551615\nscreen 540 960\nsafe-area 0 40.5 540 880\n"
                             "1 down 0 1 2\n9 screen 600 800\n9 safe-area 0 0 600 780\n",
                             error))
        << error.message;
    const InputScriptSetup& setup = script.setup();
    // This is the largest unsigned 64-bit number, so a seed that passed through a signed or
    // floating-point type on the way would not come back the same.
    EXPECT_EQ(setup.seed, 18446744073709551615ull);
    EXPECT_EQ(setup.screen, (ScreenSize{540, 960}));
    ASSERT_TRUE(setup.safeArea);
    EXPECT_EQ(setup.safeArea->y, 40.5f);
    // Lines without a frame number go to the set-up and are not events. The 'down' and the two
    // lines of frame 9 are, so a 'screen' with a frame is a resize during the run.
    ASSERT_EQ(script.events().size(), 3u);
    EXPECT_EQ(script.events()[1].screen, (ScreenSize{600, 800}));
    EXPECT_EQ(script.events()[2].safeArea.height, 780.f);

    // A script without them leaves the run's own.
    ASSERT_TRUE(script.Parse("1 key space down", error));
    // The same script object was filled by the parse above, so this also shows that a new parse
    // drops the old set-up and does not merge with it.
    EXPECT_FALSE(script.setup().seed || script.setup().screen || script.setup().safeArea);
}

TEST(InputScriptTest, AMissingFileOrAFolderIsAnError) {
    support::TempFolder folder("chamber-input-script");
    const std::string missing = folder.Path("input.txt");
    // The endings are the system's own texts for the two failures. Nothing creates input.txt, and
    // the second path is the folder itself.
    const std::string cases[][2] = {
        {missing, "cannot read input script '" + missing + "': No such file or directory"},
        {folder.root(), "cannot read input script '" + folder.root() + "': Is a directory"},
    };
    for (const auto& [path, message] : cases) {
        InputScript script;
        InputScriptError error;
        EXPECT_FALSE(script.LoadFile(path, error));
        EXPECT_EQ(error.line, 0);
        EXPECT_EQ(error.message, message);
    }
}

}  // namespace
}  // namespace engine
