#pragma once
// MeshRenderer: draws one built-in shape with its material at the object's Transform.
#include "engine/render/PrimitiveMesh.h"
#include "engine/render/Renderer.h"

namespace engine {

class MeshRenderer final : public Renderer {
public:
    PrimitiveMesh mesh() const { return mesh_; }
    void SetMesh(PrimitiveMesh mesh) { mesh_ = mesh; }
    bool castShadows() const { return castShadows_; }
    void SetCastShadows(bool on) { castShadows_ = on; }

    void Fields(FieldVisitor& v) override;

private:
    PrimitiveMesh mesh_ = PrimitiveMesh::Cube;
    bool castShadows_ = true;
};

}  // namespace engine
