/*
 * Checks the Utils helpers by calling them with small inputs whose results can be worked out by
 * hand. The number, vector and colour tests need no engine, while the scene and physics tests
 * build their objects in a GameHarness of their own. One format table serves two tests, once under
 * the locale the process already has and once under a decimal-comma C locale. The locale tests
 * change state that belongs to the whole process, so each holds a guard that puts it back however
 * the test ends.
 */
#include "game/services/Utils.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <locale>
#include <string>
#include <vector>

#include "engine/physics/SphereCollider.h"
#include "engine/scene/Scene.h"
#include "harness/GameHarness.h"

using engine::Color;
using engine::Quaternion;
using engine::Vector3;

namespace {

// Compares axis by axis with an absolute tolerance, so a failure shows which axis is off. It is
// not a distance check: each axis may differ by the full tolerance.
void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-5f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// One row of the format table. digit is the number of decimals to print, and removeDigitsWhenInt
// drops those decimals when the value counts as whole.
struct FormatCase {
    float value;
    int digit;
    bool removeDigitsWhenInt;
    const char* expected;
};

// The whole-number test and the rounding are separate steps. 4.999 is not whole, so it keeps its
// one decimal and then rounds up to "5.0"; 99.96 likewise becomes "100.0", not "100". The float
// nearest 2.345 lies slightly above it, so "2.35" is ordinary rounding and not a tie. The last row
// checks that a large whole value prints in full, without an exponent.
const FormatCase kFormatCases[] = {
    {2.5f, 1, true, "2.5"},
    {3.f, 1, true, "3"},
    {3.f, 1, false, "3.0"},
    {-10.f, 1, true, "-10"},
    {120.f, 1, true, "120"},
    {0.f, 1, true, "0"},
    // The whole-number test truncates at two decimals: 5.004 counts as whole, 4.999 not.
    {5.004f, 1, true, "5"},
    {4.999f, 1, true, "5.0"},
    {-4.999f, 1, true, "-5.0"},
    // A tiny negative value is whole at two decimals and prints without a minus sign.
    {-0.001f, 1, true, "0"},
    // Rounded to the nearest at the given decimals.
    {1.26f, 1, true, "1.3"},
    {1.24f, 1, true, "1.2"},
    {0.3f, 1, true, "0.3"},
    {0.1f + 0.2f, 1, true, "0.3"},
    {-2.46f, 1, true, "-2.5"},
    {2.345f, 2, false, "2.35"},
    {7.25f, 0, false, "7"},
    {99.96f, 1, true, "100.0"},
    {16777216.f, 1, true, "16777216"},
};

// The message repeats the row's inputs, because a failure inside the loop would otherwise show
// only the two strings.
TEST(UtilsFormatTest, LimitedFloatWithDotTable) {
    for (const FormatCase& c : kFormatCases)
        EXPECT_EQ(Utils::LimitedFloatWithDot(c.value, c.digit, c.removeDigitsWhenInt), c.expected)
            << "value " << c.value << " digit " << c.digit << " remove " << c.removeDigitsWhenInt;
}

// A C++ locale that writes decimal commas and groups thousands, as many device
// languages do; installed globally it changes what streams print.
class CommaPunct final : public std::numpunct<char> {
protected:
    // With this and the separator below, a stream using the locale would print 2.5 as "2,5".
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    // The character with value 3 asks for groups of three digits, repeated leftwards, so a stream
    // would print 1234 as "1.234".
    std::string do_grouping() const override { return "\3"; }
};

// Saves the global C++ locale and the C locale and restores both on destruction. Declare it before
// the first locale change: the destructor also runs when a test is skipped or a fatal assertion
// returns early, so later tests don't inherit a decimal comma.
class GlobalLocaleGuard {
public:
    // Passing nullptr only asks for the current C locale. The answer is copied into a string
    // because a later setlocale call may overwrite the buffer it points to.
    GlobalLocaleGuard() : previous_(std::locale()), previousC_(std::setlocale(LC_ALL, nullptr)) {}
    ~GlobalLocaleGuard() {
        // Installing a named C++ locale also sets the C locale, so the C locale is restored after
        // it; the other order could overwrite the saved one.
        std::locale::global(previous_);
        std::setlocale(LC_ALL, previousC_.c_str());
    }

private:
    std::locale previous_;
    std::string previousC_;
};

TEST(UtilsFormatTest, DotWhateverTheGlobalCppLocale) {
    GlobalLocaleGuard guard;
    // The new locale takes ownership of the facet, so it needs no delete. The rest of the locale
    // stays classic and just the number punctuation differs.
    std::locale::global(std::locale(std::locale::classic(), new CommaPunct));
    EXPECT_EQ(Utils::LimitedFloatWithDot(2.5f, 1, true), "2.5");
    // A value above a thousand is needed to reveal grouping: printed through this locale it would
    // read "1.234,5".
    EXPECT_EQ(Utils::LimitedFloatWithDot(1234.5f, 1, true), "1234.5");
    EXPECT_EQ(Utils::LimitedFloatWithDot(1234.f, 1, true), "1234");
}

// Covers the C locale, which printf-style formatting follows, where the test before covers the C++
// locale that streams follow.
TEST(UtilsFormatTest, DotWhateverTheProcessLocale) {
    GlobalLocaleGuard guard;
    const char* found = nullptr;
    // The same locale has different spellings on different systems, so several are tried.
    // setlocale returns null and changes nothing for a name that isn't installed, and the first
    // success stays in force.
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "de_DE", "fr_FR.UTF-8", "fr_FR.utf8", "ru_RU.UTF-8"})
        if (std::setlocale(LC_ALL, name)) {
            found = name;
            break;
        }
    // A machine without such a locale can't run this check, so the test is skipped instead of
    // failing.
    if (!found) GTEST_SKIP() << "no decimal-comma C locale installed (tried de_DE, fr_FR, ru_RU)";
    // Confirms that the locale really uses a comma; without that, the expectations below would
    // pass and prove nothing.
    ASSERT_STREQ(std::localeconv()->decimal_point, ",") << found;
    EXPECT_EQ(Utils::LimitedFloatWithDot(2.5f, 1, true), "2.5");
    EXPECT_EQ(Utils::LimitedFloatWithDot(-0.75f, 2, true), "-0.75");
    for (const FormatCase& c : kFormatCases)
        EXPECT_EQ(Utils::LimitedFloatWithDot(c.value, c.digit, c.removeDigitsWhenInt), c.expected)
            << found << ": value " << c.value << " digit " << c.digit;
}

// A value exactly halfway goes to the even neighbour: 2.5 gives 2 and 3.5 gives 4, with the same
// rule for negatives.
TEST(UtilsNumberTest, LimitDigitsHalvesToEven) {
    struct Case {
        float value;
        int digit;
        float expected;
    };
    // 0.125 and 0.375 are exact in binary, so they are true ties at two digits: 12.5 goes to 12
    // and 37.5 to 38. A digit of -1 rounds to tens, so 1234.5 becomes 123.45, then 123, then 1230.
    const Case cases[] = {
        {2.5f, 0, 2.f},   {3.5f, 0, 4.f},    {-2.5f, 0, -2.f},   {-3.5f, 0, -4.f},  {0.5f, 0, 0.f},
        {1.26f, 1, 1.3f}, {1.24f, 1, 1.2f},  {-1.26f, 1, -1.3f}, {0.125f, 2, 0.12f}, {0.375f, 2, 0.38f},
        {2.4f, 0, 2.f},   {-2.6f, 0, -3.f},  {7.f, 0, 7.f},      {1234.5f, -1, 1230.f},
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(Utils::LimitDigits(c.value, c.digit), c.expected) << c.value << " to " << c.digit;
}

// The result is (value - first) / (second - first), clamped to 0 and 1.
TEST(UtilsNumberTest, ReturnIn01Range) {
    EXPECT_FLOAT_EQ(Utils::ReturnIn01Range(10, 20, 15), 0.5f);
    EXPECT_FLOAT_EQ(Utils::ReturnIn01Range(10, 20, 5), 0.f);
    EXPECT_FLOAT_EQ(Utils::ReturnIn01Range(10, 20, 25), 1.f);
    // The bounds may run downwards: (12 - 20) / (10 - 20) = 0.8.
    EXPECT_FLOAT_EQ(Utils::ReturnIn01Range(20, 10, 12), 0.8f);
    EXPECT_FLOAT_EQ(Utils::ReturnIn01Range(3, 3, 4), 1.f);  // +infinity, clamped
    // With equal bounds the division gives -1 / 0, minus infinity, which clamps to 0.
    EXPECT_FLOAT_EQ(Utils::ReturnIn01Range(3, 3, 2), 0.f);
    // Here it is 0 / 0, and the NaN passes through the clamp, so a caller whose bounds can meet
    // has to deal with it.
    EXPECT_TRUE(std::isnan(Utils::ReturnIn01Range(3, 3, 3)));
}

// Each function returns a value with an index, and among equal values the last index wins: the 5
// at index 2, the 1 at index 3.
TEST(UtilsNumberTest, HighestLowestAverageGiveTheLastMatchingIndex) {
    const std::vector<float> values{1, 5, 5};
    EXPECT_EQ(Utils::GetHighestFloat(values), (std::pair<float, int>{5.f, 2}));
    const std::vector<float> lows{3, 1, 4, 1, 5};
    EXPECT_EQ(Utils::GetLowestFloat(lows), (std::pair<float, int>{1.f, 3}));
    // The mean is 8 / 4 = 2, found at indexes 1 and 3, so 3 is returned.
    const std::vector<float> mean{1, 2, 3, 2};
    EXPECT_EQ(Utils::GetAvarage(mean), (std::pair<float, int>{2.f, 3}));
    // No element equals the mean of 1.5 and the index stays 0, so an index of 0 doesn't prove that
    // element 0 matched.
    const std::vector<float> noMean{1, 2};
    EXPECT_EQ(Utils::GetAvarage(noMean), (std::pair<float, int>{1.5f, 0}));
    // With negatives alone, a search that started from 0 would wrongly report 0 as the highest.
    const std::vector<float> negatives{-3, -1, -2};
    EXPECT_EQ(Utils::GetHighestFloat(negatives), (std::pair<float, int>{-1.f, 1}));
}

TEST(UtilsVectorTest, SmallVectorHelpers) {
    const Vector3 v{1, 2, 3};
    // x and z change places and the new z is negated, while y is kept.
    EXPECT_EQ(Utils::Right(v), Vector3(3, 2, -1));
    // The three flags choose x, y and z in turn; y is false, so it keeps the 2 of the first
    // vector.
    EXPECT_EQ(Utils::ChangeVector(v, Vector3(7, 8, 9), true, false, true), Vector3(7, 2, 9));
    EXPECT_EQ(Utils::SetAxis(v, 'x', 5), Vector3(5, 2, 3));
    EXPECT_EQ(Utils::SetAxis(v, 'y', 5), Vector3(1, 5, 3));
    EXPECT_EQ(Utils::SetAxis(v, 'z', 5), Vector3(1, 2, 5));
    // The axis letter is case-sensitive, and an unknown letter returns the vector unchanged.
    EXPECT_EQ(Utils::SetAxis(v, 'X', 5), v);
    EXPECT_EQ(Utils::SetAxis(v, u'w', 5), v);
    // The expected point is the mean of the points. The centre of their bounds would have z = 3,
    // so these values tell the two apart.
    const std::vector<Vector3> points{{0, 0, 0}, {2, 4, 6}, {4, 2, 0}};
    EXPECT_EQ(Utils::MidPoint(points), Vector3(2, 2, 2));
}

TEST(UtilsVectorTest, DirectionTable) {
    struct Case {
        Vector3 from, to;
        bool reverse, zeroY;
        Vector3 expected;
    };
    // The vector (3, 4, 0) has length 5, giving 0.6 and 0.8. In the first row y is dropped after
    // the division by 5, so the result (0.6, 0, 0) is shorter than a unit vector.
    const Case cases[] = {
        {{0, 0, 0}, {3, 4, 0}, false, true, {0.6f, 0, 0}},
        {{0, 0, 0}, {3, 4, 0}, false, false, {0.6f, 0.8f, 0}},
        {{0, 0, 0}, {3, 4, 0}, true, false, {-0.6f, -0.8f, 0}},
        {{1, 1, 1}, {1, 1, 1.000001f}, false, false, {0, 0, 0}},  // within 1e-5: zero
        {{0, 0, 0}, {0, 0, 2}, false, true, {0, 0, 1}},
    };
    for (const Case& c : cases) ExpectNear(Utils::Direction(c.from, c.to, c.reverse, c.zeroY), c.expected);
}

// The rotation is checked by turning the forward vector with it, which avoids depending on the
// quaternion's components or sign.
TEST(UtilsVectorTest, LookAtFacesTheDirectionOrStaysIdentity) {
    const Quaternion q = Utils::LookAt({0, 0, 0}, {5, 0, 0}, false, false);
    ExpectNear(q * Vector3::forward(), {1, 0, 0});
    const Quaternion back = Utils::LookAt({0, 0, 0}, {5, 0, 0}, true, false);
    ExpectNear(back * Vector3::forward(), {-1, 0, 0});
    // Straight up with zeroY leaves no direction.
    EXPECT_EQ(Utils::LookAt({0, 0, 0}, {0, 3, 0}, false, true), Quaternion::identity());
    // Two equal points give no direction either, even with y kept.
    EXPECT_EQ(Utils::LookAt({1, 2, 3}, {1, 2, 3}, false, false), Quaternion::identity());
}

TEST(UtilsVectorTest, Angle) {
    // Angles are in degrees and don't depend on the vectors' lengths.
    EXPECT_NEAR(Utils::Angle({1, 0, 0}, {0, 0, 3}), 90.f, 1e-4f);
    EXPECT_NEAR(Utils::Angle({1, 0, 0}, {-2, 0, 0}), 180.f, 1e-4f);
    EXPECT_NEAR(Utils::Angle({1, 1, 0}, {1, 0, 0}), 45.f, 1e-4f);
    // A zero vector has no angle; the result is exactly 0 instead of NaN.
    EXPECT_EQ(Utils::Angle({0, 0, 0}, {1, 0, 0}), 0.f);
}

TEST(UtilsVectorTest, Curves) {
    const Vector3 a{0, 0, 0}, b{1, 2, 0}, c{2, 0, 0};
    // A quadratic curve: a to b and b to c are halved to (0.5, 1, 0) and (1.5, 1, 0), and halving
    // between those gives (1, 1, 0).
    ExpectNear(Utils::Curve(a, b, c, 0.5f), {1, 1, 0});
    ExpectNear(Utils::Curve(a, b, c, 2.f), c);     // t clamped to 1
    ExpectNear(Utils::Curve(a, b, c, -1.f), a);    // and to 0
    // Past the end the formula carries on: 2 * (1 - 2) * 2 * b + 4 * c = (-4, -8, 0) + (8, 0, 0).
    ExpectNear(Utils::CurveUnclamped(a, b, c, 2.f), {4, -8, 0});
    // At t = 0.5: p = (0.5, 1, 0), q = (1.5, 1, 0), one unit apart; p moves 0.5 towards q.
    ExpectNear(Utils::CurveMoveTowords(a, b, c, 0.5f), {1, 1, 0});
    // t = 1: p = b, q = c, more than one unit apart: p moves one unit towards c.
    const Vector3 moved = Utils::CurveMoveTowords(a, b, c, 1.f);
    // b and c are about 2.24 apart, so a step of one unit stops short of c.
    EXPECT_NEAR(Vector3::Distance(moved, b), 1.f, 1e-5f);
    // p within t of q: q itself.
    ExpectNear(Utils::CurveMoveTowords(a, {0.1f, 0, 0}, {0.2f, 0, 0}, 0.5f), {0.15f, 0, 0});
}

TEST(UtilsVectorTest, PositionsInRadiusScaleXByTheRadiusTwice) {
    const std::vector<Vector3> points = Utils::GetPositionsInRadius(4, 2);
    ASSERT_EQ(points.size(), 4u);
    // The points start on +z and go a quarter turn at a time through +x. With radius 2, z reaches
    // 2 while x reaches 2 * 2 = 4.
    ExpectNear(points[0], {0, 0, 2});
    ExpectNear(points[1], {4, 0, 0});
    ExpectNear(points[2], {0, 0, -2});
    ExpectNear(points[3], {-4, 0, 0});
    // A count of zero or less gives an empty list.
    EXPECT_TRUE(Utils::GetPositionsInRadius(0, 2).empty());
    EXPECT_TRUE(Utils::GetPositionsInRadius(-3, 2).empty());
}

TEST(UtilsColourTest, AddHSVToRGB) {
    // Red moved a third of the way round the hue circle is green.
    const Color green = Utils::AddHSVToRGB(Color(1, 0, 0, 0.5f), 1.f / 3.f, 0, 0);
    EXPECT_NEAR(green.r, 0, 1e-5f);
    EXPECT_NEAR(green.g, 1, 1e-5f);
    EXPECT_NEAR(green.b, 0, 1e-5f);
    // The input alpha was 0.5, so alpha is not carried over: the result is opaque.
    EXPECT_EQ(green.a, 1.f);
    // Hue wraps; value above 1 is kept (no clamping).
    const Color bright = Utils::AddHSVToRGB(Color(0, 0, 1), 0, 0, 1);
    // Blue has value 1, and adding 1 gives 2.
    EXPECT_NEAR(bright.b, 2, 1e-5f);
    // Blue's hue is 2/3; adding 2/3 gives 4/3, which wraps to 1/3, green.
    const Color wrapped = Utils::AddHSVToRGB(Color(0, 0, 1), 1.f / 3.f + 1.f / 3.f, 0, 0);  // blue -> green
    EXPECT_NEAR(wrapped.g, 1, 1e-4f);
    EXPECT_NEAR(wrapped.b, 0, 1e-4f);
    // Desaturating fully gives grey at the value.
    const Color grey = Utils::AddHSVToRGB(Color(0.5f, 0.25f, 0.25f), 0, -0.5f, 0);
    // The saturation is (0.5 - 0.25) / 0.5 = 0.5, so taking away 0.5 leaves none, and each channel
    // equals the value 0.5.
    EXPECT_NEAR(grey.r, 0.5f, 1e-5f);
    EXPECT_NEAR(grey.g, 0.5f, 1e-5f);
}

TEST(UtilsSceneTest, ResetsAndSortsAndClosest) {
    harness::GameHarness h;
    engine::Scene& scene = h.CodeScene();
    engine::SceneObject& parent = scene.CreateObject("Parent");
    // The parent is moved and scaled so that world and local resets of the child give different
    // results.
    parent.transform().SetPosition({10, 0, 0});
    parent.transform().SetLocalScale({2, 2, 2});
    engine::SceneObject& child = scene.CreateObject("Child", &parent.transform());
    child.transform().SetLocalPosition({1, 1, 1});
    child.transform().SetLocalScale({3, 3, 3});

    // The position is reset in world space, so the child leaves its parent's place for the world
    // origin, while the scale reset is the local one.
    Utils::ResetAll(child.transform());
    ExpectNear(child.transform().position(), {0, 0, 0});
    EXPECT_EQ(child.transform().localScale(), Vector3::one());
    // A local position of zero puts the child on its parent, at x = 10.
    Utils::LocalResetAll(child.transform());
    ExpectNear(child.transform().position(), {10, 0, 0});

    engine::SceneObject& a = scene.CreateObject("A");
    engine::SceneObject& b = scene.CreateObject("B");
    engine::SceneObject& c = scene.CreateObject("C");
    a.transform().SetPosition({0, 3, 0});
    b.transform().SetPosition({0, 1, 0});
    c.transform().SetPosition({0, -1, 0});
    const std::vector<engine::SceneObject*> objects{&a, &b, &c};
    // b and c are equally near the origin: the earlier wins.
    EXPECT_EQ(Utils::GetClosestObject(Vector3::zero(), objects), &b);
    // An empty list gives null, so callers have to check the result.
    EXPECT_EQ(Utils::GetClosestObject(Vector3::zero(), std::span<engine::SceneObject* const>{}), nullptr);

    std::vector<engine::Transform*> sorted{&a.transform(), &b.transform(), &c.transform()};
    // The vector is sorted in place; false puts the lowest y first and true the highest.
    Utils::SortByY(sorted, false);
    EXPECT_EQ(sorted, (std::vector<engine::Transform*>{&c.transform(), &b.transform(), &a.transform()}));
    Utils::SortByY(sorted, true);
    EXPECT_EQ(sorted, (std::vector<engine::Transform*>{&a.transform(), &b.transform(), &c.transform()}));
}

// An empty component that gives the templated queries a type which some objects have and others
// lack.
class Marker final : public engine::Component {};

TEST(UtilsPhysicsTest, QueriesGatherTheOverlappingObjects) {
    harness::GameHarness h;
    engine::Scene& scene = h.CodeScene();
    // Every object gets a sphere collider, since the queries find objects by their colliders. The
    // scene creates the object, and the returned reference is only for comparing.
    auto place = [&](const char* name, Vector3 at, int layer, bool marked) -> engine::SceneObject& {
        engine::SceneObject& o = scene.CreateObject(name);
        o.transform().SetPosition(at);
        o.SetLayer(layer);
        o.AddComponent<engine::SphereCollider>();
        if (marked) o.AddComponent<Marker>();
        return o;
    };
    engine::SceneObject& a = place("A", {1, 0, 0}, 0, true);
    engine::SceneObject& b = place("B", {0, 0, 2}, 0, false);
    engine::SceneObject& c = place("C", {0.5f, 0, 0}, 3, true);
    // Lies outside the radius of 3 used below, and is marked so that a query reaching too far
    // would change the counts.
    place("Far", {0, 0, 20}, 0, true);
    const int all = engine::LayerMask::AllLayers;

    EXPECT_EQ(Utils::GetClosestObject(Vector3::zero(), 3, all), &c);
    // Clearing bit 3 leaves out layer 3 and with it C at 0.5, so A at distance 1 is now nearest.
    EXPECT_EQ(Utils::GetClosestObject(Vector3::zero(), 3, all & ~(1 << 3)), &a);
    EXPECT_EQ(Utils::GetClosestObject({0, 50, 0}, 1, all), nullptr);

    std::vector<engine::SceneObject*> found = Utils::GetClosestObjects(Vector3::zero(), 3, all);
    // Both lists are sorted by address because the order of the query's results is not what is
    // being checked.
    std::sort(found.begin(), found.end());
    std::vector<engine::SceneObject*> expected{&a, &b, &c};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(found, expected);

    // The third argument caps the results: three objects overlap but two come back.
    EXPECT_EQ(Utils::GetObjectsSphere<Marker>(Vector3::zero(), 3, 2, all).size(), 2u);
    // With room for ten, each overlapping object takes a slot, and one without the component
    // leaves a null there. Callers must test each pointer before using it.
    const std::vector<Marker*> markers = Utils::GetObjectsSphere<Marker>(Vector3::zero(), 3, 10, all);
    ASSERT_EQ(markers.size(), 3u);
    EXPECT_EQ(std::count(markers.begin(), markers.end(), nullptr), 1);  // B has none
    // The small box reaches B alone, which has no Marker, so the result is one null and not an
    // empty list.
    const std::vector<Marker*> boxed =
        Utils::GetObjectsBox<Marker>({0, 0, 2}, {0.2f, 0.2f, 0.2f}, Quaternion::identity(), 5, all);
    EXPECT_EQ(boxed, (std::vector<Marker*>{nullptr}));
}

}  // namespace
