#pragma once
// PauseOverlay: the pause of a run. From GameStart until GameEnd, Escape or P stops the
// game (scaled time stands still, so the run, its timers, tweens and physics wait) and
// shows the overlay; the key again, or a tap anywhere on the overlay, resumes. The
// application going to the background takes the same pause; coming back leaves the
// overlay up until the player resumes, as a phone player returning to the game expects.
#include "engine/loop/ApplicationListener.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class SceneObject;
}

namespace GameAssets::Scripts::UI {

class PauseOverlay final : public engine::Component, public engine::ApplicationListener {
public:
    engine::Ref<engine::SceneObject> overlay;  // the dim with "PAUSED", shown while paused

    bool paused() const { return paused_; }
    bool running() const { return running_; }

    // Both do nothing outside a run or when already in that state.
    void Pause();
    void Resume();  // the overlay's button ends in this

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void Fields(engine::FieldVisitor& v) override;

    void OnApplicationPause() override;

private:
    void EndRun();

    bool running_ = false;    // between GameStart and GameEnd
    bool paused_ = false;
    bool subscribed_ = false;  // the bus subscriptions last as long as the component
    bool listening_ = false;   // on the application's events
    float timeScale_ = 1.f;    // the scale the pause replaced
};

}  // namespace GameAssets::Scripts::UI
