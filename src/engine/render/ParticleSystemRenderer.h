#pragma once
// ParticleSystemRenderer: how the particles of the ParticleSystem on the same object are
// drawn: camera-facing quads, or a built-in shape per particle, with its material.
#include <array>
#include <string_view>

#include "engine/render/PrimitiveMesh.h"
#include "engine/render/Renderer.h"

namespace engine {

enum class ParticleRenderMode { Billboard, Mesh };

template <>
struct EnumNames<ParticleRenderMode> {
    static constexpr std::array<std::string_view, 2> names{"Billboard", "Mesh"};
};

class ParticleSystemRenderer final : public Renderer {
public:
    ParticleRenderMode renderMode = ParticleRenderMode::Billboard;
    PrimitiveMesh mesh = PrimitiveMesh::Cube;  // with Mesh mode

    void Fields(FieldVisitor& v) override;
};

}  // namespace engine
