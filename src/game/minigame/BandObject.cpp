/*
 * Turns a collector's touch into the hand-over of a stack: the fill object's bullets go into
 * bandObjects first, then MoveToBand sends each off with its index as delay, and the piece sinks.
 */
#include "game/minigame/BandObject.h"

#include "engine/physics/Collider.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/minigame/BulletObject.h"
#include "game/minigame/FillObject.h"
#include "tween/TransformTweens.h"

void BandObject::OnTriggerEnter(engine::Collider& other) {
    if (!other.CompareTag("Collector")) return;
    if (FillObject* fill = GetComponent<FillObject>()) fill->AppendBandObjectBullets(bandObjects);
    MoveToBand();
    tween::DOMoveY(transform(), -SINK_DEPTH, SINK_DURATION).SetRelative();
}

void BandObject::MoveToBand() {
    for (std::size_t i = 0; i < bandObjects.size(); ++i) {
        // A bullet that is gone is skipped, yet the others keep their index and so their delay.
        engine::Transform* bullet = bandObjects[i].Get();
        if (BulletObject* object = bullet ? bullet->gameObject().GetComponent<BulletObject>() : nullptr)
            object->MoveToMinigame(static_cast<float>(i));
    }
    SetEnabled(false);
}

// The list is filled at the hand-over.
void BandObject::Fields(engine::FieldVisitor&) {}
