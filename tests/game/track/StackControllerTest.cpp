/*
 * Drives a StackController through a small hand-built scene and compares its trains with
 * worked-out positions, counts and frame numbers. Runner wires up the event bus, haptics, a piece
 * pool and the stack, then steps one frame so the start pieces have joined. Movement and spawning
 * wait for Run, which raises GameStart, while pieces can be collected or removed directly without
 * it. Time is counted in frames of 0.02 s, so most expected values follow from that step and the
 * two offsets. The last test uses the shipped game and stack template instead.
 */
#include "game/track/StackController.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "data/Resources.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/services/Haptics.h"
#include "game/core/EventManager.h"
#include "game/feedback/HapticManager.h"
#include "game/services/PoolManager.h"
#include "harness/GameHarness.h"
#include "tween/Tween.h"

namespace {

using engine::Transform;
using engine::Vector2;
using engine::Vector3;
using GameAssets::Scripts::PoolManager;

// Frame counts in the tests follow from this: 0.1 s is 5 frames, 0.5 s is 25 and one second is 50.
constexpr float STEP = 0.02f;  // one physics step per frame
constexpr float BACK = 1.5f;   // backStackOffset
constexpr float FRONT = 2.f;   // frontStackOffset

// Builds a bare object with no components, so a piece moves or changes scale only through what the
// stack does to it.
class DominoTemplate final : public engine::ObjectTemplate {
public:
    const std::string& name() const override { return name_; }
    engine::SceneObject* Build(engine::Scene& scene, Transform* parent) const override {
        return &scene.CreateObject(name_, parent);
    }

private:
    std::string name_ = "Domino";
};

// Filled by position in the tests: {3, 0.1f} means three start pieces and 0.1 s between the
// punches of a wave.
struct Settings {
    float startStackCount = 0;
    float waveFrequency = 0.1f;
    int poolSize = 16;
};

// The Game scene's bus, pools and haptics, and a stack runner with its model, past its
// first frame.
class Runner {
public:
    // The order matters: bus, haptics and pool exist before the stack is switched on, because its
    // first frame already takes pieces from the pool and sends haptics.
    explicit Runner(Settings s = {}) {
        bus = &scene.CreateObject("Bus").AddComponent<EventManager>();
        bus->AddAllEventTypes();
        scene.CreateObject("Haptics").AddComponent<HapticManager>();
        engine::SceneObject& pools = scene.CreateObject("Pools");
        // Inactive while its list is filled, so the manager wakes with the Domino pool already
        // described.
        pools.SetActive(false);
        PoolManager& manager = pools.AddComponent<PoolManager>();
        manager.pools.push_back({"Domino", s.poolSize, &domino});
        pools.SetActive(true);

        engine::SceneObject& root = scene.CreateObject("Stack");
        // Held inactive for the same reason: the controller must not wake before its model,
        // offsets and limits are set.
        root.SetActive(false);
        model = &scene.CreateObject("Model", &root.transform()).transform();
        // Height and depth differ from zero so that a piece placed from the origin instead of from
        // the model would show.
        model->SetLocalPosition({0, 0.5f, 1});
        stack = &root.AddComponent<StackController>();
        stack->playerModel = model;
        stack->frontStackOffset = FRONT;
        stack->backStackOffset = BACK;
        stack->startStackCount = s.startStackCount;
        stack->maxXPos = 3;
        stack->minXPos = -3;
        stack->forwardSpeed = 2;  // 0.2 units per physics step
        stack->sensitivity = 2;
        stack->waveFrequency = s.waveFrequency;
        stack->wavePunchScale = 0.3f;
        root.SetActive(true);
        h.Step();
    }

    void Run() { bus->RaiseEvent(GameEventType::GameStart); }
    // Entry 0 is the model, so piece k is entry k. A missing entry throws instead of reading past
    // the end.
    Transform& Back(std::size_t k) const { return *stack->backStack.at(k).Get(); }
    Transform& FromPool() { return PoolManager::Instance()->GetFromPool("Domino")->transform(); }
    // Counts every light request since the scene began, start pieces included.
    long LightHaptics() {
        long n = 0;
        for (const engine::HapticRequest& r : h.engine().Service<engine::Haptics>().requests())
            if (r.pattern == engine::HapticPattern::LightImpact) ++n;
        return n;
    }
    // Measures the stack's root, which carries the whole train; the model moves inside it.
    float Ahead() const { return stack->transform().position().z; }

    // Must come before the scene, which is initialised from it.
    harness::GameHarness h{STEP};
    engine::Scene& scene = h.CodeScene("Game");
    DominoTemplate domino;
    EventManager* bus = nullptr;
    Transform* model = nullptr;
    StackController* stack = nullptr;
};

// A count of 2.5 gives 3 pieces. The third lies at 1 - 3 x 1.5 = -3.5, and the running offset ends
// at -4.5. Both lists hold the model as well, hence the extra entry.
TEST(StackControllerTest, StartPiecesRoundUpAndTrailTheModelByTheBackOffset) {
    struct Case {
        float count;
        int pieces;
    };
    const Case cases[] = {{0, 0}, {2.5f, 3}, {3, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE("startStackCount " + std::to_string(c.count));
        Runner r({c.count});
        ASSERT_EQ(r.stack->backStack.size(), static_cast<std::size_t>(c.pieces) + 1);
        ASSERT_EQ(r.stack->frontStack.size(), 1u);
        EXPECT_EQ(&r.Back(0), r.model);
        for (int k = 1; k <= c.pieces; ++k) {
            const Transform& piece = r.Back(static_cast<std::size_t>(k));
            EXPECT_EQ(piece.parent(), &r.stack->transform());
            EXPECT_EQ(piece.localPosition(), Vector3(0, 0.5f, 1 - BACK * static_cast<float>(k))) << "piece " << k;
        }
        EXPECT_EQ(r.stack->currentBackStackOffset, -BACK * static_cast<float>(c.pieces));
        EXPECT_EQ(r.LightHaptics(), c.pieces) << "one light haptic per pick-up";
    }
}

TEST(StackControllerTest, NothingMovesOrGrowsBeforeTheRunAndEverythingStopsWithTheObject) {
    Runner r({1});
    r.h.RunFor(1.f);
    EXPECT_EQ(r.Ahead(), 0.f);
    EXPECT_EQ(r.stack->backStack.size(), 2u);

    r.Run();
    r.h.Step(10);
    EXPECT_NEAR(r.Ahead(), 2.f, 1e-4f) << "0.2 per physics step, not scaled by time";
    // 10 + 15 steps of 0.02 s make 0.5 s. The next second adds two more pieces, giving five
    // entries, and the four haptics are one start piece and three spawned ones.
    r.h.Step(15);  // 0.5 s since the start: the first spawned piece
    ASSERT_EQ(r.stack->backStack.size(), 3u);
    EXPECT_EQ(r.Back(2).localPosition(), r.model->localPosition() + Vector3(0, 0, -2 * BACK))
        << "joins behind the last piece, from where the model is now";
    r.h.RunFor(1.f);
    EXPECT_EQ(r.stack->backStack.size(), 5u);
    EXPECT_EQ(r.LightHaptics(), 4);

    // Controls off: the spawner goes on alone.
    r.stack->DisableControls();
    const float stopped = r.Ahead();
    r.h.RunFor(0.5f);
    EXPECT_EQ(r.Ahead(), stopped);
    EXPECT_EQ(r.stack->backStack.size(), 6u);

    // Switching the object back on must not resume the spawner, so the count stays at 6 for the
    // whole second that follows.
    r.stack->gameObject().SetActive(false);
    r.h.RunFor(1.f);
    r.stack->gameObject().SetActive(true);
    r.h.RunFor(1.f);
    EXPECT_EQ(r.stack->backStack.size(), 6u) << "a disable ends the spawner";
}

// All pieces start at x 1 and the model at 0, so each has a gap to close. A single step is far
// short of the first spawn, which keeps the entries matched with their saved positions.
TEST(StackControllerTest, EachEntryClosesItsShareOfTheGapPerPhysicsStep) {
    Runner r({10, 0.1f, 16});
    for (std::size_t k = 1; k < r.stack->backStack.size(); ++k) {
        Vector3 p = r.Back(k).localPosition();
        p.x = 1;
        r.Back(k).SetLocalPosition(p);
    }
    r.stack->targetPosition = {1, 0, 0};
    std::vector<Vector3> before;
    for (const auto& entry : r.stack->backStack) before.push_back(entry.Get()->localPosition());
    r.Run();
    r.h.Step();

    // The model closes clamp01(0.02 x 7.5) of its gap on all three axes.
    const float modelShare = STEP * 7.5f;
    EXPECT_NEAR(modelShare, 0.15f, 1e-6f);
    // The target's y and z are 0, so the model sinks from 0.5 to 0.425 and slides from 1 to 0.85
    // while x goes from 0 to 0.15.
    EXPECT_EQ(r.model->localPosition(),
              Vector3(modelShare, 0.5f + (0 - 0.5f) * modelShare, 1 + (0 - 1.f) * modelShare));

    // Entry k closes (2^(k/10) + 14) x 0.02 of its x gap to entry k - 1, already moved.
    const float first = (std::pow(2.f, 0.1f) + 14.f) * STEP;
    EXPECT_NEAR(first, 0.3014f, 1e-4f);
    // Entry 1 goes from 1 to 1 - 0.85 x 0.3014, about 0.744. Using the model's old position, 0,
    // would give about 0.699.
    EXPECT_EQ(r.Back(1).localPosition().x, 1 + (modelShare - 1) * first);
    const float tenth = (std::pow(2.f, 1.f) + 14.f) * STEP;
    EXPECT_EQ(tenth, 0.32f);
    const float ahead = r.Back(9).localPosition().x;
    EXPECT_EQ(r.Back(10).localPosition().x, 1 + (ahead - 1) * tenth);
    for (std::size_t k = 1; k < before.size(); ++k) {
        EXPECT_EQ(r.Back(k).localPosition().y, before[k].y);
        EXPECT_EQ(r.Back(k).localPosition().z, before[k].z) << "entry " << k;
    }
}

// A frame of 150 pixels moves the target by 150 x 2 / 10 / 100 = 0.3, so the limit of 3 is reached
// after about ten frames. The rest of the 60 let the model and its train catch up.
TEST(StackControllerTest, SteeringFollowsTheDragAndStopsAtItsLimits) {
    struct Case {
        float pixels;  // per frame
        float limit;
    };
    const Case cases[] = {{150, 3}, {-150, -3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.pixels) + " px per frame");
        Runner r({2});
        r.Run();
        Vector2 finger{500, 900};
        r.h.PressFinger(finger);
        r.h.Step();
        finger.x += c.pixels;
        r.h.MoveFinger(finger);
        r.h.Step(2);  // read in one frame's update, applied in the next physics step
        EXPECT_EQ(r.stack->targetPosition.x, c.pixels * 2 / 10 / 100);
        for (int frame = 0; frame < 60; ++frame) {
            finger.x += c.pixels;
            r.h.MoveFinger(finger);
            r.h.Step();
            // Checked in every frame, so an overshoot that is later pulled back still fails.
            ASSERT_LE(std::abs(r.stack->targetPosition.x), 3.f);
            ASSERT_LE(std::abs(r.model->localPosition().x), 3.f);
        }
        EXPECT_EQ(r.stack->targetPosition.x, c.limit);
        EXPECT_NEAR(r.model->localPosition().x, c.limit, 1e-3f);
        EXPECT_NEAR(r.Back(2).localPosition().x, c.limit, 0.1f) << "the train follows the model";
    }
}

// Starts with the piece just added, entry 4, after one period and moves one entry forward each
// period: frames 5, 10, 15 and 20. Run is not called, so no spawned piece starts a wave of its
// own.
TEST(StackControllerTest, AWavePunchesFromTheTailTowardsTheModelOnePeriodApart) {
    Runner r({3, 0.1f});
    r.h.RunFor(1.f);  // the start waves are over
    for (const auto& entry : r.stack->backStack) ASSERT_FALSE(tween::IsTweening(*entry.Get()));

    r.stack->CollectBackStack(r.FromPool());
    ASSERT_EQ(r.stack->backStack.size(), 5u);
    // -1 stands for never punched, which is what the model's entry must keep.
    std::vector<int> firstFrame(5, -1);
    for (int frame = 1; frame <= 40; ++frame) {
        r.h.Step();
        for (std::size_t k = 0; k < 5; ++k)
            if (firstFrame[k] < 0 && tween::IsTweening(r.Back(k))) firstFrame[k] = frame;
    }
    EXPECT_EQ(firstFrame, (std::vector<int>{-1, 20, 15, 10, 5})) << "0.1 s = 5 frames apart, model never";
    for (const auto& entry : r.stack->backStack) EXPECT_EQ(entry.Get()->localScale(), Vector3::one());
}

// With a period of one frame, the second wave starts while the first is still running. A punch
// begun on an already swollen piece could settle at the wrong size, so the final scales must be
// exactly one.
TEST(StackControllerTest, OverlappingWavesRestartAPunchAndLeaveTheScaleWhole) {
    Runner r({3, 0.02f});
    r.stack->CollectBackStack(r.FromPool());
    r.h.Step(2);
    r.stack->CollectBackStack(r.FromPool());  // reaches pieces still punched by the first
    r.h.Step(3);
    int punched = 0;
    for (const tween::Tween& t : r.stack->scalePunches) punched += t.IsActive();
    EXPECT_LE(punched, 5) << "one live punch per piece at most";
    r.h.RunFor(1.f);
    for (const auto& entry : r.stack->backStack) EXPECT_EQ(entry.Get()->localScale(), Vector3::one());
}

TEST(StackControllerTest, AWaveOverRemovedPiecesStopsWithoutEffect) {
    Runner r({3, 0.1f});
    r.h.RunFor(1.f);
    r.stack->CollectBackStack(r.FromPool());  // ticks for entries 4, 3, 2, 1
    // Six frames cover only the first tick, at frame 5. The wave still has entries 3, 2 and 1 to
    // visit when the removal leaves just the model and one piece.
    r.h.Step(6);
    EXPECT_TRUE(tween::IsTweening(r.Back(4)));
    r.stack->RemoveFromBackStack(r.Back(2), true);
    r.h.RunFor(1.f);
    EXPECT_FALSE(tween::IsTweening(r.Back(1)));
    ASSERT_EQ(r.stack->backStack.size(), 2u);
    EXPECT_EQ(r.Back(1).localScale(), Vector3::one());
}

TEST(StackControllerTest, RemovalsDetachPiecesAndShortenTheOffset) {
    Runner r({4});
    // Held as references because these entries are gone from the list once removed, while the
    // objects remain.
    Transform& third = r.Back(3);
    Transform& fourth = r.Back(4);

    r.stack->RemoveFromBackStack(*r.model, true);
    EXPECT_EQ(r.stack->backStack.size(), 5u) << "the model never goes with the rest";

    r.stack->RemoveFromBackStack(third, true);
    EXPECT_EQ(r.stack->backStack.size(), 3u);
    EXPECT_EQ(third.parent(), nullptr);
    EXPECT_EQ(fourth.parent(), nullptr);
    EXPECT_EQ(r.stack->currentBackStackOffset, -2 * BACK);

    // A middle piece alone leaves a gap; the next one is placed by the reduced offset.
    Transform& first = r.Back(1);
    r.stack->RemoveFromBackStack(first, false);
    // The old second piece moves up to entry 1 but keeps its place at 1 - 3 = -2. The offset drops
    // from -3 to -1.5, so the next piece goes to -1.5 - 1.5 = -3 from the model, the same -2.
    EXPECT_EQ(r.Back(1).localPosition().z, 1 - 2 * BACK);
    r.stack->CollectBackStack(r.FromPool());
    EXPECT_EQ(r.Back(2).localPosition().z, 1 - 2 * BACK);

    r.stack->RemoveFromBackStack(first, false);  // no longer on the train
    EXPECT_EQ(r.stack->backStack.size(), 3u);

    // Front pieces reach ahead; the model itself can go like any piece.
    r.stack->CollectFrontStack(r.FromPool());
    r.stack->CollectFrontStack(r.FromPool());
    // Two pieces bring the front offset to 4, so the second sits at 1 + 4 = 5. Taking the model
    // out afterwards leaves one step, 2.
    EXPECT_EQ(r.stack->frontStack.at(2).Get()->localPosition(), Vector3(0, 0.5f, 1 + 2 * FRONT));
    r.stack->RemoveFromFrontStack(*r.model, false);
    EXPECT_EQ(r.stack->frontStack.size(), 2u);
    EXPECT_EQ(r.model->parent(), nullptr);
    EXPECT_EQ(r.stack->currentFrontStackOffset, FRONT);
}

// Eight start pieces and one more every half second stay well under the pool's 64, so the pool
// does not have to grow during the count.
TEST(StackControllerTest, ARunningStackAllocatesNothingOnceThePoolsAreWarm) {
    Runner r({8, 0.02f, 64});
    r.Run();
    Vector2 finger{500, 900};
    r.h.PressFinger(finger);
    float swing = 6;
    int frame = 0;
    auto drag = [&] {
        // Turning round every 30 frames keeps the finger, and with it the steering, moving for the
        // whole window instead of resting at a limit.
        if (++frame % 30 == 0) swing = -swing;
        finger.x += swing;
        r.h.MoveFinger(finger);
    };
    // Six seconds of run: the trains outgrow every default capacity on the way.
    EXPECT_EQ(r.h.AllocationsOf(drag, 300, 50), 0);
    EXPECT_GT(r.stack->backStack.size(), 16u) << "pieces joined during the window";
}

TEST(StackControllerDataTest, TheShippedStackTakesItsStartPiecesFromTheGamesPool) {
    harness::GameHarness h;
    // An empty string means the game started; otherwise the text says what failed.
    ASSERT_EQ(h.StartShippedGame(), "");
    h.Step(2);
    ASSERT_NE(PoolManager::Instance(), nullptr);
    std::string why;
    const data::Template* shipped = h.engine().Service<data::Resources>().LoadTemplate("DominoStack", &why);
    ASSERT_NE(shipped, nullptr) << why;
    engine::SceneObject* object = h.engine().Instantiate(*shipped);
    ASSERT_NE(object, nullptr);
    StackController* stack = object->GetComponent<StackController>();
    ASSERT_NE(stack, nullptr);
    h.Step();
    // The model and three start pieces. The last one's name and active state show that it was
    // handed out by the running game's Domino pool.
    ASSERT_EQ(stack->backStack.size(), 4u);
    EXPECT_EQ(stack->backStack[0].Get(), stack->playerModel.Get());
    EXPECT_EQ(stack->backStack[3].Get()->gameObject().name(), "Domino");
    EXPECT_TRUE(stack->backStack[3].Get()->gameObject().activeInHierarchy());
}

}  // namespace
