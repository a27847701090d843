/*
 * Copies the shared material on demand and lists the current material pointer as a data field.
 */
#include "engine/render/Renderer.h"

#include "engine/render/Material.h"

namespace engine {

Renderer::Renderer() = default;
Renderer::~Renderer() = default;

Material* Renderer::material() {
    if (hasOwnMaterial()) return own_.get();
    // Also reached when another material was set after an earlier copy: assigning own_ then frees
    // that older copy.
    if (shared_) own_ = std::make_unique<Material>(*shared_, shared_->name() + " (Instance)");
    else own_ = std::make_unique<Material>("Default (Instance)");
    shared_ = own_.get();
    return shared_;
}

void Renderer::Fields(FieldVisitor& v) { Field(v, "sharedMaterial", shared_); }

}  // namespace engine
