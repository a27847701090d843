/*
 * Expands quads and triangles into a flat vertex list, three entries per triangle and no indices.
 * The public calls convert the colour to bytes once and pass each corner through Add. Vertices
 * stay in the order of the calls, and they pile up until Clear.
 */
#include "platform/gl/SpriteBatch.h"

#include <algorithm>

namespace platform::gl {
namespace {
std::uint8_t Byte(float c) { return static_cast<std::uint8_t>(std::clamp(c, 0.f, 1.f) * 255.f + 0.5f); }
}  // namespace

void SpriteBatch::Add(engine::Vector3 p, float u, float v, const std::uint8_t (&rgba)[4]) {
    vertices_.push_back({p.x, p.y, p.z, u, v, rgba[0], rgba[1], rgba[2], rgba[3]});
}

void SpriteBatch::Quad(engine::Vector3 p0, engine::Vector3 p1, engine::Vector3 p2, engine::Vector3 p3, float u0,
                       float v0, float u1, float v1, engine::Color color) {
    const std::uint8_t c[4] = {Byte(color.r), Byte(color.g), Byte(color.b), Byte(color.a)};
    // Split along the diagonal p0 to p2; p1 takes (u1, v0) and p3 takes (u0, v1).
    Add(p0, u0, v0, c);
    Add(p1, u1, v0, c);
    Add(p2, u1, v1, c);
    Add(p0, u0, v0, c);
    Add(p2, u1, v1, c);
    Add(p3, u0, v1, c);
}

void SpriteBatch::Triangle(engine::Vector3 a, engine::Vector3 b, engine::Vector3 c, float u, float v,
                           engine::Color color) {
    const std::uint8_t k[4] = {Byte(color.r), Byte(color.g), Byte(color.b), Byte(color.a)};
    Add(a, u, v, k);
    Add(b, u, v, k);
    Add(c, u, v, k);
}

void SpriteBatch::Triangle(const Corner& a, const Corner& b, const Corner& c, engine::Color color) {
    const std::uint8_t k[4] = {Byte(color.r), Byte(color.g), Byte(color.b), Byte(color.a)};
    Add(a.p, a.u, a.v, k);
    Add(b.p, b.u, b.v, k);
    Add(c.p, c.u, c.v, k);
}

}  // namespace platform::gl
