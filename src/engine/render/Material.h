#pragma once
// Material: how a surface looks (colour, texture, texture scroll). Materials are shared:
// every renderer that holds one draws with its current values, so changing it changes
// them all. Data assets of materials are loaded once for the whole run; a renderer that
// needs its own look asks for Renderer::material(), which copies.
#include <string>
#include <string_view>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/Object.h"

namespace engine {

class Material final : public Object {
public:
    Material() = default;
    explicit Material(std::string_view name);
    // A copy with its own identity (and handle).
    Material(const Material& source, std::string_view name);

    Color color() const { return color_; }
    void SetColor(Color c) { color_ = c; }
    // Texture name in the content; empty for a plain colour.
    const std::string& mainTexture() const { return mainTexture_; }
    void SetMainTexture(std::string_view name) { mainTexture_.assign(name); }
    // Texture coordinates are scaled, then offset (in texture widths).
    Vector2 mainTextureOffset() const { return mainTextureOffset_; }
    void SetMainTextureOffset(Vector2 offset) { mainTextureOffset_ = offset; }
    Vector2 mainTextureScale() const { return mainTextureScale_; }
    void SetMainTextureScale(Vector2 scale) { mainTextureScale_ = scale; }

    void Fields(FieldVisitor& v);

private:
    Color color_ = Color::white();
    std::string mainTexture_;
    Vector2 mainTextureOffset_;
    Vector2 mainTextureScale_ = Vector2::one();
};

}  // namespace engine
