/*
 * Checks how followers travel along a path and which triggers they fire, by driving a real engine
 * and comparing results with values worked out by hand or sampled from the path. The fixture
 * supplies a closed square path and a journal that named triggers append to, while each test adds
 * followers and moves them by direct calls or by engine ticks. Positions appear as a percent of
 * the lap (0 to 1) and as a distance in units, and with the square's length of 4 a quarter lap is
 * 1 unit. Followers made for one case stay in the engine unless destroyed, so a looping test has
 * to still them or clear what they could set off.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <new>
#include <string>
#include <vector>

#include "engine/loop/Engine.h"
#include "engine/scene/Transform.h"
#include "spline/SplineFollower.h"
#include "spline/SplinePath.h"
#include "support/AllocationCounter.h"

namespace spline {
namespace {

using engine::Vector3;

constexpr float kDt = 1.0f / 64.0f;  // exact in binary, so percents in the tables are exact

// Shared set-up: one engine, one path and one journal per test. The trigger listeners made by Add
// capture this fixture, so they write to the journal of the test that is running.
class SplineFollowerTest : public ::testing::Test {
protected:
    // The members are initialised before this body runs, so the path component already exists
    // here. With linear sides of equal length, percent 0.25 is exactly the corner (1, 0, 0) and
    // 0.5 is (1, 0, 1).
    SplineFollowerTest() {
        // A closed square of side 1: length 4, a quarter of the lap per side.
        path.SetPoints({{0, 0, 0}, {1, 0, 0}, {1, 0, 1}, {0, 0, 1}});
        path.SetType(SplineType::Linear);
        path.SetClosed(true);
    }
    // The spline is set before the percent, so that the placing is made on this path. With the
    // default speed of 0 the follower stays put on a tick, and a test then moves it by hand.
    SplineFollower& MakeFollower(double percent, float speed = 0.f) {
        SplineFollower& f = engine.CreateObject("follower").AddComponent<SplineFollower>();
        f.SetSpline(&path);
        f.SetPercent(percent);
        f.followSpeed = speed;
        return f;
    }
    // A trigger that writes its name into the journal.
    std::shared_ptr<SplineTrigger> Add(int group, const char* name, double position, TriggerType type) {
        return path.triggerGroup(group).AddTrigger(position, type, name,
                                                   [this, name](SplineFollower&) { journal.push_back(name); });
    }
    // Runs whole frames of equal length; at the default step, 64 of them make exactly one second.
    void Tick(int frames, float dt = kDt) {
        for (int i = 0; i < frames; ++i) engine.Tick(dt);
    }

    // Must stay declared above the path: members are initialised in declaration order, and the
    // path's initialiser creates its object through the engine.
    engine::Engine engine;
    SplinePath& path = engine.CreateObject("path").AddComponent<SplinePath>();
    // Names of fired triggers in firing order, so comparing it with a list checks order and
    // repeats as well as presence.
    std::vector<std::string> journal;
};

using Names = std::vector<std::string>;

// Table of hand-made moves. Z1 at 1.0 and Z0 at 0.0 are the same point of the closed path but lie
// in different groups, so the wrap row also shows that order along the path holds across groups.
// From 0.6875 a move of 0.625 reaches 1.3125: it passes C, Z1, Z0 and A, skips the backward B, and
// ends at 0.3125 with one end reached.
TEST_F(SplineFollowerTest, MovesFireTheTriggersCrossedInOrder) {
    Add(0, "A", 0.25, TriggerType::Forward);
    Add(0, "B", 0.5, TriggerType::Backward);
    Add(0, "C", 0.75, TriggerType::Double);
    Add(0, "Z1", 1.0, TriggerType::Double);
    Add(1, "Z0", 0.0, TriggerType::Forward);
    struct Case {
        const char* name;
        WrapMode mode;
        double start;
        // Several entries are separate Move calls, so a row can stop on a trigger and go on from
        // it; the trigger must fire once over both moves.
        std::vector<double> moves;  // in laps; the follower moves 4 units per lap
        Names fired;
        double end;
        // Totals over all the moves of a row. In default mode the second push against an end adds
        // nothing, which is why those rows expect 1 and not 2.
        int ends, begins;  // onEndReached / onBeginReached calls
    } cases[] = {
        {"inside a gap", WrapMode::Loop, 0.0625, {0.125}, {}, 0.1875, 0, 0},
        {"ends exactly on a trigger", WrapMode::Loop, 0.125, {0.125}, {"A"}, 0.25, 0, 0},
        {"starts exactly on a trigger", WrapMode::Loop, 0.25, {0.125}, {}, 0.375, 0, 0},
        {"two moves meeting at a trigger", WrapMode::Loop, 0.125, {0.125, 0.125}, {"A"}, 0.375, 0, 0},
        {"wrap fires 1.0 then 0.0", WrapMode::Loop, 0.6875, {0.625}, {"C", "Z1", "Z0", "A"}, 0.3125, 1, 0},
        {"ends on the seam, then moves on", WrapMode::Loop, 0.875, {0.125, 0.125}, {"Z1", "Z0"}, 0.125, 1, 0},
        {"starts on the seam", WrapMode::Loop, 0.0, {0.125}, {}, 0.125, 0, 0},
        {"more than a lap in one move", WrapMode::Loop, 0.125, {1.25}, {"A", "C", "Z1", "Z0", "A"}, 0.375, 1, 0},
        {"backward: only backward and double", WrapMode::Loop, 0.875, {-0.75}, {"C", "B"}, 0.125, 0, 0},
        {"backward through the seam", WrapMode::Loop, 0.125, {-0.25}, {"Z1"}, 0.875, 0, 1},
        {"backward onto the seam, then on", WrapMode::Loop, 0.125, {-0.125, -0.125}, {"Z1"}, 0.875, 0, 1},
        {"forward, then back over the same points", WrapMode::Loop, 0.125, {0.5, -0.5}, {"A", "B"}, 0.125, 0, 0},
        {"default mode stops at the end", WrapMode::Default, 0.875, {0.25, 0.25}, {"Z1"}, 1.0, 1, 0},
        {"default mode stops at the start", WrapMode::Default, 0.125, {-0.25, -0.25}, {}, 0.0, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SplineFollower& f = MakeFollower(0.0);
        f.wrapMode = c.mode;
        // The start is placed again after the mode is chosen, because placing depends on the mode:
        // a looping follower put at 1.0 reads back 0.0. The callbacks are attached only
        // afterwards, so they count the moves alone.
        f.SetPercent(c.start);
        int ends = 0, begins = 0;
        f.SetOnEndReached([&](SplineFollower&) { ++ends; });
        f.SetOnBeginReached([&](SplineFollower&) { ++begins; });
        journal.clear();
        // Move takes units, not percent: 0.125 of a lap becomes 0.5 units on this path of length
        // 4.
        for (double laps : c.moves) f.Move(laps * 4.0);
        EXPECT_EQ(journal, c.fired);
        EXPECT_DOUBLE_EQ(f.GetPercent(), c.end);
        EXPECT_EQ(ends, c.ends);
        EXPECT_EQ(begins, c.begins);
        ASSERT_LT(Vector3::Distance(f.transform().position(), path.EvaluatePosition(c.end)), 1e-5f);
    }
}

// Setting a percent, a distance or the spline puts the follower somewhere without travelling
// there, so triggers in between or at the target stay silent even though these accept both
// directions.
TEST_F(SplineFollowerTest, PlacingFiresNothing) {
    Add(0, "A", 0.25, TriggerType::Double);
    Add(0, "Z1", 1.0, TriggerType::Double);
    Add(0, "Z0", 0.0, TriggerType::Double);
    SplineFollower& f = MakeFollower(0.125);
    f.SetPercent(0.9375);
    // 4.5 units on a lap of 4 leave 0.5 units, and 0.5 / 4 is percent 0.125.
    f.SetDistance(4.5);  // past the end: wraps to an eighth of the lap
    EXPECT_DOUBLE_EQ(f.GetPercent(), 0.125);
    EXPECT_DOUBLE_EQ(f.GetDistance(), 0.5);
    f.SetPercent(1.0);
    EXPECT_DOUBLE_EQ(f.GetPercent(), 0.0);
    f.SetDistance(1.0);  // exactly on A
    f.SetSpline(&path);
    EXPECT_TRUE(journal.empty());
    // From 1.0 to 1.5 units and back. The start point of a move is not counted but its end point
    // is, so the two moves give a single A, from the return.
    f.Move(0.5);  // leaving a trigger does not fire it
    f.Move(-0.5);
    EXPECT_EQ(journal, (Names{"A"})) << "coming back onto it does";
}

// Runs each direction for one and a half laps, so the seam is passed at least once, and checks
// both the length of every step and the final distance.
TEST_F(SplineFollowerTest, ConstantWorldSpeedAlongUnevenPoints) {
    // Control points 0.3 to 6 units apart: a follower stepping the curve's parameter
    // would change speed twentyfold.
    path.SetPoints({{0, 0, 0}, {0.3f, 0, 0}, {4, 0, 1}, {5, 0, 6}, {1, 0, 7}, {-2, 0, 3}});
    path.SetType(SplineType::CatmullRom);
    const double length = path.length();
    for (float speed : {2.5f, -2.5f}) {
        SCOPED_TRACE(speed);
        SplineFollower& f = MakeFollower(0.3, speed);
        const double start = f.GetDistance();
        // A lap takes length / 2.5 seconds; one and a half of those divided by the frame time
        // gives the frame count, cut down to a whole number.
        const int frames = static_cast<int>(1.5 * length / 2.5 / (1.0 / 60.0));
        Vector3 last = f.transform().position();
        for (int i = 1; i <= frames; ++i) {
            engine.Tick(1.0f / 60.0f);
            Vector3 now = f.transform().position();
            // The distance between two frames is a straight chord, which is slightly shorter than
            // the arc on a bend, hence the allowance of one percent of a step.
            ASSERT_NEAR(Vector3::Distance(last, now), 2.5f / 60.0f, 2.5f / 60.0f * 0.01f) << "frame " << i;
            last = now;
            ASSERT_GE(f.GetPercent(), 0.0);
            ASSERT_LT(f.GetPercent(), 1.0);
        }
        // Uses the float frame time that Tick receives, widened to double. The double 1.0 / 60.0
        // differs from it by about five parts in a hundred million, which over some 30 units
        // already exceeds the 1e-9 allowed below.
        const double travelled = frames * static_cast<double>(speed) * static_cast<double>(1.0f / 60.0f);
        double expected = std::fmod(start + travelled, length);
        // fmod keeps the sign of its first argument, so a backward run that passed the start
        // leaves a negative remainder; one length brings it into the lap.
        if (expected < 0) expected += length;
        EXPECT_NEAR(f.GetDistance(), expected, 1e-9);
        f.follow = false;
    }
}

// What a listener does to its own follower takes effect at different times. A change of speed
// leaves the current move to finish and counts from the next frame, while stopping, placing or
// moving the follower drops the rest of the current move. Doubled speed shows the first kind:
// 0.625 after one frame, then 2 units or half a lap, to 1.125, which wraps to 0.125.
TEST_F(SplineFollowerTest, ListenerThatStopsOrRedirectsTheFollowerMidMove) {
    // One frame moves a quarter lap: from 0.375 over S (0.5) and After (0.5625) to 0.625.
    struct Case {
        const char* name;
        std::function<void(SplineFollower&)> action;
        double afterFirst;
        bool afterFired;
        double afterSecond;
    } cases[] = {
        {"stop", [](SplineFollower& f) { f.follow = false; }, 0.5, false, 0.5},
        {"speed to zero", [](SplineFollower& f) { f.followSpeed = 0.f; }, 0.625, true, 0.625},
        {"speed doubled", [](SplineFollower& f) { f.followSpeed *= 2.f; }, 0.625, true, 0.125},
        {"reversed", [](SplineFollower& f) { f.followSpeed = -f.followSpeed; }, 0.625, true, 0.375},
        {"placed back at the start", [](SplineFollower& f) { f.SetDistance(0.0); }, 0.0, false, 0.25},
        {"moved on by hand", [](SplineFollower& f) { f.Move(0.5); }, 0.625, false, 0.875},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Earlier triggers must go before the next case, because their listeners hold references
        // to locals of an iteration that has ended.
        path.triggerGroups().clear();
        // No percent is negative, so this value remains visible if the listener never ran.
        double seenPercent = -1.0;
        Vector3 seenPosition;
        path.triggerGroup(0).AddTrigger(0.5, TriggerType::Forward, "S", [&](SplineFollower& f) {
            seenPercent = f.GetPercent();
            seenPosition = f.transform().position();
            c.action(f);
        });
        Add(0, "After", 0.5625, TriggerType::Forward);
        journal.clear();
        SplineFollower& f = MakeFollower(0.375, 64.f);  // 1 unit per frame of 1/64 s
        Tick(1);
        EXPECT_DOUBLE_EQ(seenPercent, 0.5) << "listeners see the follower at the trigger";
        EXPECT_LT(Vector3::Distance(seenPosition, path.EvaluatePosition(0.5)), 1e-5f);
        EXPECT_DOUBLE_EQ(f.GetPercent(), c.afterFirst);
        // Compares the whole journal, so true means that After fired exactly once; S does not
        // write to it.
        EXPECT_EQ(journal == Names{"After"}, c.afterFired);
        Tick(1);
        EXPECT_DOUBLE_EQ(f.GetPercent(), c.afterSecond);
        // Keeps this follower still in later cases, where it would otherwise cross the new
        // triggers and overwrite what their listener recorded.
        f.follow = false;
    }
}

// Sixty bullets laid out along a loop with a reload and a fire point, as a loader uses
// them; one steady stretch of frames is also checked for heap allocations.
TEST_F(SplineFollowerTest, SixtyFollowersCrossTwoTriggersPerLapWithoutAllocating) {
    constexpr int kCount = 60;
    constexpr double kReload = 0.38206470012664795, kFire = 1.0;
    constexpr float kSpeed = 3.f, kFrameDt = 1.0f / 60.0f;
    const double length = path.length();

    std::vector<SplineFollower*> followers;
    for (int i = 0; i < kCount; ++i) followers.push_back(&MakeFollower(0.0, kSpeed));
    // Spreads the followers evenly, number i at i / 60 of the lap. Placing fires nothing, so the
    // tallies start from zero.
    for (int i = 0; i < kCount; ++i) followers[static_cast<std::size_t>(i)]->SetDistance(length * i / kCount);

    // Per-follower record. The zero in last matches neither kind, so the first crossing may be
    // either one; -1 in lastFrame likewise matches no counted frame.
    struct Tally {
        int reloads = 0, fires = 0;
        int last = 0;  // +1 after a reload, -1 after a fire
        int lastFrame = -1;
        bool misordered = false, twiceInAFrame = false;
    };
    std::vector<Tally> tally(kCount);
    auto indexOf = [&](SplineFollower& f) {
        for (int i = 0; i < kCount; ++i)
            if (followers[static_cast<std::size_t>(i)] == &f) return i;
        return -1;
    };
    // Runs inside the counted window, so it must not allocate itself: it finds the follower by a
    // linear search and writes into a tally sized beforehand. It expects a follower from the list
    // above.
    auto note = [&](SplineFollower& f, int kind) {
        Tally& t = tally[static_cast<std::size_t>(indexOf(f))];
        int frame = engine.time().frameCount;
        if (t.last == kind) t.misordered = true;
        if (t.lastFrame == frame) t.twiceInAFrame = true;
        t.last = kind;
        t.lastFrame = frame;
        (kind > 0 ? t.reloads : t.fires) += 1;
    };
    TriggerGroup& group = path.triggerGroup(0);
    auto reload = group.AddTrigger(kReload, TriggerType::Forward, "ReloadTrigger", [&](SplineFollower& f) { note(f, +1); });
    auto fire = group.AddTrigger(kFire, TriggerType::Forward, "FireTrigger", [&](SplineFollower& f) { note(f, -1); });
    group.triggers = {reload, fire};

    // Each frame covers 3 / 60 / 4 = 0.0125 of a lap, so the warm-up spans 0.375 lap. That is
    // enough for some followers to cross each trigger, so both listeners have run before counting
    // begins.
    constexpr int kWarmUp = 30, kSteady = 1000;
    Tick(kWarmUp, kFrameDt);
    support::AllocationCounter::Begin();
    Tick(kSteady, kFrameDt);
    EXPECT_EQ(support::AllocationCounter::End(), 0) << "a steady frame of moving followers and crossings allocates nothing";

    // Crossings of t over a forward run from u0 to u1 (in laps): floor(u1 - t) - floor(u0 - t).
    const double perFrame = static_cast<double>(kSpeed) * static_cast<double>(kFrameDt) / length;
    int total = 0;
    for (int i = 0; i < kCount; ++i) {
        SCOPED_TRACE(i);
        const double u0 = static_cast<double>(i) / kCount, u1 = u0 + (kWarmUp + kSteady) * perFrame;
        for (double t : {kReload, kFire}) {
            // Distance from the nearest whole number of laps past the trigger. If it were almost
            // zero, rounding in the follower's summed steps could put it on the other side and
            // change the count by one.
            const double gap = std::fabs((u1 - t) - std::round(u1 - t));
            ASSERT_GT(gap, 1e-6) << "fixture: no follower may end on a trigger";
        }
        const Tally& t = tally[static_cast<std::size_t>(i)];
        // For follower 0 the run goes from 0 to about 12.875 laps: reloads are floor(12.49) -
        // floor(-0.38) = 12 + 1 = 13, and fires are floor(11.875) - floor(-1) = 11 + 1 = 12.
        EXPECT_EQ(t.reloads, static_cast<int>(std::floor(u1 - kReload) - std::floor(u0 - kReload)));
        EXPECT_EQ(t.fires, static_cast<int>(std::floor(u1 - kFire) - std::floor(u0 - kFire)));
        EXPECT_FALSE(t.misordered) << "reload and fire alternate";
        EXPECT_FALSE(t.twiceInAFrame);
        total += t.reloads + t.fires;
    }
    EXPECT_GT(total, kCount * 2 * 10) << "every follower ran more than ten laps";
}

// A follower under its path is placed in the path's own space; wherever the path sits
// (moved, turned, scaled under a parent, curved, with offsets) it must land where the
// world evaluation puts it. A non-uniform scale takes the world way.
TEST_F(SplineFollowerTest, AChildOfItsPathLandsWhereTheWorldSampleIs) {
    struct Case {
        const char* what;
        Vector3 scale;
        Vector3 offset;
        Vector3 rotationOffset;
    };
    const Case cases[] = {
        {"plain", {1, 1, 1}, {}, {}},
        {"uniform scale, offsets", {2.5f, 2.5f, 2.5f}, {0.3f, -0.2f, 0.5f}, {0, 30, 0}},
        {"non-uniform scale", {1, 2, 3}, {0.3f, 0.1f, 0}, {}},
    };
    path.SetType(SplineType::CatmullRom);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::SceneObject& holder = engine.CreateObject("holder");
        holder.transform().SetPosition({3, 1, -2});
        holder.transform().SetEulerAngles({10, 40, 0});
        holder.transform().SetLocalScale(c.scale);
        path.transform().SetParent(&holder.transform(), false);
        path.transform().SetLocalPosition({0.5f, 0, 0});
        SplineFollower& f = MakeFollower(0.0, 1.5f);
        // Being a child of the path is what this test is about; the other tests leave their
        // followers without a parent.
        f.transform().SetParent(&path.transform(), false);
        f.offset = c.offset;
        f.rotationOffset = c.rotationOffset;
        for (int frame = 0; frame < 20; ++frame) {
            Tick(1);
            // Samples at the percent the follower reports after the tick, so the check concerns
            // placement only and not how far it travelled.
            const SplineSample at = path.Evaluate(f.GetPercent());
            const Vector3 want = at.position + at.right * c.offset.x + at.up * c.offset.y + at.forward * c.offset.z;
            const Vector3 got = f.transform().position();
            EXPECT_NEAR(Vector3::Distance(got, want), 0.f, 1e-4f) << frame;
            // The extra turn is multiplied on the right, so it is applied in the sample's own
            // axes, just as the offset above runs along them.
            const engine::Quaternion turn = at.rotation * engine::Quaternion::Euler(c.rotationOffset);
            EXPECT_NEAR(engine::Quaternion::Angle(f.transform().rotation(), turn), 0.f, 0.05f) << frame;
        }
        // The path serves the next case too, so it is taken out from under the holder before the
        // holder is destroyed.
        path.transform().SetParent(nullptr, false);
        engine.Destroy(f.gameObject());
        engine.Destroy(holder);
    }
}

// A follower that does not move skips re-applying only while nothing it applied from
// changed: its path's parent moving, its own transform set elsewhere, an offset or the
// path's points each bring it back onto the path.
TEST_F(SplineFollowerTest, AStillFollowerStaysOnItsPathWhateverChanges) {
    engine::SceneObject& holder = engine.CreateObject("holder");
    path.transform().SetParent(&holder.transform(), false);
    SplineFollower& f = MakeFollower(0.125);  // halfway along the first side
    Tick(1);
    // Evaluated anew after each change, so the expected point follows the moved parent, the new
    // offset and the edited points.
    auto onPath = [&] {
        const SplineSample at = path.Evaluate(f.GetPercent());
        return at.position + at.right * f.offset.x + at.up * f.offset.y + at.forward * f.offset.z;
    };
    // The changes pile up: the offset set by the third is still in force when a point moves and
    // the holder is scaled. Each gets a single tick, so the follower must be back in place within
    // one frame.
    const std::function<void()> changes[] = {
        [&] { holder.transform().SetPosition({0, 2, 0}); },
        [&] { f.transform().SetPosition({9, 9, 9}); },
        [&] { f.offset = {0, 0.5f, 0}; },
        [&] { path.SetPoint(1, {2, 0, 0}); },
        [&] { holder.transform().SetLocalScale({2, 2, 2}); },
    };
    for (std::size_t i = 0; i < std::size(changes); ++i) {
        changes[i]();
        Tick(1);
        EXPECT_NEAR(Vector3::Distance(f.transform().position(), onPath()), 0.f, 1e-5f) << i;
    }
}

}  // namespace
}  // namespace spline
