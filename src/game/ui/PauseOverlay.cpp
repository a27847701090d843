/*
 * Freezes a run by setting the engine's time scale to zero and later putting the old scale back.
 * Bus events open and close the span in which pausing is allowed; within it, a key seen in Update
 * or the application's pause event leads to Pause, and Resume undoes it. Disabling the component
 * and ending the run both go through Resume, so neither leaves the pause in force.
 */
#include "game/ui/PauseOverlay.h"

#include "engine/input/Input.h"
#include "engine/loop/Engine.h"
#include "engine/scene/SceneObject.h"
#include "game/core/EventManager.h"

namespace GameAssets::Scripts::UI {

void PauseOverlay::OnEnable() {
    if (!listening_) {
        gameObject().engine().applicationEvents().AddListener(*this);
        listening_ = true;
    }
    // Disabling drops the application listener but not these subscriptions, so a later enable must
    // not add them twice. Without a bus the flag stays false and the next enable tries again.
    if (subscribed_) return;
    EventManager* bus = EventManager::Instance();
    if (!bus) return;
    subscribed_ = true;
    engine::Ref<PauseOverlay> self(this);
    bus->SubscribeEvent(GameEventType::GameStart, *this, [self] {
        if (PauseOverlay* p = self.Get()) p->running_ = true;
    });
    bus->SubscribeEvent(GameEventType::GameEnd, *this, [self] {
        if (PauseOverlay* p = self.Get()) p->EndRun();
    });
}

void PauseOverlay::OnDisable() {
    // A disabled overlay (its scene unloading, a restart) leaves the game running.
    if (paused_) Resume();
    if (listening_) gameObject().engine().applicationEvents().RemoveListener(*this);
    listening_ = false;
}

void PauseOverlay::Update() {
    if (!running_) return;
    const engine::Input* input = gameObject().engine().FindService<engine::Input>();
    if (!input) return;
    if (input->GetKeyDown(engine::KeyCode::Escape) || input->GetKeyDown(engine::KeyCode::P)) {
        if (paused_) Resume();
        else Pause();
    }
}

void PauseOverlay::OnApplicationPause() { Pause(); }

void PauseOverlay::Pause() {
    // A second Pause would save the 0 set by the first, and Resume would then restore 0 and leave
    // the game frozen.
    if (!running_ || paused_) return;
    paused_ = true;
    engine::TimeState& time = gameObject().engine().time();
    timeScale_ = time.timeScale;
    time.timeScale = 0.f;
    if (engine::SceneObject* o = overlay.Get()) o->SetActive(true);
}

void PauseOverlay::Resume() {
    if (!paused_) return;
    paused_ = false;
    gameObject().engine().time().timeScale = timeScale_;
    if (engine::SceneObject* o = overlay.Get()) o->SetActive(false);
}

void PauseOverlay::EndRun() {
    Resume();
    running_ = false;
}

void PauseOverlay::Fields(engine::FieldVisitor& v) { engine::Field(v, "overlay", overlay); }

}  // namespace GameAssets::Scripts::UI
