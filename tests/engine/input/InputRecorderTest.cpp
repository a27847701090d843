#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/input/InputRecorder.h"
#include "engine/input/InputScript.h"
#include "engine/input/InputScriptPlayer.h"
#include "engine/loop/Engine.h"
#include "engine/ui/Screen.h"

namespace engine {
namespace input_recorder_test {

constexpr float kDt = 1.f / 60.f;

// What one frame of input looked like, as the game reads it.
std::string Seen(const Input& input) {
    std::ostringstream s;
    for (const Finger& f : input.fingers())
        s << f.index << "@" << f.screenPosition.x << "," << f.screenPosition.y << (f.down ? " down" : "")
          << (f.up ? " up" : "") << "; ";
    s << (input.GetKeyDown(KeyCode::Space) ? "space down " : "") << (input.GetKeyUp(KeyCode::Space) ? "space up " : "")
      << Screen::width() << "x" << Screen::height() << " safe " << Screen::safeArea().y;
    return s.str();
}

class InputRecorderTest : public ::testing::Test {
protected:
    void SetUp() override { Screen::Reset(); }
    void TearDown() override { Screen::Reset(); }
};

// Input reported as a window reports it (between frames, from no script), recorded, then
// played into a fresh engine: every frame sees the same fingers, keys and screen.
TEST_F(InputRecorderTest, ARecordingPlaysBackToTheSameFrames) {
    // Reported before frame N (index N - 1); one third of a pixel shows the float survives.
    const std::vector<std::function<void(Input&)>> reports = {
        [](Input& i) { i.PressFinger(0, {540.f, 600.f}); },
        [](Input& i) {
            i.MoveFinger(0, {541.f, 600.f});
            i.MoveFinger(0, {1000.f / 3.f, 2.5f});  // the one that counts
            i.SetKey(KeyCode::Space, true);
        },
        [](Input&) { Screen::SetResolution(540, 960); },
        [](Input& i) {
            i.PressFinger(1, {10.f, 20.f});
            i.MoveFinger(0, {300.f, 1e-7f});
            Screen::SetSafeArea(Rect(0.f, 40.f, 540.f, 880.f));
        },
        [](Input& i) {
            i.ReleaseFinger(0);
            i.ReleaseFinger(1);
            i.SetKey(KeyCode::Space, false);
        },
        [](Input&) {},
    };
    std::ostringstream file;
    std::vector<std::string> live;
    {
        Engine engine;
        Input& input = engine.Service<Input>();
        InputRecorder recorder(input, file, 42);
        for (const auto& report : reports) {
            report(input);
            engine.Tick(kDt);
            live.push_back(Seen(input));
        }
        EXPECT_TRUE(recorder.good());
    }
    EXPECT_EQ(file.str(),
              "seed 42\n"
              "screen 1080 1920\n"
              "1 down 0 540 600\n"
              "2 move 0 333.33334 2.5\n"
              "2 key Space down\n"
              "3 screen 540 960\n"
              "4 safe-area 0 40 540 880\n"
              "4 down 1 10 20\n"
              "4 move 0 300 1e-07\n"
              "5 up 0\n"
              "5 up 1\n"
              "5 key Space up\n");

    InputScript script;
    InputScriptError error;
    ASSERT_TRUE(script.Parse(file.str(), error)) << error.message;
    EXPECT_EQ(script.setup().seed, 42u);
    Screen::Reset();
    Engine engine;
    Input& input = engine.Service<Input>();
    InputScriptPlayer player(input, std::move(script));
    for (std::size_t frame = 0; frame < live.size(); ++frame) {
        engine.Tick(kDt);
        EXPECT_EQ(Seen(input), live[frame]) << "frame " << frame + 1;
    }
}

// A script played with a recorder attached is recorded as it was written: what the
// player feeds is seen like any other input.
TEST_F(InputRecorderTest, WhatAScriptFeedsIsRecordedInItsFrames) {
    InputScript script;
    InputScriptError error;
    ASSERT_TRUE(script.Parse("3 down 2 1.5 2.25\n3 key a down\n7 move 2 4 4\n8 up 2\n", error)) << error.message;
    std::ostringstream file;
    Engine engine;
    Input& input = engine.Service<Input>();
    InputScriptPlayer player(input, std::move(script));
    {
        InputRecorder recorder(input, file, 0);
        for (int i = 0; i < 10; ++i) engine.Tick(kDt);
    }
    EXPECT_EQ(file.str(), "seed 0\nscreen 1080 1920\n3 down 2 1.5 2.25\n3 key A down\n7 move 2 4 4\n8 up 2\n");
}

}  // namespace input_recorder_test
}  // namespace engine
