#pragma once
// Vector4Extensions: the quaternion with a Vector4's four components (x, y, z, w), as
// they are (not normalised).
#include "engine/math/Quaternion.h"
#include "engine/math/Vector4.h"

namespace Signalry {

struct Vector4Extensions {
    static constexpr engine::Quaternion ToQuaternion(engine::Vector4 v) { return {v.x, v.y, v.z, v.w}; }
};

}  // namespace Signalry
