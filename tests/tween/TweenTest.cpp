/*
 * Drives tweens through an engine frame by frame and checks where the target ends up, which
 * callbacks ran and whether the handle is still active. A test makes a Transform, starts a tween
 * on it and ticks a chosen number of frames, so the frame counts follow from the durations: at
 * 1/64 s a frame, 0.25 s is 16 frames and 1 s is 64. Handles are plain values that can outlive
 * their tween, and several tests use them after the end on purpose. Callbacks capture test locals
 * by reference, so the engine must not tick a live tween once those locals are gone.
 */
#include "tween/Tween.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/loop/Engine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"
#include "tween/TransformTweens.h"
#include "tween/TweenManager.h"
#include "tween/ValueTweens.h"

using engine::Color;
using engine::Transform;
using engine::Vector3;

namespace tween_test {

// 1/64 s is exact in binary, so frame counts land exactly on durations.
constexpr float kDt = 1.f / 64.f;

class TweenTest : public ::testing::Test {
protected:
    // The object belongs to the engine, so the reference is good only until that object is
    // destroyed or the test ends.
    Transform& Make(const char* name, Vector3 position = {}) {
        Transform& t = engine.CreateObject(name).transform();
        t.SetPosition(position);
        return t;
    }
    void Run(int frames, float dt = kDt) {
        for (int i = 0; i < frames; ++i) engine.Tick(dt);
    }

    // gtest builds a new fixture for each test, so objects, tweens and a changed time scale do not
    // carry over through this engine.
    engine::Engine engine;
};

// Counts callback runs for one tween. The callbacks hold a raw pointer to this struct, so it must
// stay in place and outlive the last frame in which the tween can call them.
struct Counters {
    int update = 0, step = 0, complete = 0, kill = 0;
    void Attach(tween::Tween t) {
        t.OnUpdate([this] { ++update; })
            .OnStepComplete([this] { ++step; })
            .OnComplete([this] { ++complete; })
            .OnKill([this] { ++kill; });
    }
};

// Compares representations, not values: 0 and -0 differ here, and an end value that is off by one
// rounding step fails.
bool SameBits(Vector3 a, Vector3 b) { return std::memcmp(&a, &b, sizeof a) == 0; }

TEST_F(TweenTest, CompleteLandsOnEndAndRunsOnCompleteOnce) {
    Transform& t = Make("a");
    const Vector3 end(3.1f, -0.7f, 2.9f);
    tween::Tween tw = tween::DOMove(t, end, 1.f);
    Counters c;
    c.Attach(tw);
    Run(10);
    // Guards the test itself: after 10 of 64 frames the target must still be short of the end, or
    // Complete would have nothing to prove.
    ASSERT_NE(t.position(), end);

    tw.Complete();
    EXPECT_TRUE(SameBits(t.position(), end));
    EXPECT_EQ(c.complete, 1);
    EXPECT_EQ(c.kill, 1);
    EXPECT_FALSE(tw.IsActive());

    // The handle is already inactive, so neither call may run the callbacks again. The 80 frames
    // go past the full 64 of the original duration, which would expose a tween that was still
    // being advanced.
    tw.Complete();
    tw.Kill(true);
    Run(80);
    EXPECT_EQ(c.complete, 1);
    EXPECT_TRUE(SameBits(t.position(), end));
}

TEST_F(TweenTest, KillStaysWhereItIsAndRunsNoCompletion) {
    Transform& t = Make("a");
    tween::Tween tw = tween::DOMove(t, {4.f, 0.f, 0.f}, 1.f);
    Counters c;
    c.Attach(tw);
    Run(10);
    // Taken before Kill, because Kill without an argument must leave the target at the value of
    // the last frame, neither at the start nor at the end.
    const Vector3 stopped = t.position();
    const int updates = c.update;

    tw.Kill();
    // 54 frames were left when the tween was killed, so 80 would have carried it to its end had it
    // survived.
    Run(80);
    EXPECT_TRUE(SameBits(t.position(), stopped));
    EXPECT_EQ(c.complete, 0);
    EXPECT_EQ(c.update, updates);
    EXPECT_EQ(c.kill, 1);
    EXPECT_FALSE(tw.IsActive());
}

TEST_F(TweenTest, KillTrueCompletes) {
    Transform& t = Make("a");
    int completed = 0;
    // A single number scales all three axes alike, hence the end of (2, 2, 2) below.
    tween::Tween tw = tween::DOScale(t, 2.f, 1.f).OnComplete([&] { ++completed; });
    Run(3);
    tw.Kill(true);
    EXPECT_EQ(t.localScale(), Vector3(2.f, 2.f, 2.f));
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(tw.IsActive());
}

TEST_F(TweenTest, NaturalEndRunsOnCompleteOnceAtTheEndValue) {
    Transform& t = Make("a");
    Counters c;
    tween::Tween tw = tween::DOMove(t, {1.f, 2.f, 3.f}, 0.5f);
    c.Attach(tw);
    // 0.5 s is 32 frames. After 31 the tween must still be running, and the next one must end it,
    // which pins the end to the exact frame.
    Run(31);
    EXPECT_TRUE(tw.IsActive());
    EXPECT_EQ(c.complete, 0);
    Run(1);
    EXPECT_FALSE(tw.IsActive());
    EXPECT_EQ(t.position(), Vector3(1.f, 2.f, 3.f));
    // The final frame counts as an update too, and a tween without SetLoops still reports one
    // finished step.
    EXPECT_EQ(c.update, 32);
    EXPECT_EQ(c.step, 1);
    EXPECT_EQ(c.complete, 1);
    EXPECT_EQ(c.kill, 1);
}

TEST_F(TweenTest, StaleHandleDoesNotTouchTheTweenThatReusedItsSlot) {
    Transform& t = Make("a");
    tween::Tween first = tween::DOMove(t, {1.f, 0.f, 0.f}, 0.25f);
    Run(17);  // finished and recycled
    ASSERT_FALSE(first.IsActive());
    tween::Tween second = tween::DOMove(t, {0.f, 0.f, 0.f}, 0.25f);
    // Without the same index the rest would prove nothing: the stale handle has to point at a slot
    // that is in use again, so that only something beyond the index can tell the two tweens apart.
    ASSERT_EQ(second.index(), first.index());  // the slot came back

    first.Kill();
    first.Complete();
    // Had these settings reached the second tween, it would still be waiting or looping after the
    // 16 frames below.
    first.SetDelay(5.f).SetLoops(3);
    EXPECT_TRUE(second.IsActive());
    Run(16);
    EXPECT_FALSE(second.IsActive());
    EXPECT_EQ(t.position(), Vector3(0.f, 0.f, 0.f));

    tween::Tween none;
    EXPECT_FALSE(none.IsActive());
    none.Kill(true);  // harmless
}

TEST_F(TweenTest, CompleteInsideOnCompleteAndRestartFromTheCallbackIsSafe) {
    // The game's pattern: "complete the previous punch, then start a new one in the
    // same field", while the previous punch's callback also touches the field.
    Transform& t = Make("a");
    // Starts out empty, so the Complete in the first call of punch has no tween to act on.
    tween::Tween field;
    int completions = 0;
    auto punch = [&] {
        field.Complete();
        field = tween::DOPunchScale(t, {0.2f, 0.2f, 0.2f}, 0.25f, 1, 1.f).OnComplete([&] {
            ++completions;
            field.Complete();  // re-entrant: ignored
            t.SetLocalScale(Vector3::one());
        });
    };
    punch();
    Run(5);
    // Five of 16 frames have passed, so this call completes the first punch early. Its callback
    // runs while the field still holds the old handle, and only then is the new tween assigned;
    // one completion is therefore counted before the second punch has played a frame.
    punch();
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(t.localScale(), Vector3::one());
    EXPECT_TRUE(field.IsActive());
    Run(40);
    EXPECT_EQ(completions, 2);
}

TEST_F(TweenTest, SpeedBasedDurations) {
    enum class Kind { Position, Colour, Float };
    struct Case {
        Kind kind;
        float speed;
        float expected;
    };
    // Position: distance / speed (distance 5 here); colour and float: 1 / speed.
    const Case cases[] = {{Kind::Position, 10.f, 0.5f}, {Kind::Colour, 8.f, 0.125f}, {Kind::Float, 4.f, 0.25f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        // A new target for each case, so the position starts at zero and the distance to (3, 4, 0)
        // is 5.
        Transform& t = Make("a");
        Color color = Color::white();
        float value = 0.f;
        tween::Tween tw;
        switch (c.kind) {
            // The third argument is passed as a duration and turns into a speed only through
            // SetSpeedBased below.
            case Kind::Position: tw = tween::DOMove(t, {3.f, 4.f, 0.f}, c.speed); break;
            case Kind::Colour:
                tw = tween::DOColor(
                    t, [&] { return color; }, [&](Color v) { color = v; }, Color(1.f, 0.f, 0.f, 0.5f), c.speed);
                break;
            case Kind::Float: tw = tween::DOValue(t, 0.f, 100.f, c.speed, [&](float v) { value = v; }); break;
        }
        tw.SetSpeedBased().SetEase(tween::Ease::Linear);
        const int frames = static_cast<int>(c.expected / kDt);
        // The duration is checked after one frame, when the tween has started. The frames then add
        // up to the expected length: for position 0.5 s is 32 frames, run as 1 + 30 with the tween
        // still active, and 1 more to end it. Ending inside the pass also matters because the
        // lambdas refer to this pass's color and value.
        Run(1);
        EXPECT_FLOAT_EQ(tw.Duration(), c.expected);
        Run(frames - 2);
        EXPECT_TRUE(tw.IsActive());
        Run(1);
        EXPECT_FALSE(tw.IsActive());
        // For colour and float the Transform is only the tween's target and must not move.
        EXPECT_EQ(t.position(), c.kind == Kind::Position ? Vector3(3.f, 4.f, 0.f) : Vector3());
        EXPECT_EQ(color, c.kind == Kind::Colour ? Color(1.f, 0.f, 0.f, 0.5f) : Color::white());
        EXPECT_EQ(value, c.kind == Kind::Float ? 100.f : 0.f);
    }
}

TEST_F(TweenTest, DelayHoldsAndStartValueIsReadAfterIt) {
    Transform& t = Make("a");
    bool started = false;
    tween::Tween tw = tween::DOMoveX(t, 5.f, 0.5f).SetDelay(0.25f).SetEase(tween::Ease::Linear).OnStart([&] {
        started = true;
    });
    Run(8);
    EXPECT_EQ(t.position().x, 0.f);
    t.SetPosition({1.f, 0.f, 0.f});  // moved by someone else during the delay
    // Frame 15 of a 16-frame delay, the last one on which OnStart may not have run.
    Run(7);
    EXPECT_FALSE(started);
    EXPECT_EQ(t.position().x, 1.f);
    Run(1 + 16);  // delay over, then half the duration
    EXPECT_TRUE(started);
    // The start is read when the delay ends, so the path runs from 1 to 5 and its middle is 1 + 4
    // * 0.5 = 3. A start read at creation would give 2.5.
    EXPECT_FLOAT_EQ(t.position().x, 3.f);  // halfway from 1, not from 0
    Run(16);
    EXPECT_FALSE(tw.IsActive());
    EXPECT_EQ(t.position().x, 5.f);
}

TEST_F(TweenTest, CompleteDuringDelayReadsTheStartThenEnds) {
    Transform& t = Make("a", {2.f, 0.f, 0.f});
    tween::Tween tw = tween::DOMoveX(t, 1.f, 0.5f).SetRelative().SetDelay(10.f);
    Run(3);
    // Only 3 of the 640 delay frames have passed, so no start value has been needed yet. Complete
    // must read it first, since a relative end depends on it: 2 + 1 = 3.
    tw.Complete();
    EXPECT_EQ(t.position().x, 3.f);
}

TEST_F(TweenTest, LoopsEndWhereTheirTypeSays) {
    struct Case {
        int loops;
        tween::LoopType type;
        float endX;
    };
    // From x = 0 to 2: Yoyo ends back on the start after an even number of loops and on the end
    // after an odd one, Restart ends on the end, and Incremental adds 2 per loop, so three loops
    // give 6.
    const Case cases[] = {
        {2, tween::LoopType::Yoyo, 0.f},        {3, tween::LoopType::Yoyo, 2.f},
        {2, tween::LoopType::Restart, 2.f},     {3, tween::LoopType::Incremental, 6.f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "loops " << c.loops << " type " << static_cast<int>(c.type));
        // Both ways of ending must agree on the final position. Complete is called 3 frames into
        // the first 16-frame loop, so it has to work out where the remaining loops would have led.
        for (bool complete : {false, true}) {
            Transform& t = Make("a");
            Counters counters;
            tween::Tween tw = tween::DOMoveX(t, 2.f, 0.25f).SetLoops(c.loops, c.type);
            counters.Attach(tw);
            if (complete) {
                Run(3);
                tw.Complete();
            } else {
                Run(16 * c.loops);
            }
            EXPECT_FALSE(tw.IsActive());
            EXPECT_EQ(t.position().x, c.endX);
            EXPECT_EQ(counters.complete, 1);
            // Steps are compared only when every loop was played; how many Complete reports is
            // left open here.
            if (!complete) {
                EXPECT_EQ(counters.step, c.loops);
            }
        }
    }
}

TEST_F(TweenTest, YoyoComesBackThroughTheSamePoints) {
    Transform& t = Make("a");
    tween::DOMoveX(t, 4.f, 0.25f).SetLoops(-1, tween::LoopType::Yoyo).SetEase(tween::Ease::InQuad);
    Run(4);
    const float out = t.position().x;  // a quarter into the first loop
    // 28 frames in total is 12 into the second loop, 4 before it ends. The way back retraces the
    // eased curve: InQuad gives 4 * 0.25 * 0.25 = 0.25 at both points. Easing the return afresh
    // from 4 to 0 would give 1.75 instead.
    Run(24);                           // a quarter before the end of the second loop
    EXPECT_FLOAT_EQ(t.position().x, out);
    // 100 loops is an even number, so the tween is back at the same phase.
    Run(100 * 16);
    EXPECT_NEAR(t.position().x, out, 1e-4f);  // still swinging
}

TEST_F(TweenTest, PunchEndsBitwiseOnItsStartAfterSwingingBothWays) {
    Transform& t = Make("a");
    const Vector3 start(1.1f, 0.7f, 1.3f);
    // 8 swings per second over 0.625 s: 5 legs of 8 frames each, linear so the frames
    // land on the turning points. Each turn is smaller; back swings scaled by 0.5.
    const float turns[] = {0.25f, -0.5f * 0.1875f, 0.125f, -0.5f * 0.0625f, 0.f};
    for (bool complete : {false, true}) {
        SCOPED_TRACE(complete ? "completed midway" : "played out");
        t.SetLocalScale(start);
        tween::Tween tw = tween::DOPunchScale(t, {0.25f, 0.f, 0.5f}, 0.625f, 8, 0.5f).SetEase(tween::Ease::Linear);
        // The turns shrink by a quarter of the punch each time: 0.25, 0.1875, 0.125, 0.0625, 0.
        // The second pass stops after two legs, 16 of 40 frames, where the scale is away from its
        // start and Complete has to bring it back exactly.
        for (int leg = 0; leg < 5 && tw.IsActive(); ++leg) {
            Run(8);
            if (complete && leg == 1) {
                tw.Complete();
                break;
            }
            EXPECT_NEAR(t.localScale().x, start.x + turns[leg], 1e-5f) << "turn " << leg;
            // The punch is 0.5 on z and 0.25 on x, so z swings twice as far in step with x, while
            // y has no punch and must not change at all.
            EXPECT_NEAR(t.localScale().z, start.z + 2.f * turns[leg], 1e-5f) << "turn " << leg;
            EXPECT_EQ(t.localScale().y, start.y);
        }
        EXPECT_FALSE(tw.IsActive());
        EXPECT_TRUE(SameBits(t.localScale(), start));
    }
}

TEST_F(TweenTest, PunchWithoutElasticityNeverSwingsBack) {
    Transform& t = Make("a");
    tween::DOPunchPosition(t, {0.f, 1.f, 0.f}, 1.f, 10, 0.f).SetEase(tween::Ease::Linear);
    // Starting from 0, this records only dips below the start. It is sampled on each of the 64
    // frames because a swing back could fall between two coarser checks.
    float low = 0.f;
    for (int i = 0; i < 64; ++i) {
        Run(1);
        low = std::min(low, t.localPosition().y);
    }
    EXPECT_GE(low, 0.f);
    EXPECT_EQ(t.localPosition(), Vector3());
}

TEST_F(TweenTest, JumpArcPeaksAtJumpPowerAboveTheStraightLine) {
    Transform& t = Make("a", {0.f, 1.f, 0.f});
    tween::Tween tw = tween::DOJump(t, {4.f, 3.f, 0.f}, 2.f, 1, 1.f).SetEase(tween::Ease::Linear);
    Run(32);
    EXPECT_FLOAT_EQ(t.position().x, 2.f);
    EXPECT_FLOAT_EQ(t.position().y, 2.f + 2.f);  // line at y = 2, plus the arc
    Run(32);
    EXPECT_FALSE(tw.IsActive());
    EXPECT_EQ(t.position(), Vector3(4.f, 3.f, 0.f));

    // Start and end now have the same height, so y shows the arc alone. Two jumps in 64 frames
    // take 32 each: the first peaks at frame 16 and lands at frame 32.
    t.SetPosition({});
    tween::DOJump(t, {4.f, 0.f, 0.f}, 1.f, 2, 1.f).SetEase(tween::Ease::Linear);
    Run(16);
    EXPECT_FLOAT_EQ(t.position().y, 1.f);  // top of the first of two jumps
    Run(16);
    EXPECT_NEAR(t.position().y, 0.f, 1e-6f);  // touching down between them
}

TEST_F(TweenTest, OneAxisMoveLeavesTheOtherAxesToOthers) {
    Transform& parent = Make("parent", {10.f, 10.f, 10.f});
    Transform& t = Make("a");
    t.SetParent(&parent, false);
    t.SetLocalPosition({1.f, 2.f, 3.f});
    tween::Tween world = tween::DOMoveX(t, 0.f, 0.5f);
    Run(8);
    // Writes back the current x and changes only y and z. A tween that stored the whole start
    // position would undo this on its next frame.
    t.SetLocalPosition({t.localPosition().x, 7.f, 8.f});  // someone else moves y and z
    Run(24);
    EXPECT_FALSE(world.IsActive());
    EXPECT_EQ(t.position().x, 0.f);
    EXPECT_EQ(t.localPosition().y, 7.f);
    EXPECT_EQ(t.localPosition().z, 8.f);

    tween::DOLocalMoveY(t, 0.75f, 0.25f).SetRelative();
    Run(16);
    // World x = 0 under a parent at 10 is local x = -10, and the relative move adds 0.75 to the y
    // of 7 set above.
    EXPECT_EQ(t.localPosition(), Vector3(-10.f, 7.75f, 8.f));
}

TEST_F(TweenTest, RelativeEndIsAnOffsetFromTheStart) {
    Transform& t = Make("a", {10.f, 0.f, 0.f});
    tween::DOMove(t, {1.f, 2.f, 3.f}, 0.25f).SetRelative();
    Run(16);
    EXPECT_EQ(t.position(), Vector3(11.f, 2.f, 3.f));

    // If the relative setting carried over from the previous tween, this one would end on (11, 2,
    // 2).
    tween::DOMove(t, {0.f, 0.f, -1.f}, 0.25f);  // absolute again by default
    Run(16);
    EXPECT_EQ(t.position(), Vector3(0.f, 0.f, -1.f));
}

TEST_F(TweenTest, RotationTakesTheShortWayUnlessAskedOtherwise) {
    Transform& t = Make("a");
    // Fast: 0 -> 270 about y turns -90; halfway is -45 (315).
    tween::DOLocalRotate(t, {0.f, 270.f, 0.f}, 1.f).SetEase(tween::Ease::Linear);
    Run(32);
    EXPECT_NEAR(t.localEulerAngles().y, 315.f, 1e-3f);
    Run(32);
    EXPECT_NEAR(t.localEulerAngles().y, 270.f, 1e-3f);

    // A full relative turn: halfway it faces the other way, and it ends where it began.
    t.SetLocalEulerAngles({});
    // The short way to a full turn is no turn at all, so this mode is what makes the object pass
    // through 180.
    tween::DOLocalRotate(t, {0.f, 360.f, 0.f}, 1.f, tween::RotateMode::FastBeyond360)
        .SetRelative()
        .SetEase(tween::Ease::Linear);
    Run(32);
    EXPECT_NEAR(t.localEulerAngles().y, 180.f, 1e-3f);
    Run(32);
    // Compares rotations rather than the y angle, because a rotation just short of identity may
    // read as nearly 360 instead of 0.
    EXPECT_NEAR(engine::Quaternion::Angle(t.localRotation(), engine::Quaternion::identity()), 0.f, 1e-2f);
}

TEST_F(TweenTest, DestroyedTargetEndsSilently) {
    Transform& t = Make("a");
    Counters c;
    tween::Tween tw = tween::DOMove(t, {5.f, 0.f, 0.f}, 1.f);
    c.Attach(tw);
    float value = 0.f;
    int valueCalls = 0;
    tween::Tween valueTween = tween::DOValue(t.gameObject(), 0.f, 1.f, 1.f, [&](float v) {
        value = v;
        ++valueCalls;
    });
    Run(4);
    engine.Destroy(t.gameObject());
    Run(1);  // the destruction happens at the end of this frame
    // Counted after the frame in which the target goes away, as the tweens may still have advanced
    // during it. From here on both counts must stand still.
    const int updates = c.update;
    const int values = valueCalls;
    Run(100);
    EXPECT_FALSE(tw.IsActive());
    EXPECT_FALSE(valueTween.IsActive());
    EXPECT_EQ(c.update, updates);
    EXPECT_EQ(valueCalls, values);
    // Losing the target is neither a completion nor a kill, so not even OnKill runs.
    EXPECT_EQ(c.complete + c.kill + c.step, 0);
    tw.Complete();  // on a dead target: nothing
    EXPECT_EQ(c.complete, 0);
}

// A completion's owner is held weakly: one destroyed before the end (not the target, so
// the tween itself runs on) is skipped, at the natural end and by Complete alike.
struct Owner final : engine::Component {
    int completions = 0;
};

TEST_F(TweenTest, ACompletionWhoseOwnerIsGoneIsSkipped) {
    Transform& t = Make("target");
    Owner& kept = engine.CreateObject("kept").AddComponent<Owner>();
    Owner& doomed = engine.CreateObject("doomed").AddComponent<Owner>();
    // A plain function pointer that captures nothing: the owner is passed to OnComplete
    // separately, which lets the tween check that it still exists before the call.
    void (*count)(Owner&) = [](Owner& owner) { ++owner.completions; };
    tween::DOMoveX(t, 1.f, 0.25f).OnComplete(count, kept);
    tween::Tween ends = tween::DOMoveY(t, 1.f, 0.25f).OnComplete(count, doomed);
    tween::Tween completed = tween::DOMoveZ(t, 1.f, 1.f).OnComplete(count, doomed);
    Run(4);
    engine.Destroy(doomed.gameObject());
    Run(1);  // the destruction happens at the end of this frame
    // Frame 5 of 64, so this tween ends through Complete, while the two 16-frame tweens end by
    // themselves during the run below.
    completed.Complete();
    Run(16);
    // The count in doomed went away with it and cannot be read, so the test relies on kept being
    // called and on all three axes arriving.
    EXPECT_EQ(kept.completions, 1);
    EXPECT_FALSE(ends.IsActive());
    EXPECT_EQ(t.position(), Vector3(1.f, 1.f, 1.f)) << "the tweens ran to their end without their owner";
}

TEST_F(TweenTest, KillByTargetAndById) {
    Transform& a = Make("a");
    Transform& b = Make("b");
    int completed = 0;
    tween::Tween a1 = tween::DOMove(a, {1.f, 0.f, 0.f}, 1.f);
    tween::Tween a2 = tween::DOScale(a, 2.f, 1.f).OnComplete([&] { ++completed; });
    tween::Tween b1 = tween::DOMove(b, {1.f, 0.f, 0.f}, 1.f).SetId("walk");
    tween::Tween b2 = tween::DOScale(b, 2.f, 1.f).SetId(7);
    EXPECT_TRUE(tween::IsTweening(a));
    EXPECT_EQ(a1.target(), &a);

    // No frame has run yet, so completing has to take both tweens from their beginning straight to
    // the end. The result is the number of tweens killed.
    EXPECT_EQ(tween::Kill(a, true), 2);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(a.position(), Vector3(1.f, 0.f, 0.f));
    EXPECT_FALSE(a1.IsActive() || a2.IsActive());
    EXPECT_FALSE(tween::IsTweening(a));

    // Ids may be strings or integers; only the tween tagged with this string goes, which leaves
    // the one with id 7 for KillAll.
    EXPECT_EQ(tween::KillById("walk"), 1);
    EXPECT_FALSE(b1.IsActive());
    EXPECT_TRUE(b2.IsActive());
    EXPECT_EQ(tween::KillAll(), 1);
    EXPECT_FALSE(b2.IsActive());
}

TEST_F(TweenTest, AutoKillOffKeepsTheFinishedTweenForRestart) {
    Transform& t = Make("a");
    tween::Tween tw = tween::DOMoveX(t, 1.f, 0.25f).SetAutoKill(false).SetEase(tween::Ease::Linear);
    Run(16);
    EXPECT_TRUE(tw.IsComplete());
    EXPECT_EQ(t.position().x, 1.f);
    // The start value comes back at once, without waiting for a frame, and the same handle plays
    // the tween again.
    tw.Restart();
    EXPECT_EQ(t.position().x, 0.f);
    Run(8);
    EXPECT_FLOAT_EQ(t.position().x, 0.5f);
    tw.Pause();
    // Half of the 16 frames are done. The paused frames must not count, so the 8 after Play are
    // exactly what is missing.
    Run(8);
    EXPECT_FLOAT_EQ(t.position().x, 0.5f);
    tw.Play();
    Run(8);
    EXPECT_TRUE(tw.IsComplete());
    tw.Kill();
    EXPECT_FALSE(tw.IsActive());
}

TEST_F(TweenTest, UnscaledTweensIgnoreTimeScale) {
    Transform& a = Make("a");
    Transform& b = Make("b");
    tween::DOMoveX(a, 1.f, 0.25f);
    tween::DOMoveX(b, 1.f, 0.25f).SetUpdate(true);
    engine.time().timeScale = 0.f;
    Run(16);
    EXPECT_EQ(a.position().x, 0.f);
    EXPECT_EQ(b.position().x, 1.f);
}

// Reads its own position in Update and LateUpdate.
class PositionProbe : public engine::Component {
public:
    // One entry per frame in each list, so equal indexes belong to the same frame.
    std::vector<float> inUpdate, inLateUpdate;
    void Update() override { inUpdate.push_back(transform().position().x); }
    void LateUpdate() override { inLateUpdate.push_back(transform().position().x); }
};

TEST_F(TweenTest, TweensAdvanceAfterUpdateAndBeforeLateUpdate) {
    Transform& t = Make("a");
    auto& probe = t.gameObject().AddComponent<PositionProbe>();
    tween::DOMoveX(t, 1.f, 0.5f).SetEase(tween::Ease::Linear);
    const float dt = 1.f / 60.f;
    Run(1, dt);
    ASSERT_EQ(probe.inUpdate.size(), 1u);
    EXPECT_EQ(probe.inUpdate[0], 0.f);
    EXPECT_FLOAT_EQ(probe.inLateUpdate[0], 1.f / 30.f);  // one frame of 1/60 s into 0.5 s
    Run(1, dt);
    // Update still sees what the previous frame's tween step wrote, while LateUpdate sees the step
    // of its own frame.
    EXPECT_FLOAT_EQ(probe.inUpdate[1], 1.f / 30.f);
    EXPECT_FLOAT_EQ(probe.inLateUpdate[1], 2.f / 30.f);
    // 31 frames in all, one more than 0.5 s needs, because 1/60 is not exact in binary and 30 of
    // them may add up to slightly less.
    Run(29, dt);
    EXPECT_NEAR(probe.inLateUpdate.back(), 1.f, 1e-5f);
}

TEST_F(TweenTest, TweensMadeInACallbackStartNextFrame) {
    Transform& t = Make("a");
    tween::Tween second;
    tween::DOMoveX(t, 1.f, 0.25f).OnComplete([&] {
        second = tween::DOMoveX(t, 2.f, 0.25f).SetEase(tween::Ease::Linear);
    });
    Run(16);
    // Frame 16 ends the first tween and creates the second. Had the new one also advanced in that
    // frame, x would already be past 1.
    EXPECT_EQ(t.position().x, 1.f);
    ASSERT_TRUE(second.IsActive());
    Run(8);
    EXPECT_FLOAT_EQ(t.position().x, 1.5f);
}

}  // namespace tween_test
