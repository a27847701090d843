/*
 * Switches scene objects on and off in answer to three events on the bus. Start subscribes once,
 * and each callback holds a Ref to the component instead of a raw pointer, so an event that finds
 * the component gone does nothing.
 */
#include "game/player/CameraController.h"

#include "engine/scene/SceneObject.h"
#include "game/core/EventManager.h"

namespace {

// An unassigned or vanished target is skipped, so a scene may leave out a camera or the confetti.
void SetActive(const engine::Ref<engine::SceneObject>& target, bool active) {
    if (engine::SceneObject* object = target.Get()) object->SetActive(active);
}

}  // namespace

void CameraController::Start() {
    EventManager* bus = EventManager::Instance();
    if (!bus) return;
    engine::Ref<CameraController> self(this);
    bus->SubscribeEvent(GameEventType::GameWon, [self] {
        if (CameraController* cameras = self.Get()) SetActive(cameras->confetties, true);
    });
    bus->SubscribeEvent(GameEventType::GameStart, [self] {
        if (CameraController* cameras = self.Get()) {
            // The old camera goes off before the new one comes on, within the same event.
            SetActive(cameras->startCam, false);
            SetActive(cameras->mainCam, true);
        }
    });
    bus->SubscribeEvent(GameEventType::ReachedFinish, [self] {
        if (CameraController* cameras = self.Get()) {
            SetActive(cameras->mainCam, false);
            SetActive(cameras->finishCam, true);
        }
    });
}

void CameraController::Fields(engine::FieldVisitor& v) {
    engine::Field(v, "confetties", confetties);
    engine::Field(v, "startCam", startCam);
    engine::Field(v, "mainCam", mainCam);
    engine::Field(v, "finishCam", finishCam);
}
