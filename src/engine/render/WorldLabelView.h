#pragma once
// WorldLabelView: how a world label shows for a camera, before any glyph is drawn: the
// rules that keep labels in a 3D run readable on a phone. "Ahead" is measured from what
// the camera follows (its focus: the character) along the camera's forward laid flat,
// so a label's height does not change it.
//   passed: a label more than kPassedMargin behind the focus is hidden (one that is not
//           hideWhenPassed stays, a number rising where money was taken).
//   fade:   a label shows from showDistance ahead, fading in over the farthest
//           kFadeShare of that distance (0: at any distance).
//   fit:    text wider than maxWidth shrinks until it fits (a gate's name in its gate).
//   size:   a line is never taller than kMaxScreenShare of the screen's height, however
//           near the camera the label comes.
// Without a focus, ahead is measured from the camera.
#include "engine/math/Quaternion.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector3.h"

namespace engine {

struct LabelCamera {
    Vector3 position;
    Quaternion rotation = Quaternion::identity();
    float fieldOfView = 60.f;  // vertical, degrees
    float nearClip = 0.3f;     // world units
    float screenWidth = 1080.f, screenHeight = 1920.f;  // pixels
    bool hasFocus = false;
    Vector3 focus;  // world position of what the camera follows
};

struct LabelShape {
    Vector3 position;          // the label's anchor in the world
    float lineHeight = 1.f;    // world units, the Transform's scale applied
    float textWidth = 0.f;     // world units at lineHeight, of the widest line
    int lines = 1;             // stacked, centred on the anchor
    float alignX = 0.5f;       // 0: the text starts at the anchor, 0.5 centred, 1 ends there
    float maxWidth = 0.f;      // world units; 0: any width
    float showDistance = 0.f;  // world units ahead of the focus; 0: at any distance
    bool hideWhenPassed = true;
};

struct LabelView {
    bool visible = false;
    float opacity = 0.f;     // 0..1, multiplies the label's colour
    float lineHeight = 0.f;  // world units to draw the line at, after fitting and the cap
    Rect screenRect;         // pixels from the bottom-left, the text's box (all its lines)
};

constexpr float kPassedMargin = 0.5f;     // world units behind the focus
constexpr float kFadeShare = 0.25f;       // of showDistance
constexpr float kMaxScreenShare = 0.1f;   // of the screen's height, per line

LabelView ViewWorldLabel(const LabelCamera& camera, const LabelShape& label);

}  // namespace engine
