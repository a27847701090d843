/*
 * Works out a label's opacity, line height and screen box from its arguments alone. Tests along
 * the flattened forward come first, then the anchor's depth in camera space sets the scale for the
 * cap and the box. Each early return leaves visible false, though opacity may already be above 0.
 */
#include "engine/render/WorldLabelView.h"

#include "engine/math/Mathf.h"

namespace engine {

LabelView ViewWorldLabel(const LabelCamera& camera, const LabelShape& label) {
    LabelView view;
    const Vector3 forward = camera.rotation * Vector3::forward();
    Vector3 flat(forward.x, 0.f, forward.z);
    flat = flat.sqrMagnitude() > 1e-8f ? flat.normalized() : forward;  // looking straight down: the view's forward
    const Vector3 from = camera.hasFocus ? camera.focus : camera.position;
    const float ahead = Vector3::Dot(label.position - from, flat);

    // passed
    if (label.hideWhenPassed && ahead < -kPassedMargin) return view;
    // fade
    view.opacity = 1.f;
    if (label.showDistance > 0.f) {
        if (ahead > label.showDistance) return view;
        // With showDistance 40 the fade spans 10 units: opacity is 0 at 40 ahead, 0.5 at 35, and 1
        // from 30 inward.
        view.opacity = Mathf::Clamp01((label.showDistance - ahead) / (label.showDistance * kFadeShare));
        if (view.opacity <= 0.f) return view;
    }
    const Vector3 local = Quaternion::Inverse(camera.rotation) * (label.position - camera.position);
    const float tanHalf = Mathf::Tan(camera.fieldOfView * 0.5f * Mathf::Deg2Rad);
    // Depth and tanHalf are divisors below, so zero must not get past here.
    if (local.z <= camera.nearClip || tanHalf <= 0.f || camera.screenHeight <= 0.f) return view;

    // fit
    float height = label.lineHeight, width = label.textWidth;
    // Height shrinks by the same ratio, keeping the text's proportions: width 4 with maxWidth 2
    // halves both.
    if (label.maxWidth > 0.f && width > label.maxWidth) {
        height *= label.maxWidth / width;
        width = label.maxWidth;
    }
    // size: pixels per world unit at the label's depth, the same across and up
    const float pixels = camera.screenHeight / (2.f * local.z * tanHalf);
    // The cap in world units at this depth: 1920 pixels high at 166 pixels per unit gives about
    // 1.16.
    const float tallest = kMaxScreenShare * camera.screenHeight / pixels;
    if (height > tallest) {
        width *= tallest / height;
        height = tallest;
    }
    if (height <= 0.f) return view;

    const float cx = camera.screenWidth * 0.5f + local.x * pixels;
    const float cy = camera.screenHeight * 0.5f + local.y * pixels;
    view.visible = true;
    view.lineHeight = height;
    const float block = height * static_cast<float>(label.lines > 1 ? label.lines : 1);
    // The cap holds per line, so three lines may fill three times its share.
    view.screenRect = Rect(cx - width * label.alignX * pixels, cy - block * 0.5f * pixels, width * pixels, block * pixels);
    return view;
}

}  // namespace engine
