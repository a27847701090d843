// A steady frame allocates nothing: moving objects, running tweens, timers, routines,
// spline followers and trigger contacts, after a warm-up.
#include <gtest/gtest.h>

#include "engine/loop/Engine.h"
#include "engine/loop/Routine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/Scene.h"
#include "rx/FrameScheduler.h"
#include "spline/SplineFollower.h"
#include "spline/SplinePath.h"
#include "support/AllocationCounter.h"
#include "tween/TransformTweens.h"
#include "tween/Tween.h"

namespace {

using engine::Vector3;

// Runs along the track and wraps, so it keeps entering and leaving the gates.
class Runner : public engine::Component {
public:
    float speed = 20.f;
    int enters = 0, exits = 0, stays = 0;
    // The step scales with frame time: speed 20 at 60 frames a second moves a third of a unit.
    // Wrapping keeps x, so each runner stays in its column.
    void Update() override {
        transform().Translate({0, 0, speed * engine::Time::deltaTime()}, engine::Space::World);
        if (transform().position().z > 100.f) transform().SetPosition({transform().position().x, 0, 0});
    }
    void OnTriggerEnter(engine::Collider&) override { ++enters; }
    void OnTriggerStay(engine::Collider&) override { ++stays; }
    void OnTriggerExit(engine::Collider&) override { ++exits; }
};

// One endless coroutine waits again and again. Restarting it for each beat could put a new
// coroutine frame on the heap.
class Pulser : public engine::Component {
public:
    int beats = 0;
    engine::Routine Beat() {
        for (;;) {
            ++beats;
            co_await engine::WaitForSeconds(0.05f);
        }
    }
};

TEST(SteadyFrameTest, HundredFramesOfABusySceneAllocateNothing) {
    engine::Engine engine;
    engine::Scene& scene = engine.scenes().CreateScene("Steady");

    std::vector<Runner*> runners;
    for (int i = 0; i < 40; ++i) {
        engine::SceneObject& o = scene.CreateObject("runner");
        // Columns run from x = -4 to 3, within the gates' reach of -5 to 5, and rows are 2.5 apart
        // from z = 0 to 97.5.
        o.transform().SetPosition({static_cast<float>(i % 8) - 4.f, 0, static_cast<float>(i) * 2.5f});
        auto& sphere = o.AddComponent<engine::SphereCollider>();
        sphere.isTrigger = true;
        sphere.radius = 0.5f;
        runners.push_back(&o.AddComponent<Runner>());
        // Speeds run from 10 to 34. The fastest step is about 0.57 units a frame, less than a
        // gate's depth of 0.5 plus the sphere's diameter of 1, so no runner skips over a gate.
        runners.back()->speed = 10.f + static_cast<float>(i % 5) * 6.f;
    }
    for (int i = 0; i < 20; ++i) {
        engine::SceneObject& gate = scene.CreateObject("gate");
        gate.transform().SetPosition({0, 0, 5.f + static_cast<float>(i) * 5.f});
        // The box is 2 high and bobs between y = 0 and 1, so runners at y = 0 keep touching it at
        // the top of its swing.
        gate.AddComponent<engine::BoxCollider>().size = {10, 2, 0.5f};
        // Gates bob for ever.
        tween::DOMoveY(gate.transform(), 1.f, 0.7f).SetLoops(-1, tween::LoopType::Yoyo);
    }

    engine::SceneObject& loop = scene.CreateObject("loader");
    auto& path = loop.AddComponent<spline::SplinePath>();
    path.SetPoints({{0, 0, 0}, {1, 0, 1}, {0, 0, 2}, {-1, 0, 1}});
    int fired = 0;
    path.triggerGroup(0).AddTrigger(0.5, spline::TriggerType::Forward, "Fire", [&](spline::SplineFollower&) { ++fired; });
    for (int i = 0; i < 12; ++i) {
        engine::SceneObject& bullet = scene.CreateObject("bullet");
        auto& f = bullet.AddComponent<spline::SplineFollower>();
        f.SetSpline(&path);
        f.followSpeed = 3.f;
        // Dividing by 12.0 spreads the followers evenly along the path; integer division would put
        // them all at 0.
        f.SetPercent(i / 12.0);
    }

    Pulser& pulser = scene.CreateObject("pulser").AddComponent<Pulser>();
    pulser.StartRoutine(pulser.Beat());
    long ticks = 0, frames = 0;
    rx::Interval(0.1f).Subscribe([&](long) { ++ticks; }).AddTo(pulser);
    rx::EveryUpdate().Subscribe([&](long) { ++frames; }).AddTo(pulser);

    // Four seconds of play, about five legs of the 0.7 s gate tween and 40 interval ticks.
    for (int i = 0; i < 240; ++i) engine.Tick(1.f / 60.f);  // warm-up: pools and lists reach size
    // Runner 0 is among the slowest, yet at speed 10 it covers about 16.7 units in the 100
    // measured frames, and gates stand every 5 units.
    const int enters = runners[0]->enters, beats = pulser.beats, shots = fired;
    const long ticksBefore = ticks, framesBefore = frames;

    support::AllocationCounter::Begin();
    for (int i = 0; i < 100; ++i) engine.Tick(1.f / 60.f);
    // The window closes before the expectations, so that anything the test framework allocates is
    // not counted.
    const long allocations = support::AllocationCounter::End();

    EXPECT_EQ(allocations, 0);
    // The frames really did the work.
    EXPECT_GT(runners[0]->enters, enters);
    EXPECT_GT(pulser.beats, beats);
    EXPECT_GT(fired, shots);
    EXPECT_GT(ticks, ticksBefore);
    // Exact, unlike the checks above: the update stream fires once per tick.
    EXPECT_EQ(frames - framesBefore, 100);
}

}  // namespace
