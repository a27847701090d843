/*
 * Holds a scene manager listener from OnEnable to OnDisable and passes additive loads on to the
 * response. The listener captures this, so it has to be removed before the component goes;
 * subscription_ keeps the id for that and blocks a second subscription.
 */
#include "game/framework/raisers/SceneLoaded.h"

#include "engine/loop/Engine.h"

namespace CorvelFramework::EventRaisers::SceneEventRaisers {

void SceneLoaded::OnEnable() {
    if (subscription_ != 0) return;
    subscription_ = gameObject().engine().scenes().AddSceneLoadedListener(
        [this](engine::Scene& scene, engine::LoadSceneMode mode) {
            if (mode == engine::LoadSceneMode::Additive) onHappened.Invoke(scene, mode);
        });
}

void SceneLoaded::OnDisable() {
    if (subscription_ == 0) return;
    gameObject().engine().scenes().RemoveSceneLoadedListener(subscription_);
    subscription_ = 0;
}

void SceneLoaded::Fields(engine::FieldVisitor& v) { engine::Field(v, "onHappened", onHappened); }

}  // namespace CorvelFramework::EventRaisers::SceneEventRaisers
