#pragma once
// Shared by the track-object tests: a small scene on the shipped GameConfig and bullet
// template, with the pools the track objects play into (effects recorded where they
// play, by the weapon tests' probes), the player's stats for the bullets' range, and
// helpers that drive real trigger contacts: a pooled bullet fired along +z, and the
// character's body moved into volumes.
#include <string>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "game/weapon/Bullet.h"
#include "game/weapon/WeaponTestSupport.h"

namespace tracktest {

using engine::Vector3;
using GameAssets::Scripts::GameConfig;
using GameAssets::Scripts::PoolManager;

// Frees a recording effect in its next frame, as a short effect would, so that its pool
// never grows in a long run.
class FreeNextFrame final : public engine::Component {
public:
    void Update() override { gameObject().SetActive(false); }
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
        for (std::string_view fx : {"TrapFX", "HitFX", "EnemyDieFX"})
            for (std::size_t i = 0; i < pools->pools.size(); ++i)
                if (pools->pools[i].Name == fx)
                    for (const auto& member : pools->pooledItems()[i]) member->AddComponent<FreeNextFrame>();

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

    harness::GameHarness h;
    engine::Scene& scene = h.CodeScene("Game");
    GameConfig* config = nullptr;
    std::vector<Vector3> traps, hits, deaths;
    weapontest::ProbeTemplate trapFx{"TrapFX", traps}, hitFx{"HitFX", hits}, dieFx{"EnemyDieFX", deaths};
    PoolManager* pools = nullptr;
    engine::SceneObject* body = nullptr;
};

}  // namespace tracktest
