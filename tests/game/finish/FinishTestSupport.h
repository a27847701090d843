#pragma once
// Shared by the finish-line and character-contact tests: the harness's main scene on
// the shipped content (GameConfig, the shipped bullet, finish-row, sign and floating-money
// templates), with the event bus, the pools the finish line and the contacts take
// effects from, the effect manager and the player's stats (a long range, so fired
// bullets fly through the rows; the income upgrade's value is 1).
#include <string>
#include <vector>

#include "game/finish/FinishManager.h"
#include "game/finish/FinishObject.h"
#include "game/weapon/Bullet.h"
#include "game/weapon/WeaponTestSupport.h"  // the engine on the shipped content, the effect probe

namespace finishtest {

using engine::Vector3;
using GameAssets::Scripts::GameConfig;
using GameAssets::Scripts::PoolManager;

// A played effect goes back to its pool on its own, the frame after.
constexpr auto kOneFrame = harness::ProbeTemplate::Stay::OneFrame;

class FinishScene : public harness::ShippedContent {
public:
    static constexpr float RANGE = 200;

    FinishScene() {
        config->BulletSpread = 0;

        engine::SceneObject& poolObject = scene.CreateObject("Pools");
        poolObject.SetActive(false);
        pools = &poolObject.AddComponent<PoolManager>();
        pools->pools = {{"Bullet", 8, Template("Bullet")},
                        {"PlusMoneyFX", 2, Template("PlusMoneyFX")},
                        {"GateHitFX", 4, &gateHitFx},
                        {"DamageFX", 4, &damageFx},
                        {"FinishObjectBlowUpFX", 2, &blowUpFx},
                        {"FinishObjectFX", 6, Template("FinishObjectFX")},
                        {"MoneyFX", 2, &moneyFx},
                        {"ObstacleFX", 2, &obstacleFx}};
        poolObject.SetActive(true);
        scene.CreateObject("VFX").AddComponent<VFXManager>();

        for (std::vector<Vector3>* played : {&gateHits, &damages, &blowUps, &moneys, &obstacles}) played->reserve(256);
        income.saveKey = "income";
        income.defaultValue = 1;
        engine::SceneObject& statsObject = scene.CreateObject("Stats");
        stats = &statsObject.AddComponent<PlayerStats>();
        stats->BaseRange = RANGE;
        stats->Income = &income;
    }

    // The shipped row of five hexagons at local z `z`, with these scene healths for
    // Hex0, Hex1 ... (the others keep the template's).
    engine::Transform& Row(float z, const std::vector<float>& sceneHealths = {}) {
        engine::SceneObject& row = *h.engine().Instantiate(*Template("FinishRow"));
        row.transform().SetLocalPosition({0, 0, z});
        for (std::size_t i = 0; i < sceneHealths.size(); ++i) Hexagon(row.transform(), i).objHealth = sceneHealths[i];
        return row.transform();
    }
    static FinishObject& Hexagon(engine::Transform& row, std::size_t i) {
        return *row.GetChild(static_cast<int>(i))->gameObject().GetComponent<FinishObject>();
    }

    // The shipped sign, its manager enabled.
    FinishManager& Sign() { return *h.engine().Instantiate(*Template("HighScoreSign"))->GetComponent<FinishManager>(); }

    // A shot of `damage` fired along world z from 2 units before `target`, at its height.
    engine::SceneObject& FireAt(const FinishObject& target, float damage) {
        const Vector3 at = target.transform().position() + Vector3(0, 1, -2);
        engine::SceneObject& shot = *pools->GetFromPool("Bullet", at, engine::Quaternion::identity());
        shot.GetComponent<Bullet>()->SetContent(0, damage);
        return shot;
    }

    PoolManager* pools = nullptr;
    PlayerStats* stats = nullptr;
    UpgradePart income;
    std::vector<Vector3> gateHits, damages, blowUps, moneys, obstacles;
    harness::ProbeTemplate gateHitFx{"GateHitFX", gateHits, kOneFrame}, damageFx{"DamageFX", damages, kOneFrame},
        blowUpFx{"FinishObjectBlowUpFX", blowUps, kOneFrame}, moneyFx{"MoneyFX", moneys, kOneFrame},
        obstacleFx{"ObstacleFX", obstacles, kOneFrame};
};

}  // namespace finishtest
