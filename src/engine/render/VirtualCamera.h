#pragma once
// VirtualCamera: a camera placement that the CameraBrain can show. Of the enabled
// virtual cameras the one with the highest priority is live (among equals the most
// recently enabled), so a rig switches shots by activating and deactivating them. With a
// follow target the camera sits at the target's position plus followOffset (world
// axes), else at its own Transform; with a lookAt target it faces the target, else it
// keeps its own rotation. A fitWidth keeps that many world units across the screen at the
// follow target's depth: on a screen too narrow for it at followOffset the camera backs
// away from the target along the offset's line, so the target keeps its place on the
// screen and the angle of view stays; a wider screen keeps followOffset.
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {

class Transform;

struct CameraPose {
    Vector3 position;
    Quaternion rotation = Quaternion::identity();
    float fieldOfView = 60.f;  // vertical, degrees
};

class VirtualCamera final : public Component {
public:
    int priority = 10;
    Ref<Transform> follow;
    Ref<Transform> lookAt;
    Vector3 followOffset;
    float fieldOfView = 60.f;
    float fitWidth = 0.f;  // world units across at the target's depth; 0: no fitting

    // Where this shot puts the camera now, on a screen of the given width over height.
    CameraPose State(float aspect) const;

    void OnEnable() override;
    void OnDisable() override;
    void Fields(FieldVisitor& v) override;
};

}  // namespace engine
