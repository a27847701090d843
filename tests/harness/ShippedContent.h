#pragma once
// ShippedContent: what most game tests build on. A harness whose Resources read the
// shipped content folder and know every game type (so GameConfig, the Currency asset and
// the templates are the shipped ones, over an empty in-memory store), with an empty main
// scene "Game" made in code and, unless told otherwise, the event bus in it. Tests add
// the objects they are about.
//
// ProbeTemplate stands in for a pooled effect: each copy records where it was enabled,
// and may go back to its pool the frame after, as a short effect does.
#include <string>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/scene/Scene.h"
#include "game/core/EventManager.h"
#include "harness/GameHarness.h"

namespace GameAssets::Scripts {
class GameConfig;
}

namespace harness {

class ShippedContent {
public:
    enum class Bus { Add, None };

    explicit ShippedContent(float dt = 1.f / 60.f, Bus bus = Bus::Add);
    ShippedContent(const ShippedContent&) = delete;
    ShippedContent& operator=(const ShippedContent&) = delete;

    // A shipped template by name (loaded once, kept by the engine's Resources).
    const engine::ObjectTemplate* Template(const std::string& name);

    GameHarness h;
    engine::Scene& scene;
    GameAssets::Scripts::GameConfig* config = nullptr;
    EventManager* bus = nullptr;  // with every event type; null with Bus::None
};

// Where each enable of a copy happened, in world space.
class EffectProbe final : public engine::Component {
public:
    std::vector<engine::Vector3>* played = nullptr;
    bool returnsNextFrame = false;
    void OnEnable() override;
    void Update() override;
};

class ProbeTemplate final : public engine::ObjectTemplate {
public:
    enum class Stay { UntilTaken, OneFrame };

    ProbeTemplate(std::string name, std::vector<engine::Vector3>& played, Stay stay = Stay::UntilTaken)
        : name_(std::move(name)), played_(played), stay_(stay) {}
    const std::string& name() const override { return name_; }
    // Inactive: a pool member plays when it is taken, not when it is made.
    engine::SceneObject* Build(engine::Scene& scene, engine::Transform* parent) const override;

private:
    std::string name_;
    std::vector<engine::Vector3>& played_;
    Stay stay_;
};

}  // namespace harness
