/*
 * Gathers small calculations on numbers, vectors, colours and transforms that keep no state
 * between calls. Several build on others: LookAt turns the result of Direction into a rotation,
 * Curve clamps t for CurveUnclamped, and AddHSVToRGB goes through the two file-local colour
 * conversions. The radius form of GetClosestObject searches what GetClosestObjects collects, and
 * in this file only these two depend on the physics world.
 */
#include "game/services/Utils.h"

#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/math/NumberText.h"

using engine::Color;
using engine::Quaternion;
using engine::SceneObject;
using engine::Vector3;

namespace {


// Hue, saturation, value of an RGB colour; hue in [0, 1).
void RgbToHsv(Color c, float& h, float& s, float& v) {
    const float max = std::max({c.r, c.g, c.b});
    const float min = std::min({c.r, c.g, c.b});
    const float delta = max - min;
    v = max;
    s = max > 0.f ? delta / max : 0.f;
    // A grey has no hue, and the divisions below would divide by zero, so hue is set to 0.
    if (delta <= 0.f) {
        h = 0.f;
        return;
    }
    // Hue is first counted in sixths of the circle, with red at 0, green at 2 and blue at 4. Pure
    // blue gives 4, which becomes 0.667 after the division by 6.
    if (max == c.r)
        h = (c.g - c.b) / delta;
    else if (max == c.g)
        h = 2.f + (c.b - c.r) / delta;
    else
        h = 4.f + (c.r - c.g) / delta;
    h /= 6.f;
    // Reds that hold more blue than green come out negative: (1, 0, 0.5) gives -0.5 / 6 = -0.083,
    // which wraps to 0.917.
    if (h < 0.f) h += 1.f;
}

// The inverse, without clamping (values above 1 stay); hue wraps around.
Color HsvToRgb(float h, float s, float v) {
    if (s == 0.f) return {v, v, v, 1.f};
    if (v == 0.f) return {0.f, 0.f, 0.f, 1.f};
    h -= std::floor(h);
    const float sector = h * 6.f;
    // The modulo catches rounding: a tiny negative hue can wrap to exactly 1, which makes the
    // sector 6 and has to land in case 0.
    const int i = static_cast<int>(std::floor(sector)) % 6;
    const float f = sector - std::floor(sector);
    const float p = v * (1.f - s);
    const float q = v * (1.f - s * f);
    const float t = v * (1.f - s * (1.f - f));
    // Hue 0.5 with full saturation and value gives sector 3 and f = 0, so p = 0 and q = 1, and
    // case 3 returns cyan (0, 1, 1).
    switch (i) {
        case 0: return {v, t, p, 1.f};
        case 1: return {q, v, p, 1.f};
        case 2: return {p, v, t, 1.f};
        case 3: return {p, q, v, 1.f};
        case 4: return {t, p, v, 1.f};
        default: return {v, p, q, 1.f};
    }
}

}  // namespace

std::string Utils::LimitedFloatWithDot(float value, int digit, bool removeDigitsWhenInt) {
    // The whole-number test looks at two decimals, in single precision; "+ 0.f" turns
    // the -0 of a tiny negative value into 0, as the integer truncation it stands for.
    const float t = (std::trunc(value * 100.f) + 0.f) / 100.f;
    // NumberText never consults the locale: the decimal mark is a dot on every device. It
    // rounds the exact binary value to the nearest `digit` decimals (at most 120); a whole
    // number prints all its digits and no decimals.
    if (removeDigitsWhenInt && std::fmod(t, 1.f) == 0.f) return engine::NumberText::Fixed(t, 0);
    // 4.999 truncates to 4.99 in the test above, so it does not count as whole and prints as
    // "5.00" with two digits.
    return engine::NumberText::Fixed(value, std::min(std::max(digit, 0), 120));
}

float Utils::LimitDigits(float value, int digit) {
    const float f = std::pow(10.f, static_cast<float>(digit));
    // The single-precision product widened to double: halves are then exact tests.
    const double x = static_cast<double>(value * f);
    double rounded;
    const double whole = std::trunc(x);
    const double fraction = x - whole;
    // With digit 0, 2.5 has the even whole part 2 and stays 2, while 3.5 moves on to 4 and -3.5 to
    // -4.
    if (fraction == 0.5 || fraction == -0.5) {
        const bool even = std::fmod(whole, 2.0) == 0.0;
        rounded = even ? whole : whole + (x < 0 ? -1.0 : 1.0);
    } else {
        rounded = x >= 0 ? std::floor(x + 0.5) : std::ceil(x - 0.5);
    }
    return static_cast<float>(rounded) / f;
}

float Utils::ReturnIn01Range(float start, float end, float value) {
    // A reversed range works too: start 10, end 0 and value 4 give -6 / -10 = 0.6.
    return engine::Mathf::Clamp((value - start) / (end - start), 0.f, 1.f);
}

std::pair<float, int> Utils::GetHighestFloat(std::span<const float> values) {
    if (values.empty()) return {0.f, 0};
    float best = values[0];
    int index = 0;
    for (int i = 0; i < static_cast<int>(values.size()); ++i)
        if (values[i] >= best) {
            best = values[i];
            index = i;
        }
    return {best, index};
}

std::pair<float, int> Utils::GetLowestFloat(std::span<const float> values) {
    if (values.empty()) return {0.f, 0};
    float best = values[0];
    int index = 0;
    for (int i = 0; i < static_cast<int>(values.size()); ++i)
        if (values[i] <= best) {
            best = values[i];
            index = i;
        }
    return {best, index};
}

std::pair<float, int> Utils::GetAvarage(std::span<const float> values) {
    if (values.empty()) return {0.f, 0};
    double sum = 0.0;  // summed wide, then narrowed once
    for (float v : values) sum += v;
    const float mean = static_cast<float>(sum / static_cast<double>(values.size()));
    int index = 0;
    // The match must be exact: {1, 2, 3} finds its mean 2 at index 1, but {1, 2} has no element
    // equal to 1.5 and keeps index 0.
    for (int i = 0; i < static_cast<int>(values.size()); ++i)
        if (values[i] == mean) index = i;
    return {mean, index};
}

Vector3 Utils::Right(Vector3 vector) { return {vector.z, vector.y, -vector.x}; }

Vector3 Utils::ChangeVector(Vector3 defaultVector, Vector3 changeVector, bool x, bool y, bool z) {
    return {x ? changeVector.x : defaultVector.x, y ? changeVector.y : defaultVector.y,
            z ? changeVector.z : defaultVector.z};
}

Vector3 Utils::SetAxis(Vector3 vector, char16_t axis, float value) {
    switch (axis) {
        case u'x': vector.x = value; break;
        case u'y': vector.y = value; break;
        case u'z': vector.z = value; break;
        default: break;
    }
    return vector;
}

Vector3 Utils::MidPoint(std::span<const Vector3> vectors) {
    Vector3 sum;
    for (Vector3 v : vectors) sum += v;
    return sum / static_cast<float>(vectors.size());
}

Vector3 Utils::Direction(Vector3 position1, Vector3 position2, bool reverse, bool zeroY) {
    Vector3 d = reverse ? position1 - position2 : position2 - position1;
    const float length = d.magnitude();
    d = length > 0.00001f ? d / length : Vector3::zero();
    // The vector is not normalised again, so the result can be shorter than 1: from the origin to
    // (3, 4, 0) it goes from (0.6, 0.8, 0) to (0.6, 0, 0).
    if (zeroY) d.y = 0.f;
    return d;
}

Quaternion Utils::LookAt(Vector3 position, Vector3 target, bool reverse, bool zeroY) {
    const Vector3 d = Direction(position, target, reverse, zeroY);
    // Besides coinciding points, this catches a target straight above or below when zeroY is set,
    // where no direction is left to look along.
    if (d.sqrMagnitude() < 1e-10f) return Quaternion::identity();
    return Quaternion::LookRotation(d, Vector3::up());
}

float Utils::Angle(Vector3 direction1, Vector3 direction2) {
    const float lengths = direction1.magnitude() * direction2.magnitude();
    if (lengths < 1e-15f) return 0.f;
    // Rounding can push the quotient of parallel vectors just past 1, where acos would return NaN.
    const float cosine = engine::Mathf::Clamp(Vector3::Dot(direction1, direction2) / lengths, -1.f, 1.f);
    return std::acos(cosine) * 57.29578f;
}

Vector3 Utils::Curve(Vector3 a, Vector3 b, Vector3 c, float t) {
    t = engine::Mathf::Clamp01(t);
    return CurveUnclamped(a, b, c, t);
}

Vector3 Utils::CurveUnclamped(Vector3 a, Vector3 b, Vector3 c, float t) {
    const Vector3 p = Vector3::LerpUnclamped(a, b, t);
    const Vector3 q = Vector3::LerpUnclamped(b, c, t);
    return Vector3::LerpUnclamped(p, q, t);
}

Vector3 Utils::CurveMoveTowords(Vector3 a, Vector3 b, Vector3 c, float t) {
    // Only the interpolation uses the clamped value. With t = 3 the two points are b and c, and
    // the result lies up to 3 units from b towards c.
    const float clamped = engine::Mathf::Clamp01(t);
    const Vector3 p = Vector3::LerpUnclamped(a, b, clamped);
    const Vector3 q = Vector3::LerpUnclamped(b, c, clamped);
    return Vector3::MoveTowards(p, q, t);
}

std::vector<Vector3> Utils::GetPositionsInRadius(int count, float radius) {
    std::vector<Vector3> points;
    if (count <= 0) return points;
    points.reserve(static_cast<std::size_t>(count));
    // Four points are 90 degrees apart and end at 270, so the first point is not repeated.
    const float step = 360.f / static_cast<float>(count);
    for (int i = 0; i < count; ++i) {
        const float theta = static_cast<float>(i) * step * engine::Mathf::Deg2Rad;
        points.emplace_back(std::sin(theta) * radius * radius, 0.f, std::cos(theta) * radius);
    }
    return points;
}

Color Utils::AddHSVToRGB(Color color, float h, float s, float v) {
    float hue, saturation, value;
    RgbToHsv(color, hue, saturation, value);
    // The hue sum may leave [0, 1) because HsvToRgb wraps it. A grey enters with hue 0, so raising
    // only its saturation tints it red.
    Color result = HsvToRgb(hue + h, saturation + s, value + v);
    result.a = 1.f;
    return result;
}

void Utils::ResetAll(engine::Transform& transform) {
    transform.SetPosition(Vector3::zero());
    transform.SetRotation(Quaternion::identity());
    // Scale is reset relative to the parent, so a scaled parent still affects the object's size in
    // the world.
    transform.SetLocalScale(Vector3::one());
}

void Utils::LocalResetAll(engine::Transform& transform) {
    transform.SetLocalPosition(Vector3::zero());
    transform.SetLocalRotation(Quaternion::identity());
    transform.SetLocalScale(Vector3::one());
}

SceneObject* Utils::GetClosestObject(Vector3 origin, std::span<SceneObject* const> objects) {
    SceneObject* closest = nullptr;
    float best = engine::Mathf::Infinity;
    for (SceneObject* o : objects) {
        // Entries are dereferenced unchecked, so the list must not contain null.
        const float d = Vector3::Distance(origin, o->transform().position());
        if (d < best) {
            best = d;
            closest = o;
        }
    }
    return closest;
}

SceneObject* Utils::GetClosestObject(Vector3 origin, float radius, int layerMask) {
    SceneObject* closest = nullptr;
    float best = engine::Mathf::Infinity;
    for (SceneObject* o : GetClosestObjects(origin, radius, layerMask)) {
        const float d = Vector3::Distance(origin, o->transform().position());
        if (d < best) {
            best = d;
            closest = o;
        }
    }
    return closest;
}

std::vector<SceneObject*> Utils::GetClosestObjects(Vector3 origin, float radius, int layerMask) {
    std::vector<SceneObject*> objects;
    // An object with two colliders in the sphere is listed twice.
    for (engine::Collider* c : engine::Physics::OverlapSphere(origin, radius, layerMask))
        objects.push_back(&c->gameObject());
    return objects;
}
