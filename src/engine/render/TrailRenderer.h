#pragma once
// TrailRenderer: a ribbon behind a moving object. The window keeps the trail's points;
// this holds its settings, and Clear() tells the window to drop the points so far (a
// pooled bullet must not draw a streak from where it was last used).
#include "engine/math/Color.h"
#include "engine/render/Renderer.h"

namespace engine {

class TrailRenderer final : public Renderer {
public:
    float time = 5.f;  // seconds a point of the trail lasts
    bool emitting = true;
    float startWidth = 1.f;
    float endWidth = 0.f;
    Color startColor = Color::white();
    Color endColor{1.f, 1.f, 1.f, 0.f};

    void Clear() { ++clearCount_; }
    // Clear calls so far: the window compares it with what it last saw.
    int clearCount() const { return clearCount_; }

    void Fields(FieldVisitor& v) override;

private:
    int clearCount_ = 0;
};

}  // namespace engine
