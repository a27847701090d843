#pragma once
// The built-in shapes a renderer can draw; each is a unit shape centred on the origin
// (1 unit across) unless noted, scaled by the Transform.
#include <array>
#include <string_view>

#include "engine/scene/FieldVisitor.h"

namespace engine {

enum class PrimitiveMesh {
    Cube,
    Sphere,
    Capsule,   // 2 units high, 1 across, along y
    Cylinder,  // 2 units high, 1 across, along y
    Plane,     // 10 x 10 units in x and z, facing up
    Quad,      // 1 x 1 in x and y, facing -z (towards a camera looking along +z)
    Ramp,      // wedge: bottom 1 x 1, rising from 0 at -z to 1 at +z
    Cone,      // 1 unit high along y, base 1 across
    HexPrism,  // hexagonal column, 1 across the corners, 1 high along y
    Torus,     // ring in the x-y plane, 1 across outside, tube 0.2 thick
};

template <>
struct EnumNames<PrimitiveMesh> {
    static constexpr std::array<std::string_view, 10> names{"Cube", "Sphere", "Capsule",  "Cylinder", "Plane",
                                                            "Quad", "Ramp",   "Cone",     "HexPrism", "Torus"};
};

}  // namespace engine
