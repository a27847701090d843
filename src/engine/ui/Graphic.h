#pragma once
// Graphic: base of the interface elements that draw in a rectangle (images, texts).
// A graphic with raycastTarget takes touches: hit tests stop at it.
#include "engine/math/Color.h"
#include "engine/scene/Component.h"

namespace engine {

class Canvas;
class RectTransform;

class Graphic : public Component {
public:
    Color color() const { return color_; }
    void SetColor(Color c) { color_ = c; }
    bool raycastTarget() const { return raycastTarget_; }
    void SetRaycastTarget(bool on) { raycastTarget_ = on; }

    // The nearest canvas above (or on) this object; null outside any canvas.
    Canvas* canvas() const;
    RectTransform* rectTransform() const;

    // Colour after the alpha of the enclosing canvas groups: what the window draws.
    Color EffectiveColor() const;

    void Fields(FieldVisitor& v) override;

protected:
    Graphic() = default;

private:
    Color color_ = Color::white();
    bool raycastTarget_ = true;
};

}  // namespace engine
