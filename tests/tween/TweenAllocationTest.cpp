// Creating and running pooled tweens in a steady frame must not allocate.
#include <gtest/gtest.h>

#include <cstdlib>
#include <new>
#include <vector>

#include "engine/loop/Engine.h"
#include "engine/scene/Transform.h"
#include "tween/Sequence.h"
#include "tween/TransformTweens.h"
#include "tween/TweenManager.h"
#include "tween/ValueTweens.h"
#include "support/AllocationCounter.h"


namespace {

TEST(TweenAllocationTest, SteadyFramesOfPooledTweensAllocateNothing) {
    engine::Engine engine;
    std::vector<engine::Transform*> targets;
    for (int i = 0; i < 8; ++i) targets.push_back(&engine.CreateObject("t").transform());
    int done = 0;
    float value = 0.f;

    // A frame's worth of the game's usual tween traffic, played to its end.
    auto cycle = [&] {
        for (engine::Transform* t : targets) {
            tween::DOMove(*t, {1.f, 2.f, 3.f}, 0.25f)
                .SetEase(tween::Ease::OutBack)
                .SetDelay(0.0625f)
                .OnComplete([&done] { ++done; });
            tween::DOPunchScale(*t, {0.2f, 0.2f, 0.2f}, 0.25f, 10, 1.f).OnComplete([t] {
                t->SetLocalScale(engine::Vector3::one());
            });
            tween::DOMoveX(*t, 4.f, 32.f).SetSpeedBased().SetLoops(2, tween::LoopType::Yoyo);
        }
        tween::DOValue(*targets[0], 0.f, 1.f, 0.125f, [&value](float v) { value = v; });
        tween::DOScale(*targets[1], 2.f, 1.f).Kill();
        tween::DOScale(*targets[2], 2.f, 1.f).Complete();
        tween::Sequence::Create().AppendInterval(0.0625f).AppendCallback([&done] { ++done; });
        for (int f = 0; f < 40; ++f) engine.Tick(1.f / 64.f);
    };
    cycle();  // warm-up: the pool and the engine's own storage grow here
    cycle();
    const std::size_t pool = engine.Service<tween::TweenManager>().poolSize();
    const int before = done;

    support::AllocationCounter::Begin();
    cycle();
    const long allocations = support::AllocationCounter::End();

    EXPECT_EQ(allocations, 0);
    EXPECT_EQ(done - before, 9);  // the work really ran
    EXPECT_EQ(engine.Service<tween::TweenManager>().poolSize(), pool);
    EXPECT_EQ(engine.Service<tween::TweenManager>().activeCount(), 0);
}

}  // namespace
