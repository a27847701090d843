/*
 * Checks paths against shapes whose length, position and direction can be worked out by hand.
 * Paths are built in the fixture's engine, and many tests then change the transform or the points,
 * so results are in world units and must follow later changes. Percents and travel are measured
 * along the arc, wrapping on closed paths and clamping on open ones. The last test runs two field
 * visitors over a path, one that only reads and one that resizes lists and writes, to check how
 * trigger data is loaded.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "engine/loop/Engine.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/Transform.h"
#include "spline/SplinePath.h"

namespace spline {
namespace {

using engine::Vector3;

// Closed, the perimeter is 4 times the side; open, the last side is missing and it is 3 times.
std::vector<Vector3> Square(float side) { return {{0, 0, 0}, {side, 0, 0}, {side, 0, side}, {0, 0, side}}; }

// The points run from +x towards +z, and the first is not repeated at the end, since closing the
// path joins the last to the first.
std::vector<Vector3> Circle(float radius, int count, float tilt = 0.f) {
    std::vector<Vector3> points;
    for (int i = 0; i < count; ++i) {
        double a = 2.0 * std::numbers::pi * i / count;
        // tilt > 0 makes a closed loop that does not lie in a plane.
        points.push_back({static_cast<float>(radius * std::cos(a)), static_cast<float>(tilt * std::sin(2.0 * a)),
                          static_cast<float>(radius * std::sin(a))});
    }
    return points;
}

void ExpectNear(Vector3 a, Vector3 b, float tolerance) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

class SplinePathTest : public ::testing::Test {
protected:
    SplinePath& MakePath(std::vector<Vector3> points, SplineType type, bool closed) {
        SplinePath& path = engine.CreateObject("path").AddComponent<SplinePath>();
        path.SetPoints(std::move(points));
        path.SetType(type);
        path.SetClosed(closed);
        return path;
    }
    engine::Engine engine;
};

TEST_F(SplinePathTest, LengthOfKnownShapesInWorldUnits) {
    const double circle = 2.0 * std::numbers::pi * 5.0;
    struct Case {
        const char* name;
        std::vector<Vector3> points;
        SplineType type;
        bool closed;
        // Scale acts per axis: the unit square stretched by 2 along x measures 2 + 1 + 2 + 1 = 6.
        Vector3 scale;
        double expected;
        // Straight sides must match almost exactly, while a Catmull-Rom curve only approximates
        // the circle: of about 31.4 units, 8 points may be off by 0.157 and 32 points by 0.003.
        double tolerance;
    } cases[] = {
        {"linear square", Square(2.f), SplineType::Linear, true, Vector3::one(), 8.0, 1e-12},
        {"linear square, object scaled x3", Square(2.f), SplineType::Linear, true, {3, 3, 3}, 24.0, 1e-5},
        {"linear square, stretched along x", Square(1.f), SplineType::Linear, true, {2, 1, 1}, 6.0, 1e-6},
        {"open linear polyline", {{0, 0, 0}, {3, 0, 0}, {3, 4, 0}}, SplineType::Linear, false, Vector3::one(), 7.0, 1e-12},
        {"open Catmull-Rom along a line", {{0, 0, 0}, {1, 0, 0}, {5, 0, 0}}, SplineType::CatmullRom, false,
         Vector3::one(), 5.0, 1e-6},
        {"Catmull-Rom loop through 8 circle points", Circle(5.f, 8), SplineType::CatmullRom, true, Vector3::one(), circle,
         circle * 5e-3},
        {"Catmull-Rom loop through 32 circle points", Circle(5.f, 32), SplineType::CatmullRom, true, Vector3::one(),
         circle, circle * 1e-4},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        SplinePath& path = MakePath(c.points, c.type, c.closed);
        path.transform().SetLocalScale(c.scale);
        EXPECT_NEAR(path.length(), c.expected, c.tolerance);
    }
}

TEST_F(SplinePathTest, PercentIsAFractionOfArcLengthThroughTheTransform) {
    // Uneven segments: 1 then 9 units; half the length lies inside the second one.
    SplinePath& path = MakePath({{0, 0, 0}, {1, 0, 0}, {10, 0, 0}}, SplineType::Linear, false);
    path.transform().SetPosition({0, 2, 0});
    path.transform().SetRotation(engine::Quaternion::Euler(0, 90, 0));  // local +x becomes world -z
    // Half of 10 units is 5, inside the second segment. Splitting by segment instead of by length
    // would give the middle point, only 1 unit along.
    ExpectNear(path.EvaluatePosition(0.5), {0, 2, -5}, 1e-5f);
    SplineSample s = path.Evaluate(0.05);
    ExpectNear(s.position, {0, 2, -0.5f}, 1e-5f);
    ExpectNear(s.forward, {0, 0, -1}, 1e-5f);
    ExpectNear(s.up, {0, 1, 0}, 1e-5f);
    ExpectNear(s.rotation * Vector3::forward(), s.forward, 1e-5f);
    ExpectNear(path.EvaluatePosition(1.0), {0, 2, -10}, 1e-5f);
    ExpectNear(path.EvaluatePosition(1.5), {0, 2, -10}, 1e-5f);  // an open path clamps
}

TEST_F(SplinePathTest, ClosedLoopJoinsSmoothlyAtTheSeam) {
    struct Case {
        const char* name;
        std::vector<Vector3> points;
        SplineType type;
    } cases[] = {
        {"planar circle", Circle(5.f, 8), SplineType::CatmullRom},
        {"saddle loop", Circle(5.f, 8, 3.f), SplineType::CatmullRom},
        {"uneven loop", {{0, 0, 0}, {0.5f, 0, 0}, {6, 1, 2}, {5, 0, 7}, {-2, -1, 4}}, SplineType::CatmullRom},
        {"linear square", Square(2.f), SplineType::Linear},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        SplinePath& path = MakePath(c.points, c.type, true);
        path.transform().SetPosition({1, 2, 3});
        // The sample just short of the seam shows the frame as it arrives there, to be compared
        // with the frame the lap starts with.
        SplineSample start = path.Evaluate(0.0), end = path.Evaluate(1.0), before = path.Evaluate(1.0 - 1e-7);
        ExpectNear(start.position, end.position, 1e-5f);
        ExpectNear(start.position, Vector3(1, 2, 3) + c.points[0], 1e-5f);
        ExpectNear(path.EvaluatePosition(-0.25), path.EvaluatePosition(0.75), 1e-5f);  // percents wrap
        // The square has a corner at the seam, where its direction turns by 90 degrees, so only
        // the smooth curves are compared.
        if (c.type == SplineType::CatmullRom) {
            ExpectNear(start.forward, end.forward, 1e-4f);
            // The frame must not jump where the lap closes, even on a loop out of plane.
            ExpectNear(before.up, start.up, 1e-3f);
        }
        // Frames stay orthonormal all the way round.
        for (int i = 0; i <= 64; ++i) {
            SplineSample s = path.Evaluate(i / 64.0);
            EXPECT_NEAR(s.forward.magnitude(), 1.f, 1e-5f);
            EXPECT_NEAR(s.up.magnitude(), 1.f, 1e-5f);
            EXPECT_NEAR(Vector3::Dot(s.forward, s.up), 0.f, 1e-5f);
        }
    }
}

TEST_F(SplinePathTest, UpTurnsOnlyAsMuchAsThePathOnAPlanarLoop) {
    // A loop standing in a vertical plane: transported round the lap, the up vector
    // stays the plane's normal instead of drifting or flipping.
    SplinePath& path = MakePath(Circle(2.f, 12), SplineType::CatmullRom, true);
    // Circle lies in the xz plane with y as its normal. A quarter turn about x stands it up, so
    // world up now lies in the loop's plane and cannot serve as the normal.
    path.transform().SetRotation(engine::Quaternion::Euler(90, 0, 0));
    Vector3 first = path.Evaluate(0.0).up;
    for (int i = 1; i <= 100; ++i) {
        Vector3 up = path.Evaluate(i / 100.0).up;
        // Each up is compared with the first one, not with its neighbour, so slow drift would add
        // up. A dot product of 0.999 allows about 2.6 degrees.
        EXPECT_NEAR(Vector3::Dot(up, first), 1.f, 1e-3f) << "the plane's normal keeps its direction";
    }
}

TEST_F(SplinePathTest, TravelWrapsOnClosedPathsAndClampsOnOpenOnes) {
    SplinePath& loop = MakePath(Square(1.f), SplineType::Linear, true);  // length 4
    SplinePath& open = MakePath({{0, 0, 0}, {4, 0, 0}}, SplineType::Linear, false);
    struct Case {
        SplinePath* path;
        // The start is a percent but the distance is in world units. On the 4-unit loop 10 units
        // are 2.5 laps, and 0.5 + 2.5 wraps to 0.0. On the open path of the same length, 0.875 +
        // 0.25 stops at 1.0.
        double from, distance, expected;
    } cases[] = {
        {&loop, 0.25, 1.0, 0.5},   {&loop, 0.875, 0.5, 0.0},  {&loop, 0.875, 1.0, 0.125},
        {&loop, 0.125, -1.0, 0.875}, {&loop, 0.5, 10.0, 0.0}, {&loop, 0.0, -0.5, 0.875},
        {&open, 0.875, 1.0, 1.0},  {&open, 0.125, -1.0, 0.0}, {&open, 0.25, 1.0, 0.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << (c.path == &loop ? "closed" : "open") << " from " << c.from << " by "
                                          << c.distance);
        EXPECT_DOUBLE_EQ(c.path->Travel(c.from, c.distance), c.expected);
    }
    EXPECT_DOUBLE_EQ(loop.CalculateLength(0.25, 0.75), 2.0);
}

TEST_F(SplinePathTest, TableFollowsPointAndScaleChanges) {
    SplinePath& path = MakePath(Square(1.f), SplineType::Linear, true);
    // Reading the length between changes matters: a table built here and wrongly kept would give
    // the old value after the next call.
    EXPECT_DOUBLE_EQ(path.length(), 4.0);
    path.SetPoints(Square(2.f));
    EXPECT_DOUBLE_EQ(path.length(), 8.0);
    path.SetPoint(1, {4, 0, 0});  // first side 4, second from (4,0,0) to (2,0,2)
    EXPECT_NEAR(path.length(), 4.0 + std::sqrt(8.0) + 2.0 + 2.0, 1e-12);
    path.SetClosed(false);
    EXPECT_NEAR(path.length(), 4.0 + std::sqrt(8.0) + 2.0, 1e-12);
    // Scaling a parent changes the world length without touching the points.
    engine::SceneObject& parent = engine.CreateObject("parent");
    path.transform().SetParent(&parent.transform());
    parent.transform().SetLocalScale({0.5f, 0.5f, 0.5f});
    EXPECT_NEAR(path.length(), (4.0 + std::sqrt(8.0) + 2.0) / 2.0, 1e-6);
}

TEST_F(SplinePathTest, ProjectFindsTheNearestPercent) {
    SplinePath& path = MakePath(Circle(5.f, 16), SplineType::CatmullRom, true);
    path.transform().SetPosition({0, 0, 10});
    for (double p : {0.0, 0.1, 0.37, 0.5, 0.93}) {
        SCOPED_TRACE(p);
        SplineSample s = path.Evaluate(p);
        // Off the path along its normal plane: the nearest point is still s.
        Vector3 away = s.position + s.right * 0.3f + s.up * 0.2f;
        // The offset is about 0.36 units against a radius near 5, too small for another part of
        // the loop to be nearer.
        double found = path.Project(away);
        double error = std::fabs(found - p);
        // Percents are cyclic on a loop: for p = 0.0 a result of 0.9995 is only 0.0005 away, so
        // the shorter way round is measured.
        EXPECT_LT(std::fmin(error, 1.0 - error), 1e-3);
    }
}

// Reads every field without writing any, like a saver does.
class ReadOnlyVisitor : public engine::SkipFieldVisitor {
public:
    using SkipFieldVisitor::Visit;
    // Declaring one Visit hides the inherited overloads, so the using line is needed to keep them
    // callable for other field types.
    void Visit(std::string_view n, float&) override { floats.emplace_back(n); }
    void VisitList(std::string_view n, engine::ListField& list) override {
        lists.emplace_back(n);
        // Elements are visited with this same visitor, so lists inside them add their names after
        // the outer list's name.
        for (std::size_t i = 0; i < list.Size(); ++i) list.VisitElement(i, *this);
    }
    void VisitStruct(std::string_view, engine::StructField& fields) override { fields.VisitFields(*this); }
    std::vector<std::string> floats, lists;
};

// Fills lists to a fixed size and writes the trigger positions, like a loader does.
class FillingVisitor : public ReadOnlyVisitor {
public:
    using ReadOnlyVisitor::Visit;
    void Visit(std::string_view n, double& value) override {
        if (n == "position") value = 0.25;
    }
    void VisitList(std::string_view n, engine::ListField& list) override {
        // Resizing comes before the walk so that added elements are visited and filled too. The
        // points are left out, which keeps the square's four.
        if (n != "points") list.Resize(2);
        ReadOnlyVisitor::VisitList(n, list);
    }
};

TEST_F(SplinePathTest, TriggerGroupsAreDataWithoutLosingCodePrecision) {
    SplinePath& path = MakePath(Square(1.f), SplineType::Linear, true);
    auto trigger = path.triggerGroup(0).AddTrigger(0.1, TriggerType::Forward, "T");
    ReadOnlyVisitor reader;
    path.Fields(reader);
    // The one group holds the one trigger list, so "triggers" appears once; a second group would
    // add the name again.
    EXPECT_EQ(reader.lists, (std::vector<std::string>{"points", "triggerGroups", "triggers"}));
    // 0.1 has no exact binary form, so a round trip through float would change it and fail this
    // exact comparison.
    EXPECT_EQ(trigger->position, 0.1) << "a visitor that writes nothing keeps the double";

    FillingVisitor loader;
    path.Fields(loader);
    ASSERT_EQ(path.triggerGroups().size(), 2u);
    for (const auto& group : path.triggerGroups()) {
        ASSERT_TRUE(group);
        ASSERT_EQ(group->triggers.size(), 2u);
        for (const auto& t : group->triggers) {
            ASSERT_TRUE(t);
            EXPECT_EQ(t->position, 0.25);
        }
    }
    EXPECT_EQ(path.triggerGroups()[0]->triggers[0], trigger) << "existing triggers are loaded in place";
}

}  // namespace
}  // namespace spline
