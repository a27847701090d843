/*
 * Checks the test harness itself: scripted fingers reach the input service frame by frame, log
 * lines are captured while a harness lives, and process-wide state is back at its defaults on both
 * sides of its life. A finger call shows in the input only after the next Step. The last two tests
 * put the harness in an inner scope, so that its destructor has run before the final expectations.
 */
#include "harness/GameHarness.h"

#include <gtest/gtest.h>

#include "engine/audio/AudioListener.h"
#include "engine/input/Finger.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/physics/LayerMask.h"
#include "engine/render/RenderSettings.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Screen.h"
#include "game/core/EventManager.h"

namespace {

TEST(GameHarnessTest, ScriptedDragMovesAFingerFrameByFrame) {
    harness::GameHarness h;
    std::vector<float> xs;
    engine::Input& input = h.engine().Service<engine::Input>();
    h.PressFinger({100, 500});
    h.Step();
    ASSERT_EQ(input.fingers().size(), 1u);
    EXPECT_TRUE(input.fingers()[0].down);
    for (int i = 1; i <= 4; ++i) {
        // The press was at x 100, so the targets are 125, 150, 175 and 200. Each frame must report
        // its own 25 pixels, not the distance from the press.
        h.MoveFinger({100.f + 25.f * i, 500});
        h.Step();
        xs.push_back(input.fingers()[0].screenDelta().x);
    }
    EXPECT_EQ(xs, (std::vector<float>{25, 25, 25, 25}));
    h.ReleaseFinger();
    h.Step();
    // A lifted finger stays listed for the one frame that reports it up, and is gone after the
    // next.
    EXPECT_TRUE(input.fingers()[0].up);
    h.Step();
    EXPECT_TRUE(input.fingers().empty());
}

TEST(GameHarnessTest, CapturesTheLogAndRestoresTheSwitch) {
    const bool before = engine::Log::IsEnabled();
    {
        harness::GameHarness h;
        engine::Log::Warning("Panel not found");
        engine::Log::Warning("Panel not found");
        EXPECT_EQ(h.CountLogged("Panel not found"), 2);
        // Leaves the switch off inside the scope, so the last check shows the destructor putting
        // back the caller's value rather than keeping this one.
        engine::Log::SetEnabled(false);
        engine::Log::Error("dropped");
        EXPECT_FALSE(h.Logged("dropped"));
    }
    EXPECT_EQ(engine::Log::IsEnabled(), before);
}

// What one test leaves in the process-wide state, the next one's harness does not see,
// and a harness leaves nothing of its own behind either.
TEST(GameHarnessTest, StartsAndEndsWithTheProcessWideStateAtItsDefaults) {
    bool observed = false;
    const auto leaveEverythingChanged = [&observed] {
        engine::Screen::SetResolution(720, 1280);
        engine::Screen::SetSafeArea(engine::Rect(0, 50, 720, 1180));
        engine::RenderSettings::SetFog(true);
        engine::AudioListener::SetVolume(0.25f);
        engine::AudioListener::SetPause(true);
        engine::LayerMask::SetLayerName(8, "Gate");
        // The observer holds a raw pointer to the local flag, so it must not stay registered once
        // this test returns.
        EventManager::SetRaiseObserver([](GameEventType, void* seen) { *static_cast<bool*>(seen) = true; }, &observed);
        engine::Log::SetEnabled(false);
    };
    const auto expectDefaults = [](const char* when) {
        EXPECT_EQ(engine::Screen::width(), engine::Screen::kDefaultWidth) << when;
        EXPECT_EQ(engine::Screen::safeArea(), engine::Rect(0, 0, 1080, 1920)) << when;
        EXPECT_FALSE(engine::RenderSettings::fog()) << when;
        EXPECT_EQ(engine::AudioListener::volume(), 1.f) << when;
        EXPECT_FALSE(engine::AudioListener::pause()) << when;
        EXPECT_EQ(engine::LayerMask::NameToLayer("Gate"), -1) << when;
    };
    // Runs before the harness exists, so the log switch is already off when the harness takes
    // over; that is why off is expected at the end.
    leaveEverythingChanged();
    {
        harness::GameHarness h;
        expectDefaults("at the start");
        EXPECT_TRUE(engine::Log::IsEnabled());
        h.CodeScene().CreateObject("Bus").AddComponent<EventManager>().AddAllEventTypes();
        EventManager::Instance()->RaiseEvent(GameEventType::GameStart);
        EXPECT_FALSE(observed) << "an earlier test's observer";
        leaveEverythingChanged();
    }
    expectDefaults("after it");
    EXPECT_FALSE(engine::Log::IsEnabled()) << "the switch is the caller's again";
    engine::Log::SetEnabled(true);
    EventManager::SetRaiseObserver(nullptr, nullptr);
}

}  // namespace
