#pragma once
// SplineFollower: moves its object along a SplinePath at followSpeed world units per
// second (negative goes towards the start), so the world speed is the same however the
// control points are spaced, and fires the path's trigger points it crosses.
//
// Crossing rule: a move from percent a to percent b crosses the positions in (a, b]
// (towards the end) or [b, a) (towards the start): a trigger exactly where a move
// starts does not fire, one exactly where it ends does. On a wrapping path 0 and 1 are
// the same point: a lap that passes it fires the triggers at 1.0 and then those at 0.0,
// and a follower resting there after a wrap fires neither again when it moves on.
// Placing the follower (SetPercent, SetDistance, SetSpline) fires nothing.
//
// While a trigger's listeners run, the follower sits at the trigger (its percent and,
// when motion is applied, its transform). If a listener stops it (follow turned off) or
// moves or places it, the rest of the move is dropped: no later trigger of that move
// fires and the follower stays where the listener left it. A listener that changes
// followSpeed does not shorten the move in progress; the new speed counts from the next
// frame, so followers that share a speed keep their spacing.
#include <array>
#include <cstdint>
#include <functional>
#include <string_view>
#include <utility>

#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "spline/SplinePath.h"

namespace spline {

// Default stops at the ends; Loop wraps from the end to the start (and back).
enum class WrapMode { Default, Loop };

}  // namespace spline

template <>
struct engine::EnumNames<spline::WrapMode> {
    static constexpr std::array<std::string_view, 2> names{"Default", "Loop"};
};

namespace spline {

class SplineFollower : public engine::Component {
public:
    using Callback = std::function<void(SplineFollower&)>;

    // Data.
    engine::Ref<SplinePath> spline;
    float followSpeed = 1.0f;  // world units per second
    bool follow = true;        // moves in Update when set
    WrapMode wrapMode = WrapMode::Loop;
    bool applyPosition = true;
    bool applyRotation = true;
    engine::Vector3 offset;          // in the path's frame: x right, y up, z forward
    engine::Vector3 rotationOffset;  // Euler degrees, applied after the path's rotation

    SplinePath* GetSpline() const { return spline.Get(); }
    // Puts the follower on another path at the same percent, firing nothing.
    void SetSpline(SplinePath* path);

    double GetPercent() const { return percent_; }
    // Wraps with Loop, clamps otherwise; fires nothing.
    void SetPercent(double percent);
    // World distance from the path's start.
    double GetDistance() const;
    void SetDistance(double distance);
    // World length of the path (0 without one).
    double CalculateLength() const;

    // Moves `distance` world units along the path, firing the triggers crossed.
    void Move(double distance);

    // Called after the triggers at the end of a lap or a stop at an end, moving towards
    // the end (onEndReached) or the start (onBeginReached).
    void SetOnEndReached(Callback callback) { onEndReached_ = std::move(callback); }
    void SetOnBeginReached(Callback callback) { onBeginReached_ = std::move(callback); }

    // The path's sample at the current percent, in world space.
    SplineSample sample() const;
    // Writes position and rotation (as enabled) from the current percent. A follower that
    // is a child of its path (the loader's bullets) is placed in the path's own space.
    void ApplyMotion();

    void Update() override;
    void Fields(engine::FieldVisitor& v) override;

private:
    // Calls the listeners of one crossed trigger; true when the move must stop.
    bool Cross(SplineTrigger& trigger, double position, bool wasFollowing);
    // Same for an end callback.
    bool Reach(const Callback& callback, bool wasFollowing);
    bool Interrupted(bool wasFollowing) const;

    double percent_ = 0.0;
    std::uint64_t placement_ = 0;  // moves on at every placement or move
    std::uint64_t placementAtCross_ = 0;
    engine::Handle splineAtCross_;
    // A follower that does not move skips re-applying while what it applied still holds:
    // the same percent, path, settings, and no transform of it, its path or a parent
    // changed since (the transforms' change clock as it applied).
    bool StillApplied() const;
    struct Applied {
        bool valid = false;
        double percent = 0.0;
        engine::Handle path;
        std::uint64_t pathVersion = 0;
        std::uint64_t clock = 0;
        engine::Vector3 offset, rotationOffset;
        bool position = false, rotation = false;
    };
    Applied applied_;
    Callback onEndReached_;
    Callback onBeginReached_;
};

}  // namespace spline
