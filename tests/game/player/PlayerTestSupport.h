#pragma once
// Shared by the player tests: an engine on the shipped content (so GameConfig and the
// Currency asset are the shipped ones, with an empty in-memory store) and a main scene
// with the event bus.
#include "app/GameTypes.h"
#include "data/Resources.h"
#include "engine/scene/Scene.h"
#include "game/core/EventManager.h"
#include "harness/GameHarness.h"

namespace playertest {

class ShippedContent {
public:
    explicit ShippedContent(float dt = 1.f / 60.f) : h(dt) {
        auto& resources = h.engine().Service<data::Resources>();
        resources.SetContentRoot(CHAMBER_CONTENT_DIR);
        app::RegisterGameTypes(resources.registry());
        bus = &scene.CreateObject("Bus").AddComponent<EventManager>();
        bus->AddAllEventTypes();
    }

    harness::GameHarness h;
    engine::Scene& scene = h.CodeScene("Game");
    EventManager* bus = nullptr;
};

}  // namespace playertest
