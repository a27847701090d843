#pragma once
// Renderer: base of everything drawn with a material (meshes, particles, trails). It
// holds a shared material; material() gives the renderer its own copy the first time it
// is asked (later calls return that copy), leaving the shared one and its other users
// untouched. The copy lives as long as the renderer.
#include <memory>

#include "engine/scene/Component.h"

namespace engine {

class Material;

class Renderer : public Component {
public:
    ~Renderer() override;

    Material* sharedMaterial() const { return shared_; }
    void SetSharedMaterial(Material* material) { shared_ = material; }
    // This renderer's own material (a copy of the shared one, made on first use; a plain
    // white material when none is set). Also becomes the shared material.
    Material* material();
    bool hasOwnMaterial() const { return own_ && shared_ == own_.get(); }

    void Fields(FieldVisitor& v) override;

protected:
    Renderer();

private:
    Material* shared_ = nullptr;
    std::unique_ptr<Material> own_;
};

}  // namespace engine
