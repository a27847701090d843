#pragma once
// Shared by the track-object tests: the harness's main scene on the shipped content
// (GameConfig and the bullet template; no bus), with the pools the track objects play
// into (effects recorded where they play), the player's stats for the bullets' range,
// and helpers that drive real trigger contacts: a pooled bullet fired along +z, and the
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

class TrackScene : public harness::ShippedContent {
public:
    static constexpr float RANGE = 60;  // bullets fly this far along z

    TrackScene() : ShippedContent(1.f / 60.f, Bus::None) {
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

    // Freed in their next frame, as short effects are, so that their pools never grow in
    // a long run.
    std::vector<Vector3> traps, hits, deaths;
    harness::ProbeTemplate trapFx{"TrapFX", traps, harness::ProbeTemplate::Stay::OneFrame},
        hitFx{"HitFX", hits, harness::ProbeTemplate::Stay::OneFrame},
        dieFx{"EnemyDieFX", deaths, harness::ProbeTemplate::Stay::OneFrame};
    PoolManager* pools = nullptr;
    engine::SceneObject* body = nullptr;
};

}  // namespace tracktest
