/*
 * Fits a root overlay canvas to the screen and answers where a canvas stands among the canvases
 * above it. Enabling one registers it with CanvasRegistry and lays it out at once; after that
 * Update calls Refresh, which does work only when Screen::version() differs from the version last
 * seen. Setters that affect the scale wipe that stored version, so their effect shows at the next
 * Refresh, not inside the setter.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/loop/Engine.h"
#include "engine/math/Mathf.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/CanvasRegistry.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"

namespace engine {

void Canvas::SetRenderMode(CanvasRenderMode mode) {
    renderMode_ = mode;
    Invalidate();
}

void Canvas::SetReferenceResolution(Vector2 r) {
    referenceResolution_ = r;
    Invalidate();
}

void Canvas::SetMatchWidthOrHeight(float match) {
    matchWidthOrHeight_ = Mathf::Clamp01(match);
    Invalidate();
}

void Canvas::SetScreenMatchMode(CanvasScreenMatch mode) {
    screenMatchMode_ = mode;
    Invalidate();
}

float Canvas::scaleFactor() const {
    if (renderMode_ != CanvasRenderMode::ScreenSpaceOverlay) return 1.f;
    // Keeps the divisions and logarithms below away from a zero or negative reference size.
    if (referenceResolution_.x <= 0.f || referenceResolution_.y <= 0.f) return 1.f;
    // Log space, so a screen twice as wide and half as high scales by 1 at match 0.5.
    const float logWidth = std::log2(static_cast<float>(Screen::width()) / referenceResolution_.x);
    const float logHeight = std::log2(static_cast<float>(Screen::height()) / referenceResolution_.y);
    if (screenMatchMode_ == CanvasScreenMatch::Expand) return std::exp2(std::min(logWidth, logHeight));
    // Reference 1080 x 1920 on a 2160 x 1920 screen gives logs 1 and 0: match 0 scales by 2, match
    // 1 by 1, match 0.5 by about 1.41, while Expand takes the smaller, 1.
    return std::exp2(Mathf::Lerp(logWidth, logHeight, matchWidthOrHeight_));
}

bool Canvas::isRootCanvas() const {
    for (Transform* t = transform().parent(); t; t = t->parent())
        if (Canvas* c = t->gameObject().GetComponent<Canvas>(); c && c->enabled()) return false;
    return true;
}

Canvas* Canvas::rootCanvas() {
    Canvas* root = this;
    for (Transform* t = transform().parent(); t; t = t->parent())
        if (Canvas* c = t->gameObject().GetComponent<Canvas>(); c && c->enabled()) root = c;
    return root;
}

void Canvas::Refresh() {
    if (laidOutVersion_ == Screen::version()) return;
    laidOutVersion_ = Screen::version();
    if (renderMode_ != CanvasRenderMode::ScreenSpaceOverlay || !isRootCanvas()) return;
    RectTransform* rt = GetComponent<RectTransform>();
    if (!rt) return;
    const float scale = scaleFactor();
    const float w = static_cast<float>(Screen::width());
    const float h = static_cast<float>(Screen::height());
    rt->SetPivot(Vector2(0.5f, 0.5f));
    // Dividing here cancels the local scale set below: a 2160 x 3840 screen at scale 2 gets a 1080
    // x 1920 rectangle that still spans every pixel.
    rt->SetSizeDelta(Vector2(w / scale, h / scale));  // children follow their anchors
    Transform& t = transform();
    t.SetLocalRotation(Quaternion::identity());
    t.SetLocalScale(Vector3(scale, scale, 1.f));
    // With the pivot in the middle, the rectangle then runs from pixel 0 to w and 0 to h.
    t.SetPosition(Vector3(w * 0.5f, h * 0.5f, 0.f));
}

void Canvas::OnEnable() {
    gameObject().engine().Service<CanvasRegistry>().Add(*this);
    // Without this, Refresh would return early if the screen version had not moved since the last
    // layout.
    Invalidate();
    Refresh();
}

void Canvas::OnDisable() { gameObject().engine().Service<CanvasRegistry>().Remove(*this); }

void Canvas::Update() { Refresh(); }

void Canvas::Fields(FieldVisitor& v) {
    Field(v, "renderMode", renderMode_);
    Field(v, "sortingOrder", sortingOrder_);
    Field(v, "referenceResolution", referenceResolution_);
    Field(v, "matchWidthOrHeight", matchWidthOrHeight_);
    Field(v, "screenMatchMode", screenMatchMode_);
    // The visitor is handed the members themselves, bypassing the setters and their invalidation.
    Invalidate();
}

}  // namespace engine
