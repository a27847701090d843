#pragma once
// MeshRenderer: draws one built-in shape with its material at the object's Transform.
// A shape standing on the track casts a blob shadow unless castShadows is off (the parts
// of a composed object leave theirs off but one); shadowsOnly draws the shadow and not the
// shape, for a composed object whose parts all move (a walker's legs).
#include "engine/render/PrimitiveMesh.h"
#include "engine/render/Renderer.h"

namespace engine {

class MeshRenderer final : public Renderer {
public:
    PrimitiveMesh mesh() const { return mesh_; }
    void SetMesh(PrimitiveMesh mesh) { mesh_ = mesh; }
    bool castShadows() const { return castShadows_; }
    void SetCastShadows(bool on) { castShadows_ = on; }
    bool shadowsOnly() const { return shadowsOnly_; }
    void SetShadowsOnly(bool on) { shadowsOnly_ = on; }

    void Fields(FieldVisitor& v) override;

private:
    PrimitiveMesh mesh_ = PrimitiveMesh::Cube;
    bool castShadows_ = true;
    bool shadowsOnly_ = false;
};

}  // namespace engine
