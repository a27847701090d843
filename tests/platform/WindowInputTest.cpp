// The window's pointer reaching the engine: positions scaled from the window to screen
// pixels from the bottom-left, finger phases, and taps that click buttons.
#include <gtest/gtest.h>

#include "app/window/WindowInput.h"
#include "engine/input/Input.h"
#include "engine/loop/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"

namespace {

using namespace engine;

// Feeds pointer events to WindowInput by hand and ticks a bare engine to see what arrives. Events
// go in before a Tick, and that Tick makes them visible as finger 0 or as a button click. The
// screen size is shared by the whole process, so the constructor resets it for each test; with a
// 540 x 960 window, one window point is two screen pixels.
class WindowInputTest : public ::testing::Test {
protected:
    WindowInputTest() : input(engine) {
        Screen::Reset();  // 1080 x 1920
        input.SetWindowSize({540.f, 960.f});
    }
    // Null when no finger is down or just lifted, so look it up again after each Tick.
    const Finger* Finger0() { return engine.Service<Input>().FindFinger(0); }

    // Declared before the input, which is constructed from it; members are built in this order.
    Engine engine;
    app::WindowInput input;
};

TEST_F(WindowInputTest, MouseDragBecomesAFingerInScreenPixelsFromTheBottomLeft) {
    struct Step {
        enum { Down, Move, Up, None } what;
        Vector2 window;
        Vector2 screen;  // expected finger position
        bool down, set, up;
    };
    const Step steps[] = {
        {Step::Down, {0.f, 0.f}, {0.f, 1920.f}, true, true, false},  // top-left corner
        {Step::Move, {270.f, 480.f}, {540.f, 960.f}, false, true, false},
        {Step::None, {}, {540.f, 960.f}, false, true, false},  // held still
        {Step::Move, {540.f, 960.f}, {1080.f, 0.f}, false, true, false},
        // Dragged out of the window (the mouse is captured while held): held at its edge.
        {Step::Move, {700.f, -40.f}, {1080.f, 1920.f}, false, true, false},
        {Step::Move, {-1.f, 480.f}, {0.f, 960.f}, false, true, false},
        {Step::Up, {}, {0.f, 960.f}, false, false, true},
    };
    for (const Step& s : steps) {
        if (s.what == Step::Down) input.OnPointerDown(0, s.window);
        if (s.what == Step::Move) input.OnPointerMove(0, s.window);
        if (s.what == Step::Up) input.OnPointerUp(0);
        engine.Tick(1.f / 60.f);
        const Finger* f = Finger0();
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->screenPosition.x, s.screen.x);
        EXPECT_EQ(f->screenPosition.y, s.screen.y);
        EXPECT_EQ(f->down, s.down);
        EXPECT_EQ(f->set, s.set);
        EXPECT_EQ(f->up, s.up);
    }
    engine.Tick(1.f / 60.f);
    EXPECT_EQ(Finger0(), nullptr);
}

TEST_F(WindowInputTest, AResizedWindowStillMapsToTheWholeScreen) {
    input.SetWindowSize({1080.f, 1920.f});
    EXPECT_EQ(input.ToScreen({1080.f, 0.f}).x, 1080.f);
    EXPECT_EQ(input.ToScreen({1080.f, 0.f}).y, 1920.f);
    Screen::SetResolution(720, 1280);
    input.SetWindowSize({360.f, 640.f});
    EXPECT_EQ(input.ToScreen({90.f, 160.f}).x, 180.f);
    EXPECT_EQ(input.ToScreen({90.f, 160.f}).y, 960.f);

    // A drag reported as the window shrinks, before the frame that has the new screen:
    // its finger is on that screen, as the frame's recording will say.
    input.OnPointerDown(0, {360.f, 0.f});  // the top-right corner, before the resize
    Screen::SetResolution(540, 960);
    input.SetWindowSize({270.f, 480.f});
    engine.Tick(1.f / 60.f);
    ASSERT_NE(Finger0(), nullptr);
    EXPECT_EQ(Finger0()->screenPosition, Vector2(540.f, 960.f));
    Screen::Reset();
}

TEST_F(WindowInputTest, BackgroundPausesOnceAndCloseAsksToQuit) {
    struct Recorder : ApplicationListener {
        int pauses = 0, resumes = 0;
        void OnApplicationPause() override { ++pauses; }
        void OnApplicationResume() override { ++resumes; }
    } recorder;
    engine.applicationEvents().AddListener(recorder);
    input.OnBackground(true);
    input.OnBackground(true);  // focus lost, then minimised
    input.OnBackground(false);
    EXPECT_EQ(recorder.pauses, 1);
    EXPECT_EQ(recorder.resumes, 1);
    EXPECT_FALSE(input.quitRequested());
    input.OnQuitRequested();
    EXPECT_TRUE(input.quitRequested());
    // The recorder is a local and the engine outlives it, so it must be removed before the test
    // returns.
    engine.applicationEvents().RemoveListener(recorder);
}

TEST_F(WindowInputTest, ATapOnAButtonClicksItAndADragOffItDoesNot) {
    SceneObject& root = engine.CreateObject("Canvas");
    root.AddComponent<RectTransform>();
    root.AddComponent<Canvas>();
    SceneObject& play = engine.CreateObject("Play", &root.transform());
    RectTransform& rt = play.AddComponent<RectTransform>();
    rt.SetSizeDelta({400.f, 200.f});  // centred: screen x 340..740, y 860..1060
    play.AddComponent<Image>();
    int clicks = 0;
    play.AddComponent<Button>().onClick.AddListener([&] { ++clicks; });

    // The press gets a frame of its own, then the move and the release share the next one, as in a
    // quick flick. The further frames leave time for the click to come through.
    auto gesture = [&](Vector2 from, Vector2 to) {
        input.OnPointerDown(0, from);
        engine.Tick(1.f / 60.f);
        input.OnPointerMove(0, to);
        input.OnPointerUp(0);
        for (int i = 0; i < 3; ++i) engine.Tick(1.f / 60.f);
    };
    // Released at screen (560, 980), still inside the button.
    gesture({270.f, 480.f}, {280.f, 470.f});  // window centre: on the button
    EXPECT_EQ(clicks, 1);
    // Released at screen (540, 1720), well above the button's top edge at 1060.
    gesture({270.f, 480.f}, {270.f, 100.f});  // dragged off before release
    EXPECT_EQ(clicks, 1);
    // Pressed at screen (40, 1880), so releasing on the button is not enough for a click.
    gesture({20.f, 20.f}, {270.f, 480.f});  // pressed elsewhere, released on it
    EXPECT_EQ(clicks, 1);
}

}  // namespace
