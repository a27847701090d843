#pragma once
// Shared by the track-object tests: a small scene on the shipped GameConfig and bullet
// template, with the pools the track objects play into (effects recorded where they
// play), the player's stats for the bullets' range, and helpers that drive real trigger
// contacts: a pooled bullet fired along +z, and the character's body moved into volumes.
#include <string>
#include <string_view>
#include <vector>

#include "app/GameTypes.h"
#include "data/Resources.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/core/GameConfig.h"
#include "game/player/PlayerStats.h"
#include "game/services/PoolManager.h"
#include "game/weapon/Bullet.h"
#include "harness/GameHarness.h"

namespace tracktest {

using engine::Vector3;
using GameAssets::Scripts::GameConfig;
using GameAssets::Scripts::PoolManager;

// Where each play of a pooled effect happened; like a short effect, it frees itself in
// its next frame.
class EffectProbe final : public engine::Component {
public:
    std::vector<Vector3>* played = nullptr;
    void OnEnable() override {
        if (played) played->push_back(transform().position());
    }
    void Update() override { gameObject().SetActive(false); }
};

class ProbeTemplate final : public engine::ObjectTemplate {
public:
    ProbeTemplate(std::string name, std::vector<Vector3>& played) : name_(std::move(name)), played_(played) {}
    const std::string& name() const override { return name_; }
    engine::SceneObject* Build(engine::Scene& scene, engine::Transform* parent) const override {
        engine::SceneObject& o = scene.CreateObject(name_, parent);
        o.SetActive(false);
        o.AddComponent<EffectProbe>().played = &played_;
        return &o;
    }

private:
    std::string name_;
    std::vector<Vector3>& played_;
};

class TrackScene {
public:
    static constexpr float RANGE = 60;  // bullets fly this far along z

    TrackScene() {
        auto& resources = h.engine().Service<data::Resources>();
        resources.SetContentRoot(CHAMBER_CONTENT_DIR);
        app::RegisterGameTypes(resources.registry());
        config = GameConfig::Instance();

        engine::SceneObject& poolObject = scene.CreateObject("Pools");
        poolObject.SetActive(false);
        pools = &poolObject.AddComponent<PoolManager>();
        pools->pools = {{"Bullet", 32, Template("Bullet")},
                        {"TrapFX", 2, &trapFx},
                        {"HitFX", 4, &hitFx},
                        {"EnemyDieFX", 2, &dieFx},
                        {"PlankFX", 4, Template("PlankFX")}};
        poolObject.SetActive(true);

        engine::SceneObject& player = scene.CreateObject("Stats");
        player.AddComponent<PlayerStats>().BaseRange = RANGE;

        body = &scene.CreateObject("Character");
        body->SetTag("Player");
        body->transform().SetPosition({0, 0, -50});
        body->AddComponent<engine::BoxCollider>();
    }

    const engine::ObjectTemplate* Template(const std::string& name) {
        return h.engine().Service<data::Resources>().LoadTemplate(name);
    }

    // A pooled bullet starting its flight at `from` along +z.
    Bullet& Fire(Vector3 from, float damage = 1) {
        engine::SceneObject* shot = pools->GetPooledItem("Bullet");
        shot->transform().SetPosition(from);
        shot->transform().SetRotation(engine::Quaternion::identity());
        Bullet& bullet = *shot->GetComponent<Bullet>();
        bullet.SetContent(0, damage);
        shot->SetActive(true);
        return bullet;
    }

    // The character's body stepping into a volume at `at`, then out again.
    void Touch(Vector3 at) {
        body->transform().SetPosition(at);
        h.RunFor(0.05f);
        body->transform().SetPosition({0, 0, -50});
        h.RunFor(0.05f);
    }

    // A trigger box of `size` at `at`.
    engine::SceneObject& Volume(const std::string& name, Vector3 at, Vector3 size = Vector3::one()) {
        engine::SceneObject& o = scene.CreateObject(name);
        o.transform().SetPosition(at);
        auto& box = o.AddComponent<engine::BoxCollider>();
        box.isTrigger = true;
        box.size = size;
        return o;
    }

    std::vector<engine::SceneObject*> InUse(std::string_view pool) const {
        std::vector<engine::SceneObject*> out;
        for (std::size_t i = 0; i < pools->pools.size(); ++i)
            if (pools->pools[i].Name == pool)
                for (const auto& ref : pools->pooledItems()[i])
                    if (ref.Get() && ref->activeInHierarchy()) out.push_back(ref.Get());
        return out;
    }

    harness::GameHarness h;
    engine::Scene& scene = h.CodeScene("Game");
    GameConfig* config = nullptr;
    std::vector<Vector3> traps, hits, deaths;
    ProbeTemplate trapFx{"TrapFX", traps}, hitFx{"HitFX", hits}, dieFx{"EnemyDieFX", deaths};
    PoolManager* pools = nullptr;
    engine::SceneObject* body = nullptr;
};

}  // namespace tracktest
