/*
 * Checks the harness itself: scripted touches must show in the input service after the next step,
 * and the log must be captured and its switch restored.
 */
#include "harness/GameHarness.h"

#include <gtest/gtest.h>

#include "engine/input/Finger.h"
#include "engine/input/Input.h"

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
        h.MoveFinger({100.f + 25.f * i, 500});
        h.Step();
        xs.push_back(input.fingers()[0].screenDelta().x);
    }
    EXPECT_EQ(xs, (std::vector<float>{25, 25, 25, 25}));
    h.ReleaseFinger();
    h.Step();
    // A released finger stays listed for one frame with up set and is gone after the next.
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
        // Left off on purpose when the scope ends, so the last check exercises the destructor's
        // restore, not just an unchanged value.
        engine::Log::SetEnabled(false);
        engine::Log::Error("dropped");
        EXPECT_FALSE(h.Logged("dropped"));
    }
    EXPECT_EQ(engine::Log::IsEnabled(), before);
}

}  // namespace
