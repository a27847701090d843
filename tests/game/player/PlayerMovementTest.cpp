#include "game/player/PlayerMovement.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "engine/math/Mathf.h"
#include "engine/scene/Transform.h"
#include "harness/ShippedContent.h"

namespace playertest {
namespace {

using harness::ShippedContent;

using engine::Mathf;
using engine::Vector2;

// The shipped GameConfig keeps the tuning defaults: ForwardSpeed 10, Sensitivity 2,
// ClampedXValue 5, dampening 2.5 x 2.5, ClampedTiltAngle 30, TiltDuration 0.25.
constexpr float FORWARD_SPEED = 10.f;

// A character as the Game scene builds it (running root, lane child, rolling body),
// past its first frame, on a fresh bus. One engine at a time: the singletons follow the
// current one.
class Character : public ShippedContent {
public:
    explicit Character(float dt = 1.f / 60.f) : ShippedContent(dt) {
        engine::SceneObject& player = scene.CreateObject("Player");
        lane = &scene.CreateObject("Model", &player.transform()).transform();
        body = &scene.CreateObject("Body", lane).transform();
        movement = &player.AddComponent<PlayerMovement>();
        movement->root = lane;
        movement->model = body;
        h.Step();
    }

    void Raise(GameEventType type) { bus->RaiseEvent(type); }
    // The finger's first frame, which moves nothing.
    void Press() {
        h.PressFinger(finger);
        h.Step();
    }
    // Moves the finger `pixels` to the right in each of `frames` frames; `check(frame)`
    // after each.
    template <class Check>
    void Swipe(float pixels, int frames, Check check) {
        for (int frame = 0; frame < frames; ++frame) {
            finger.x += pixels;
            h.MoveFinger(finger);
            h.Step();
            check(frame);
        }
    }
    void Swipe(float pixels, int frames) {
        Swipe(pixels, frames, [](int) {});
    }
    float Ahead() const { return movement->transform().position().z; }
    float Lane() const { return lane->localPosition().x; }
    // Signed, in (-180, 180].
    float Roll() const { return Mathf::DeltaAngle(0.f, body->localEulerAngles().z); }

    engine::Transform* lane = nullptr;
    engine::Transform* body = nullptr;
    PlayerMovement* movement = nullptr;
    Vector2 finger{300, 800};
};

class PlayerMovementTest : public ::testing::Test, protected Character {};

TEST_F(PlayerMovementTest, ADragMovesTheShareKOfThePendingOffsetEachFrame) {
    Raise(GameEventType::GameStart);
    Press();
    EXPECT_EQ(Lane(), 0.f);
    EXPECT_EQ(Ahead(), FORWARD_SPEED / 60.f);

    // 60 pixels right in one frame at 60 fps requests 2 units; k = 6.25 / 60.
    Swipe(60, 1);
    EXPECT_EQ(movement->screenDelta, Vector2(60, 0));
    EXPECT_EQ(Lane(), 0.208333373f);
    EXPECT_EQ(movement->remainingTranslation.x, 1.79166663f);
    EXPECT_NEAR(Roll(), -0.238714f, 1e-4f) << "rolls into a drag to the right";

    // The finger holds still: the root glides on by k of what is left.
    h.Step();
    EXPECT_EQ(Lane(), 0.394965291f);
    EXPECT_EQ(movement->remainingTranslation.x, 1.60503471f);

    h.ReleaseFinger();
    h.RunFor(2.f);
    EXPECT_NEAR(Lane(), 2.f, 1e-4f);
    EXPECT_EQ(lane->localPosition().y, 0.f);
    EXPECT_EQ(lane->localPosition().z, 0.f) << "the lane child only moves sideways";
    EXPECT_NEAR(Ahead(), FORWARD_SPEED * (3 + 120) / 60.f, 1e-3f);
    EXPECT_NEAR(Roll(), 0.f, 0.01f) << "upright again without a drag";
}

TEST(PlayerMovementCasesTest, TheLaneNeverLeavesTheTrack) {
    struct Case {
        float start;       // lane x
        float pixels;      // drag per frame
        float nearestEnd;  // where it settles
    };
    // 150 pixels a frame requests 5 units each frame: the pending offset outgrows the
    // track, and only the second clamp holds the root.
    const Case cases[] = {{4.9f, 60, 5}, {-4.9f, -60, -5}, {0, 150, 5}, {0, -150, -5}};
    for (const Case& c : cases) {
        SCOPED_TRACE("from " + std::to_string(c.start) + ", " + std::to_string(c.pixels) + " px per frame");
        Character ch;
        ch.lane->SetLocalPosition({c.start, 0, 0});
        ch.Raise(GameEventType::GameStart);
        ch.Press();
        ch.Swipe(c.pixels, 60, [&](int frame) { ASSERT_LE(Mathf::Abs(ch.Lane()), 5.f) << "frame " << frame; });
        EXPECT_NEAR(ch.Lane(), c.nearestEnd, 1e-3f);
    }
}

TEST(PlayerMovementCasesTest, AFrameOfAtLeastOneOverTheDampeningAppliesEverythingPending) {
    Character ch(0.2f);  // k = clamp01(6.25 x 0.2) = 1
    ch.Raise(GameEventType::GameStart);
    ch.Press();
    ch.Swipe(10, 1);
    EXPECT_EQ(ch.Lane(), 4.f);  // 10 px x 2 x 0.2 s
    EXPECT_EQ(ch.movement->remainingTranslation.x, 0.f);
}

TEST(PlayerMovementCasesTest, TheRollFollowsTheDragWithinItsLimitAndComesBack) {
    struct Case {
        float pixels;  // per frame, for half a second
        float goal;    // the roll it approaches
    };
    const Case cases[] = {{45, -30}, {-45, 30}, {10, -10}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.pixels) + " px per frame");
        Character ch;
        ch.Raise(GameEventType::GameStart);
        ch.Press();
        ch.Swipe(c.pixels, 30, [&](int frame) {
            ASSERT_LE(Mathf::Abs(ch.Roll()), Mathf::Abs(c.goal) + 1e-3f) << "no overshoot, frame " << frame;
        });
        EXPECT_NEAR(ch.Roll(), c.goal, 0.1f * Mathf::Abs(c.goal));
        EXPECT_GT(ch.Roll() * c.goal, 0.f);
        ch.h.ReleaseFinger();
        ch.h.RunFor(1.f);  // four smoothing times: (1 + 8) e^-8 of the roll is left
        EXPECT_NEAR(ch.Roll(), 0.f, 0.15f);
    }
}

TEST_F(PlayerMovementTest, AModelRolledTo350DegreesComesBackByWayOf360) {
    body->SetLocalEulerAngles({0, 0, 350});
    Raise(GameEventType::GameStart);
    float last = Roll();
    EXPECT_NEAR(last, -10.f, 1e-3f);
    for (int frame = 0; frame < 60; ++frame) {
        h.Step();
        ASSERT_GE(Roll(), last) << "frame " << frame;
        ASSERT_LE(Roll(), 0.f) << "frame " << frame;
        last = Roll();
    }
    EXPECT_NEAR(last, 0.f, 0.05f);
}

TEST_F(PlayerMovementTest, TheSpeedFollowsTheMinigameAndTheFinish) {
    enum class Step { Enter, Exit, Band5, LeaveBand, Finish };
    struct Case {
        const char* name;
        std::initializer_list<Step> steps;
        float speed;
    };
    const Case cases[] = {
        {"minigame halves the speed", {Step::Enter}, 5},
        {"and its end restores it", {Step::Enter, Step::Exit}, 10},
        {"a band inside the minigame", {Step::Band5, Step::Enter}, 10},
        {"leaving any band restores all of it", {Step::Enter, Step::Band5, Step::LeaveBand}, 10},
        {"finish line", {Step::Enter, Step::Finish}, 11.2f},
    };
    EXPECT_EQ(movement->currentSpeed, FORWARD_SPEED) << "from the first frame";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        movement->ResetSpeed();
        for (Step step : c.steps) {
            switch (step) {
                case Step::Enter: Raise(GameEventType::MinigameEnter); break;
                case Step::Exit: Raise(GameEventType::MinigameExit); break;
                case Step::Band5: movement->currentSpeed += 5; break;  // as the contact sensor does
                case Step::LeaveBand: movement->ResetSpeed(); break;
                case Step::Finish: Raise(GameEventType::ReachedFinish); break;
            }
        }
        EXPECT_FLOAT_EQ(movement->currentSpeed, c.speed);
    }
    // The run uses it: one frame at the finish speed.
    Raise(GameEventType::GameStart);
    h.Step();
    EXPECT_FLOAT_EQ(Ahead(), 11.2f / 60.f);
}

TEST_F(PlayerMovementTest, ItRunsOnlyFromTheFirstGameStartToTheFirstGameEnd) {
    Press();
    Swipe(20, 10);
    EXPECT_EQ(Ahead(), 0.f) << "waits for the start";
    EXPECT_EQ(Lane(), 0.f);
    EXPECT_EQ(movement->remainingTranslation.x, 0.f) << "drags before the start are not kept";

    Raise(GameEventType::GameStart);
    Swipe(20, 1);
    EXPECT_EQ(Ahead(), FORWARD_SPEED / 60.f);
    EXPECT_GT(Lane(), 0.f);

    Raise(GameEventType::GameEnd);
    const float run = Ahead(), lanePosition = Lane();
    Swipe(20, 5);
    Raise(GameEventType::GameStart);  // the stream is over for this scene
    h.Step(5);
    EXPECT_EQ(Ahead(), run);
    EXPECT_EQ(Lane(), lanePosition);
}

TEST(PlayerMovementCasesTest, ABounceOrAStopSkipsTheWholeStepAndDropsItsDrag) {
    for (bool bounce : {true, false}) {
        SCOPED_TRACE(bounce ? "obstacle bounce" : "StopMove");
        Character ch;
        ch.Raise(GameEventType::GameStart);
        ch.Press();
        ch.Swipe(30, 1);
        const float run = ch.Ahead(), lanePosition = ch.Lane(), roll = ch.Roll();
        const float pending = ch.movement->remainingTranslation.x;

        if (bounce) {
            ch.movement->isObstacleHit = true;
        } else {
            ch.movement->StopMove();
        }
        ch.Swipe(30, 10);
        EXPECT_EQ(ch.Ahead(), run);
        EXPECT_EQ(ch.Lane(), lanePosition);
        EXPECT_EQ(ch.Roll(), roll);
        EXPECT_EQ(ch.movement->remainingTranslation.x, pending) << "the pending offset waits";

        if (bounce) {
            ch.movement->isObstacleHit = false;
        } else {
            ch.movement->StartMove();
        }
        ch.h.Step();  // the finger holds still: only the old pending offset glides
        EXPECT_FLOAT_EQ(ch.Lane(), lanePosition + pending * 0.104166672f);
        EXPECT_FLOAT_EQ(ch.Ahead(), run + FORWARD_SPEED / 60.f);
    }
}

}  // namespace
}  // namespace playertest
