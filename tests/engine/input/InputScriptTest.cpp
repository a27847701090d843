#include <gtest/gtest.h>

#include <string>

#include "engine/input/Input.h"
#include "engine/input/InputScript.h"
#include "engine/input/InputScriptPlayer.h"
#include "engine/loop/Engine.h"

namespace engine {
namespace {

TEST(InputScriptTest, ErrorsNameTheLine) {
    struct Case {
        const char* text;
        int line;
        const char* message;
    };
    const Case cases[] = {
        {"1 down 0 10 20\n2 jump 0", 2, "line 2: expected 'down', 'move', 'up' or 'key', got 'jump'"},
        {"# warm-up\n\nx down 0 1 1", 3, "line 3: expected a frame number of 1 or more, got 'x'"},
        {"0 up 0", 1, "line 1: expected a frame number of 1 or more, got '0'"},
        {"5 up 0\n3 up 0", 2, "line 2: frame 3 comes after frame 5"},
        {"1 down 10 1 1", 1, "line 1: finger must be 0..9, got '10'"},
        {"1 down 0 1", 1, "line 1: expected '<frame> down <finger> <x> <y>'"},
        {"1 move 0 1 1 1", 1, "line 1: expected '<frame> move <finger> <x> <y>'"},
        {"1 move 0 1 y", 1, "line 1: bad position '1' 'y'"},
        {"1 up", 1, "line 1: expected '<frame> up <finger>'"},
        {"1 key banana down", 1, "line 1: unknown key 'banana'"},
        {"1 key space sideways", 1, "line 1: expected 'down' or 'up' after the key name, got 'sideways'"},
        {"4", 1, "line 1: expected 'down', 'move', 'up' or 'key' after the frame"},
    };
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
    InputScriptPlayer player(input, std::move(script));
    engine.Tick(1.f / 60);
    ASSERT_EQ(input.fingers().size(), 1u);
    EXPECT_TRUE(input.fingers()[0].down);
    EXPECT_EQ(input.fingers()[0].screenPosition, Vector2(100.5f, 200));
    engine.Tick(1.f / 60);
    EXPECT_EQ(input.fingers()[0].screenDelta(), Vector2(0, 0));
    EXPECT_FALSE(input.GetKey(KeyCode::Space));
    engine.Tick(1.f / 60);
    EXPECT_EQ(input.fingers()[0].screenDelta(), Vector2(60, 0));
    EXPECT_TRUE(input.GetKeyDown(KeyCode::Space));
    EXPECT_FALSE(player.finished());
    engine.Tick(1.f / 60);
    EXPECT_TRUE(input.fingers()[0].up);
    EXPECT_TRUE(input.GetKeyUp(KeyCode::Space));
    EXPECT_TRUE(player.finished());
}

TEST(InputScriptTest, MissingFileIsAnError) {
    InputScript script;
    InputScriptError error;
    EXPECT_FALSE(script.LoadFile("/nonexistent/input.txt", error));
    EXPECT_EQ(error.line, 0);
    EXPECT_EQ(error.message, "cannot read input script '/nonexistent/input.txt': No such file or directory");
}

}  // namespace
}  // namespace engine
