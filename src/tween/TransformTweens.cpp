/*
 * Builds tweens of a Transform's position, rotation and scale. Each public function picks an
 * Accessor, a pair of lambdas that read and write one property as plain floats, and Make packs it
 * with the target, value and duration into a TweenManager::Setup. Jump, Rotate and Swing add their
 * own fields before the Setup goes to Create on the manager that belongs to the target. The
 * functions never write the transform themselves; that is left to the accessor's second lambda.
 */
#include "tween/TransformTweens.h"

#include "engine/math/Quaternion.h"
#include "engine/scene/Transform.h"
#include "tween/TweenManager.h"

namespace tween {

using detail::Accessor;
using detail::Shape;
using detail::SpeedMetric;
using detail::TweenRecord;

namespace {

// The downcast is unchecked. It holds because Make takes the target as a Transform&, so these
// accessors must not be paired with any other kind of object.
engine::Transform& T(engine::Object* o) { return *static_cast<engine::Transform*>(o); }

// Put and Take both handle exactly three floats, so they suit only accessors whose first field is
// 3.
void Put(engine::Vector3 v, float* out) {
    out[0] = v.x;
    out[1] = v.y;
    out[2] = v.z;
}
engine::Vector3 Take(const float* in) { return {in[0], in[1], in[2]}; }

// The leading number is how many floats the two lambdas exchange, and it has to match what they
// read and write.
const Accessor kPosition{3, SpeedMetric::Distance,
                         [](TweenRecord&, engine::Object* o, float* out) { Put(T(o).position(), out); },
                         [](TweenRecord&, engine::Object* o, const float* in) { T(o).SetPosition(Take(in)); }};
const Accessor kLocalPosition{
    3, SpeedMetric::Distance, [](TweenRecord&, engine::Object* o, float* out) { Put(T(o).localPosition(), out); },
    [](TweenRecord&, engine::Object* o, const float* in) { T(o).SetLocalPosition(Take(in)); }};
// The tweened values are three Euler angles, not a quaternion. The rotation is rebuilt from all
// three at each write, so a change made to it elsewhere during the tween is overwritten.
const Accessor kRotation{3, SpeedMetric::Distance,
                         [](TweenRecord&, engine::Object* o, float* out) { Put(T(o).eulerAngles(), out); },
                         [](TweenRecord&, engine::Object* o, const float* in) {
                             T(o).SetRotation(engine::Quaternion::Euler(Take(in)));
                         }};
const Accessor kLocalRotation{3, SpeedMetric::Distance,
                              [](TweenRecord&, engine::Object* o, float* out) { Put(T(o).localEulerAngles(), out); },
                              [](TweenRecord&, engine::Object* o, const float* in) {
                                  T(o).SetLocalRotation(engine::Quaternion::Euler(Take(in)));
                              }};
const Accessor kScale{3, SpeedMetric::Distance,
                      [](TweenRecord&, engine::Object* o, float* out) { Put(T(o).localScale(), out); },
                      [](TweenRecord&, engine::Object* o, const float* in) { T(o).SetLocalScale(Take(in)); }};

// One axis of the world or local position; the others are read fresh at every write.
template <int Axis, bool Local>
const Accessor kAxis{1, SpeedMetric::Distance,
                     [](TweenRecord&, engine::Object* o, float* out) {
                         engine::Vector3 p = Local ? T(o).localPosition() : T(o).position();
                         // A width of 1 means only this first slot is used, whichever axis was
                         // chosen.
                         out[0] = p[Axis];
                     },
                     [](TweenRecord&, engine::Object* o, const float* in) {
                         // Starting from the current position keeps the other two components as
                         // they are now. That lets an x tween and a y tween run on one transform
                         // together; writing back a position saved at the start would undo the
                         // other's work.
                         engine::Vector3 p = Local ? T(o).localPosition() : T(o).position();
                         p[Axis] = in[0];
                         if (Local) T(o).SetLocalPosition(p);
                         else T(o).SetPosition(p);
                     }};

// Fills in what every tween here needs; fields not set keep their Setup defaults. The value is an
// end value for Lerp and Jump but a strength for Punch and Shake. Setup stores the accessor's
// address, so pass one of the constants above, not a temporary.
TweenManager::Setup Make(engine::Transform& target, const Accessor& accessor, engine::Vector3 value, float duration,
                        Shape shape = Shape::Lerp) {
    TweenManager::Setup s;
    s.target = &target;
    s.accessor = &accessor;
    s.shape = shape;
    Put(value, s.given);
    s.duration = duration;
    return s;
}

Tween Axis(engine::Transform& target, const Accessor& accessor, float end, float duration) {
    // The end value goes in the first slot for any axis, and the zeros are padding. DOMoveY to 5
    // gives {5, 0, 0}, and kAxis<1, false> writes that first float to y.
    TweenManager::Setup s = Make(target, accessor, {end, 0.f, 0.f}, duration);
    return TweenManager::For(target).Create(s);
}

// Needs a three-float position accessor, since the arcs are added on y; the accessor decides
// whether that is world or local y.
Tween Jump(engine::Transform& target, const Accessor& accessor, engine::Vector3 end, float jumpPower, int numJumps,
           float duration) {
    TweenManager::Setup s = Make(target, accessor, end, duration, Shape::Jump);
    s.jumpPower = jumpPower;
    s.numJumps = numJumps;
    return TweenManager::For(target).Create(s);
}

Tween Rotate(engine::Transform& target, const Accessor& accessor, engine::Vector3 end, float duration, RotateMode mode) {
    TweenManager::Setup s = Make(target, accessor, end, duration);
    // Only Fast turns this flag on. Any other mode turns it off explicitly, whatever the Setup
    // default is.
    s.shortestRotation = mode == RotateMode::Fast;
    return TweenManager::For(target).Create(s);
}

// Common to punches and shakes, which differ only in the shape and in where elasticity comes from.
// The strength is in the units of the accessor: scale factors, distance or degrees.
Tween Swing(engine::Transform& target, const Accessor& accessor, Shape shape, engine::Vector3 strength, float duration,
            int vibrato, float elasticity) {
    TweenManager::Setup s = Make(target, accessor, strength, duration, shape);
    s.vibrato = vibrato;
    s.elasticity = elasticity;
    return TweenManager::For(target).Create(s);
}

}  // namespace

Tween DOMove(engine::Transform& target, engine::Vector3 end, float duration) {
    return TweenManager::For(target).Create(Make(target, kPosition, end, duration));
}
Tween DOLocalMove(engine::Transform& target, engine::Vector3 end, float duration) {
    return TweenManager::For(target).Create(Make(target, kLocalPosition, end, duration));
}
// The template arguments choose the axis (0, 1, 2 for x, y, z) and the space, so each single-axis
// function has an accessor object of its own.
Tween DOMoveX(engine::Transform& target, float end, float duration) { return Axis(target, kAxis<0, false>, end, duration); }
Tween DOMoveY(engine::Transform& target, float end, float duration) { return Axis(target, kAxis<1, false>, end, duration); }
Tween DOMoveZ(engine::Transform& target, float end, float duration) { return Axis(target, kAxis<2, false>, end, duration); }
Tween DOLocalMoveX(engine::Transform& target, float end, float duration) {
    return Axis(target, kAxis<0, true>, end, duration);
}
Tween DOLocalMoveY(engine::Transform& target, float end, float duration) {
    return Axis(target, kAxis<1, true>, end, duration);
}
Tween DOLocalMoveZ(engine::Transform& target, float end, float duration) {
    return Axis(target, kAxis<2, true>, end, duration);
}

Tween DOJump(engine::Transform& target, engine::Vector3 end, float jumpPower, int numJumps, float duration) {
    return Jump(target, kPosition, end, jumpPower, numJumps, duration);
}
Tween DOLocalJump(engine::Transform& target, engine::Vector3 end, float jumpPower, int numJumps, float duration) {
    return Jump(target, kLocalPosition, end, jumpPower, numJumps, duration);
}

Tween DORotate(engine::Transform& target, engine::Vector3 eulerEnd, float duration, RotateMode mode) {
    return Rotate(target, kRotation, eulerEnd, duration, mode);
}
Tween DOLocalRotate(engine::Transform& target, engine::Vector3 eulerEnd, float duration, RotateMode mode) {
    return Rotate(target, kLocalRotation, eulerEnd, duration, mode);
}

Tween DOScale(engine::Transform& target, engine::Vector3 end, float duration) {
    return TweenManager::For(target).Create(Make(target, kScale, end, duration));
}
// The single number is copied to all three axes, so an unevenly scaled object ends up evenly
// scaled.
Tween DOScale(engine::Transform& target, float end, float duration) {
    return DOScale(target, engine::Vector3(end, end, end), duration);
}

Tween DOPunchScale(engine::Transform& target, engine::Vector3 punch, float duration, int vibrato, float elasticity) {
    return Swing(target, kScale, Shape::Punch, punch, duration, vibrato, elasticity);
}
Tween DOPunchPosition(engine::Transform& target, engine::Vector3 punch, float duration, int vibrato, float elasticity) {
    return Swing(target, kLocalPosition, Shape::Punch, punch, duration, vibrato, elasticity);
}
// Uses the local Euler accessor directly and bypasses Rotate, so shortestRotation keeps its
// default.
Tween DOPunchRotation(engine::Transform& target, engine::Vector3 punch, float duration, int vibrato, float elasticity) {
    return Swing(target, kLocalRotation, Shape::Punch, punch, duration, vibrato, elasticity);
}

// Duration comes before strength here, the reverse of the punch functions, because strength has a
// default. The final 1 fills Swing's elasticity argument, which the shake functions do not offer
// to callers.
Tween DOShakePosition(engine::Transform& target, float duration, engine::Vector3 strength, int vibrato) {
    return Swing(target, kLocalPosition, Shape::Shake, strength, duration, vibrato, 1.f);
}
Tween DOShakeScale(engine::Transform& target, float duration, engine::Vector3 strength, int vibrato) {
    return Swing(target, kScale, Shape::Shake, strength, duration, vibrato, 1.f);
}

}  // namespace tween
