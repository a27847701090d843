#pragma once
// SpriteBatch: textured, coloured triangles gathered on the CPU for one draw call (the
// screen interface, or the blended world layer of particles, trails and labels).
#include <cstdint>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

namespace platform::gl {

struct SpriteVertex {
    float x, y, z;
    float u, v;
    std::uint8_t r, g, b, a;
};

class SpriteBatch {
public:
    void Clear() { vertices_.clear(); }
    // Corners in order; texture coordinates (u0, v0) at the first, (u1, v1) at the third.
    void Quad(engine::Vector3 p0, engine::Vector3 p1, engine::Vector3 p2, engine::Vector3 p3, float u0, float v0,
              float u1, float v1, engine::Color color);
    void Triangle(engine::Vector3 a, engine::Vector3 b, engine::Vector3 c, float u, float v, engine::Color color);
    struct Corner {
        engine::Vector3 p;
        float u, v;
    };
    void Triangle(const Corner& a, const Corner& b, const Corner& c, engine::Color color);

    const std::vector<SpriteVertex>& vertices() const { return vertices_; }
    bool empty() const { return vertices_.empty(); }

private:
    void Add(engine::Vector3 p, float u, float v, const std::uint8_t (&rgba)[4]);
    std::vector<SpriteVertex> vertices_;
};

}  // namespace platform::gl
