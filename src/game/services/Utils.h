#pragma once
// Utils: stateless vector, number, colour and text helpers shared by the game.
// LimitedFloatWithDot is the format of every number the player sees; Direction gives
// the break-off direction of dummy pieces. The rest is a general toolbox.
// All vectors are single precision; angles are in degrees.
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

class Utils {
public:
    Utils() = delete;

    // --- Text and numbers ---------------------------------------------------------

    // `value` in fixed-point with `digit` decimals and always a dot as the decimal mark,
    // whatever the process locale. When removeDigitsWhenInt is set and the value is whole
    // at two decimals (5.004 is, 4.999 is not) it prints without decimals: "5", "-10".
    static std::string LimitedFloatWithDot(float value, int digit, bool removeDigitsWhenInt);
    // `value` rounded to `digit` decimal places; exact halves go to the even neighbour.
    static float LimitDigits(float value, int digit);
    // (value - start) / (end - start) clamped to [0, 1]. No guard for start == end: the
    // infinity clamps, a NaN (value == start too) comes back as it is.
    static float ReturnIn01Range(float start, float end, float value);
    // (largest, index of the last element equal to it); (0, 0) for no values.
    static std::pair<float, int> GetHighestFloat(std::span<const float> values);
    // (smallest, index of the last element equal to it); (0, 0) for no values.
    static std::pair<float, int> GetLowestFloat(std::span<const float> values);
    // (mean, index of the last element exactly equal to it, or 0); (0, 0) for no values.
    static std::pair<float, int> GetAvarage(std::span<const float> values);

    // --- Vectors and rotations ----------------------------------------------------

    // (z, y, -x): the input turned a quarter to the right about y.
    static engine::Vector3 Right(engine::Vector3 vector);
    // Per component: changeVector's where the flag is set, else defaultVector's.
    static engine::Vector3 ChangeVector(engine::Vector3 defaultVector, engine::Vector3 changeVector, bool x, bool y,
                                        bool z);
    // Replaces x, y or z by `value` for axis 'x', 'y' or 'z' (lower case only); any other
    // character changes nothing.
    static engine::Vector3 SetAxis(engine::Vector3 vector, char16_t axis, float value);
    // Component-wise mean; an empty list divides by zero.
    static engine::Vector3 MidPoint(std::span<const engine::Vector3> vectors);
    // Unit vector from position1 to position2 (reversed on request), zero when they are
    // within 1e-5; zeroY then drops the y component of the unit vector.
    static engine::Vector3 Direction(engine::Vector3 position1, engine::Vector3 position2, bool reverse, bool zeroY);
    // Rotation looking along Direction(position, target, ...) with world up; identity
    // when that direction is zero.
    static engine::Quaternion LookAt(engine::Vector3 position, engine::Vector3 target, bool reverse, bool zeroY);
    // Unsigned angle in degrees; 0 when the product of the lengths is below 1e-15.
    static float Angle(engine::Vector3 direction1, engine::Vector3 direction2);
    // Quadratic Bezier point a -> b -> c at t clamped to [0, 1].
    static engine::Vector3 Curve(engine::Vector3 a, engine::Vector3 b, engine::Vector3 c, float t);
    static engine::Vector3 CurveUnclamped(engine::Vector3 a, engine::Vector3 b, engine::Vector3 c, float t);
    // The two first-level Bezier points at clamped t, then the first moved towards the
    // second by at most t units (t itself, unclamped).
    static engine::Vector3 CurveMoveTowords(engine::Vector3 a, engine::Vector3 b, engine::Vector3 c, float t);
    // `count` points around the origin at equal angles from +z; x is scaled by the radius
    // twice (an ellipse unless radius is 1). Empty for count <= 0.
    static std::vector<engine::Vector3> GetPositionsInRadius(int count, float radius);

    // --- Colour and scene helpers -------------------------------------------------

    // Adds the offsets in hue/saturation/value space; value may exceed 1 (no clamping);
    // alpha of the result is always 1.
    static engine::Color AddHSVToRGB(engine::Color color, float h, float s, float v);
    // World position zero, world rotation identity, local scale one.
    static void ResetAll(engine::Transform& transform);
    // Local position zero, local rotation identity, local scale one.
    static void LocalResetAll(engine::Transform& transform);
    // Nearest object to origin (the earlier one on a tie); null for an empty list.
    static engine::SceneObject* GetClosestObject(engine::Vector3 origin, std::span<engine::SceneObject* const> objects);
    // Among the objects whose colliders overlap the sphere, the one whose transform is
    // nearest to origin (the first of equals); null when none overlaps.
    static engine::SceneObject* GetClosestObject(engine::Vector3 origin, float radius, int layerMask);
    // The objects of every overlapping collider, in the order the query returns them.
    static std::vector<engine::SceneObject*> GetClosestObjects(engine::Vector3 origin, float radius, int layerMask);

    // At most maxColliders overlapping colliders; for each, its T (null when it has none).
    template <class T>
    static std::vector<T*> GetObjectsSphere(engine::Vector3 origin, float radius, int maxColliders, int layerMask);
    template <class T>
    static std::vector<T*> GetObjectsBox(engine::Vector3 center, engine::Vector3 halfExtents,
                                         engine::Quaternion rotation, int maxColliders, int layerMask);

    // Sorts by world y of each element's transform, ascending (descending when reverse);
    // not stable.
    template <class T>
    static void SortByY(std::vector<T*>& list, bool reverse);

private:
    template <class T>
    static std::vector<T*> ComponentsOf(std::span<engine::Collider* const> colliders);
};

// --- Templates ---------------------------------------------------------------------

#include <algorithm>

template <class T>
std::vector<T*> Utils::ComponentsOf(std::span<engine::Collider* const> colliders) {
    std::vector<T*> result;
    result.reserve(colliders.size());
    for (engine::Collider* c : colliders) result.push_back(c->transform().gameObject().template GetComponent<T>());
    return result;
}

template <class T>
std::vector<T*> Utils::GetObjectsSphere(engine::Vector3 origin, float radius, int maxColliders, int layerMask) {
    std::vector<engine::Collider*> buffer(static_cast<std::size_t>(std::max(maxColliders, 0)));
    int n = engine::Physics::OverlapSphereNonAlloc(origin, radius, buffer, layerMask);
    return ComponentsOf<T>(std::span<engine::Collider* const>(buffer.data(), static_cast<std::size_t>(n)));
}

template <class T>
std::vector<T*> Utils::GetObjectsBox(engine::Vector3 center, engine::Vector3 halfExtents, engine::Quaternion rotation,
                                     int maxColliders, int layerMask) {
    std::vector<engine::Collider*> buffer(static_cast<std::size_t>(std::max(maxColliders, 0)));
    int n = engine::Physics::OverlapBoxNonAlloc(center, halfExtents, rotation, buffer, layerMask);
    return ComponentsOf<T>(std::span<engine::Collider* const>(buffer.data(), static_cast<std::size_t>(n)));
}

template <class T>
void Utils::SortByY(std::vector<T*>& list, bool reverse) {
    if (reverse)
        std::sort(list.begin(), list.end(),
                  [](T* a, T* b) { return a->transform().position().y > b->transform().position().y; });
    else
        std::sort(list.begin(), list.end(),
                  [](T* a, T* b) { return a->transform().position().y < b->transform().position().y; });
}
