/*
 * Builds materials by name or as copies, and exposes their look to a field visitor.
 */
#include "engine/render/Material.h"

namespace engine {

Material::Material(std::string_view name) { SetName(std::string(name)); }

// The members are copied one by one and the Object base starts fresh, so a new field must be added
// here too.
Material::Material(const Material& source, std::string_view name)
    : color_(source.color_),
      mainTexture_(source.mainTexture_),
      mainTextureOffset_(source.mainTextureOffset_),
      mainTextureScale_(source.mainTextureScale_) {
    SetName(std::string(name));
}

void Material::Fields(FieldVisitor& v) {
    Field(v, "color", color_);
    Field(v, "mainTexture", mainTexture_);
    Field(v, "mainTextureOffset", mainTextureOffset_);
    Field(v, "mainTextureScale", mainTextureScale_);
}

}  // namespace engine
