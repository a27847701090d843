#pragma once
// QuaternionExtensions: a quaternion as the four numbers of a Vector4 (x, y, z, w).
#include "engine/math/Quaternion.h"
#include "engine/math/Vector4.h"

namespace Signalry {

struct QuaternionExtensions {
    static constexpr engine::Vector4 ToVector4(engine::Quaternion q) { return {q.x, q.y, q.z, q.w}; }
};

}  // namespace Signalry
