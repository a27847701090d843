/*
 * Checks what one Tick of the engine does and in which order: fixed steps, phase hooks, component
 * calls and waiting routines. Most tests share a fixture with an engine, a scene and a journal
 * that hooks, components and routines write to, then tick and compare the journal. The later tests
 * cover what happens with several engines alive: which one is current, and that each has its own
 * random generator.
 */
#include "engine/loop/Engine.h"

#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "engine/loop/Routine.h"
#include "engine/math/Random.h"
#include "engine/scene/Component.h"
#include "engine/scene/Scene.h"

namespace engine {
namespace {

using Journal = std::vector<std::string>;

class EngineTest : public ::testing::Test {
protected:
    // Declared before the engine so that it is destroyed after it, as hooks and components hold
    // references or pointers to it.
    Journal journal;
    Engine engine;
    Scene& scene = engine.scenes().CreateScene("S");
    // Hands over the entries and leaves the journal empty, so each check sees just what happened
    // since the last one.
    std::vector<std::string> Take() { return std::exchange(journal, {}); }
};

TEST_F(EngineTest, FixedStepRunsFiveTimesInSixFramesOfSixtieth) {
    struct Counter : Component {
        int fixed = 0, updates = 0;
        void FixedUpdate() override { ++fixed; }
        void Update() override { ++updates; }
    };
    Counter& c = scene.CreateObject("c").AddComponent<Counter>();
    // Sixty frames make one second, and 1 / 0.02 = 50 steps. A frame of about 0.0167 s is shorter
    // than a step, so the first one only saves up time.
    for (int i = 0; i < 60; ++i) engine.Tick(1.f / 60);
    EXPECT_EQ(c.updates, 60);
    EXPECT_EQ(c.fixed, 50);  // one second of 0.02 s steps; frame 1 holds none
    // With time stopped a frame still runs, but its delta is 0 and no fixed step becomes due.
    engine.time().timeScale = 0.f;
    engine.Tick(1.f / 60);
    EXPECT_EQ(c.fixed, 50);
    EXPECT_FLOAT_EQ(engine.time().deltaTime, 0.f);
}

// Services hook in at named places; the frame runs them in that order whichever service
// was made first, so registering in reverse changes nothing.
class PhaseOrder : public EngineTest, public ::testing::WithParamInterface<bool> {};

TEST_P(PhaseOrder, HooksRunInFrameOrderWhateverTheRegistrationOrder) {
    struct Probe : Component {
        Journal* j;
        void FixedUpdate() override { j->push_back("FixedUpdate"); }
        void Update() override { j->push_back("Update"); }
        void LateUpdate() override { j->push_back("LateUpdate"); }
    };
    scene.CreateObject("p").AddComponent<Probe>().j = &journal;
    // Indexed by the value of the phase, so the names have to stay in the order of the enum. The
    // assertion below catches a phase added without a name.
    const char* names[] = {"Input", "FixedStreams", "Physics", "AfterUpdate", "NetworkReplies", "Tweens", "EndOfFrame"};
    static_assert(std::size(names) == static_cast<std::size_t>(FramePhase::Count));
    const int count = static_cast<int>(FramePhase::Count);
    for (int k = 0; k < count; ++k) {
        // With 7 phases the reversed run registers phase 6 first and phase 0 last.
        const int p = GetParam() ? count - 1 - k : k;
        engine.AddPhaseHook(static_cast<FramePhase>(p), [this, n = names[p]] { journal.push_back(n); });
    }
    engine.Tick(0.02f);  // Start happens this frame: the fixed step sees no FixedUpdate yet
    // Drops the first frame's entries, which lack FixedUpdate. The second frame has one fixed step
    // and shows the full order.
    Take();
    engine.Tick(0.02f);
    EXPECT_EQ(Take(), (Journal{"Input", "FixedUpdate", "FixedStreams", "Physics", "Update", "AfterUpdate",
                               "NetworkReplies", "Tweens", "LateUpdate", "EndOfFrame"}));
}

INSTANTIATE_TEST_SUITE_P(Registration, PhaseOrder, ::testing::Bool(),
                         [](const auto& info) { return std::string(info.param ? "Reversed" : "InFrameOrder"); });

TEST_F(EngineTest, AHookMayRemoveAnotherOfItsPhaseOrAddOne) {
    int second = 0, added = 0;
    // The first hook captures this by reference, so it sees the id that is assigned after the hook
    // itself was registered. Zero means there is nothing left to remove.
    int secondId = 0;
    bool adding = true;
    engine.AddPhaseHook(FramePhase::AfterUpdate, [&] {
        if (secondId) engine.RemovePhaseHook(std::exchange(secondId, 0));
        // The flag lets the hook add just one other; otherwise each frame would add one more.
        if (std::exchange(adding, false)) engine.AddPhaseHook(FramePhase::AfterUpdate, [&] { ++added; });
    });
    secondId = engine.AddPhaseHook(FramePhase::AfterUpdate, [&] { ++second; });
    engine.Tick(0.02f);
    EXPECT_EQ(second, 0) << "removed before its turn: not called";
    EXPECT_EQ(added, 0) << "added during the phase: next frame";
    engine.Tick(0.02f);
    EXPECT_EQ(added, 1);
}

class Blinker : public Component {
public:
    Journal* j = nullptr;
    // Passes through each kind of wait and notes the frame in which it goes on. The journal
    // pointer has to be set before it starts.
    Routine Run() {
        j->push_back("begin " + std::to_string(Time::frameCount()));
        co_await NextFrame();
        j->push_back("next " + std::to_string(Time::frameCount()));
        co_await WaitForSeconds{0.1f};
        j->push_back("waited " + std::to_string(Time::frameCount()));
        co_await EndOfFrame();
        j->push_back("eof " + std::to_string(Time::frameCount()));
    }
    Routine Forever() {
        for (;;) {
            ++ticks;
            co_await NextFrame();
        }
    }
    int ticks = 0;
};

TEST_F(EngineTest, RoutinesResumeAfterTheirWaits) {
    Blinker& b = scene.CreateObject("b").AddComponent<Blinker>();
    b.j = &journal;
    engine.Tick(0.05f);  // frame 1, t = 0.05
    b.StartRoutine(b.Run());
    EXPECT_EQ(Take(), (Journal{"begin 1"})) << "a routine runs at once up to its first wait";
    engine.Tick(0.05f);  // frame 2, t = 0.10
    EXPECT_EQ(Take(), (Journal{"next 2"}));
    engine.Tick(0.05f);  // t = 0.15
    EXPECT_TRUE(Take().empty());
    // The 0.1 s wait began in frame 2 at 0.10, so 0.15 is too early and 0.21 is enough. The
    // end-of-frame wait that follows ends in the same frame, which gives two entries at once.
    engine.Tick(0.06f);  // t = 0.21 >= 0.10 + 0.1
    EXPECT_EQ(Take(), (Journal{"waited 4", "eof 4"}));
}

TEST_F(EngineTest, RoutinesEndWhenTheirComponentIsDisabledOrDestroyed) {
    SceneObject& o = scene.CreateObject("b");
    Blinker& b = o.AddComponent<Blinker>();
    b.StartRoutine(b.Forever());
    engine.Tick(0.016f);
    engine.Tick(0.016f);
    // One pass when started and one in each of the two frames.
    EXPECT_EQ(b.ticks, 3);
    // Disabling ends the routine for good; enabling the component again does not bring it back, so
    // the count stays at 3.
    b.SetEnabled(false);
    b.SetEnabled(true);
    engine.Tick(0.016f);
    EXPECT_EQ(b.ticks, 3);
    EXPECT_EQ(engine.routines().count(), 0u);

    b.StartRoutine(b.Forever());
    // The object and its component are gone after the next tick, so the check that follows asks
    // the engine's routine count and not the component.
    engine.Destroy(o);
    engine.Tick(0.016f);  // must not resume into a freed component
    EXPECT_EQ(engine.routines().count(), 0u);
}

TEST_F(EngineTest, CurrentEngineIsTheLatestLiveOne) {
    EXPECT_EQ(&Engine::Current(), &engine);
    {
        // A new engine becomes the current one, and when it is destroyed the one before it takes
        // over again.
        Engine other;
        EXPECT_EQ(&Engine::Current(), &other);
    }
    EXPECT_EQ(&Engine::Current(), &engine);
}

// Random draws from the current engine's own generator, which starts from the default
// seed: what an earlier run drew, or another engine draws meanwhile, never shifts a
// run's numbers. A frame draws from the engine that runs it.
TEST_F(EngineTest, EachEngineDrawsFromItsOwnGenerator) {
    // A separate generator with the same seed gives the first two numbers any new engine should
    // draw.
    Rng fresh(Random::kDefaultSeed);
    const float first = fresh.value(), second = fresh.value();
    for (int i = 0; i < 5; ++i) Random::value();  // the fixture's engine, current
    {
        // Lives and dies before the engine under test is made, standing for an earlier run whose
        // draws must leave no trace.
        Engine earlier;
        Random::value();
    }
    Engine run;
    EXPECT_EQ(Random::value(), first);
    Engine other;
    EXPECT_EQ(Random::value(), first);

    struct Draw : Component {
        float drawn = -1;
        void Update() override { drawn = Random::value(); }
    };
    Draw& draw = run.scenes().CreateScene("Run").CreateObject("d").AddComponent<Draw>();
    run.Tick(1.f / 60);
    // The engine has drawn once already, so the draw in its frame is the second number of the
    // sequence.
    EXPECT_EQ(draw.drawn, second);
    // Ticking an older engine leaves the newest one current afterwards.
    EXPECT_EQ(&Engine::Current(), &other);
}

}  // namespace
}  // namespace engine
