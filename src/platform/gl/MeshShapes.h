#pragma once
// MeshShapes: the vertices of the built-in shapes (position, normal, texture coordinate
// per vertex; 16-bit indices), made once on the CPU and uploaded by the renderer.
#include <cstdint>
#include <vector>

#include "engine/render/PrimitiveMesh.h"

namespace platform::gl {

struct MeshData {
    std::vector<float> vertices;  // x y z, nx ny nz, u v
    std::vector<std::uint16_t> indices;
    float radius = 0.f;  // of the bounding sphere around the origin, before scaling

    static constexpr int kFloatsPerVertex = 8;
    int vertexCount() const { return static_cast<int>(vertices.size()) / kFloatsPerVertex; }
};

MeshData BuildMesh(engine::PrimitiveMesh mesh);

}  // namespace platform::gl
