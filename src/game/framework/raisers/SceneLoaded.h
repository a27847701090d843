#pragma once
// SceneLoaded: while enabled, answers every scene loaded additively (beside the open
// ones) with its response, given the scene and the mode. Single-mode loads, which
// replace the open scenes, are ignored.
#include "engine/scene/SceneManager.h"
#include "game/framework/raisers/EventRaiser.h"
#include "game/framework/signalry/Response.h"

namespace CorvelFramework::EventRaisers::SceneEventRaisers {

class SceneLoaded : public EventRaiser {
public:
    Signalry::Response<engine::Scene&, engine::LoadSceneMode> onHappened;

    void OnEnable() override;
    void OnDisable() override;
    void Fields(engine::FieldVisitor& v) override;

private:
    int subscription_ = 0;  // the scene manager's listener id, 0 while not subscribed
};

}  // namespace CorvelFramework::EventRaisers::SceneEventRaisers
