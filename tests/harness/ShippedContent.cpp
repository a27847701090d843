/*
 * Builds the shipped-content fixture, and the probe objects that record where they were enabled.
 * The constructor makes the scene, readies Resources, fetches the config and then adds the bus if
 * asked. Each probe writes to the vector its template refers to, so that vector must outlive the
 * template and its copies.
 */
#include "harness/ShippedContent.h"

#include "app/GameTypes.h"
#include "data/Resources.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/core/EventManager.h"
#include "game/core/GameConfig.h"

namespace harness {

// The scene comes from h, so h has to stay declared before it in the class.
ShippedContent::ShippedContent(float dt, Bus withBus) : h(dt), scene(h.CodeScene("Game")) {
    auto& resources = h.engine().Service<data::Resources>();
    resources.SetContentRoot(CHAMBER_CONTENT_DIR);
    app::RegisterGameTypes(resources.registry());
    config = GameAssets::Scripts::GameConfig::Instance();
    if (withBus == Bus::Add) {
        bus = &scene.CreateObject("Bus").AddComponent<EventManager>();
        bus->AddAllEventTypes();
    }
}

const engine::ObjectTemplate* ShippedContent::Template(const std::string& name) {
    return h.engine().Service<data::Resources>().LoadTemplate(name);
}

void EffectProbe::OnEnable() {
    if (played) played->push_back(transform().position());
}

void EffectProbe::Update() {
    if (returnsNextFrame) gameObject().SetActive(false);
}

engine::SceneObject* ProbeTemplate::Build(engine::Scene& scene, engine::Transform* parent) const {
    engine::SceneObject& o = scene.CreateObject(name_, parent);
    // Switched off before the probe is added, so making a copy does not record a position.
    o.SetActive(false);
    EffectProbe& probe = o.AddComponent<EffectProbe>();
    probe.played = &played_;
    probe.returnsNextFrame = stay_ == Stay::OneFrame;
    return &o;
}

}  // namespace harness
