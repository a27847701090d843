#pragma once
// LoaderDrum: the revolver-like drum the loader's bullets sit in. The drum turns about
// the loop's axis (its local x) with the chamber bullet (the loader's first), the angle
// it moves along the loop each frame, so it turns exactly as fast as the bullets ride:
// at rest while they rest, faster with every fire-rate upgrade. A bullet placed anew
// (a lay-out) turns it along; when the chamber bullet changes it holds still that frame.
// Its size follows the loop the bullets ride: built for a loop of radius builtForRadius,
// it grows with the second, wider path.
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class Transform;
}
namespace spline {
class SplineFollower;
}
class GunManager;

class LoaderDrum final : public engine::Component {
public:
    engine::Ref<GunManager> gunManager;
    engine::Ref<engine::Transform> drum;
    float builtForRadius = 0.75f;

    // Degrees turned since the start, counted forward along the loop.
    double angle() const { return angle_; }

    void LateUpdate() override;
    void Fields(engine::FieldVisitor& v) override;

private:
    engine::Ref<spline::SplineFollower> chamber_;
    double lastPercent_ = 0;
    double angle_ = 0;
};
