#pragma once
// Shared by the station and band tests: the weapon's test scene (pools, effects, sound,
// the player's stats, optionally the loader) with the pools the stations and the band
// take from, and helpers that place the shipped fill set piece and move shots and the
// collector into trigger volumes.
#include <string>

#include "engine/physics/BoxCollider.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiText.h"
#include "game/minigame/BandManager.h"
#include "game/minigame/BandObject.h"
#include "game/minigame/BulletObject.h"
#include "game/minigame/CountHit.h"
#include "game/minigame/EvolveHit.h"
#include "game/minigame/FillObject.h"
#include "game/minigame/MiniGameArea.h"
#include "game/minigame/MinigameManager.h"
#include "game/weapon/Bullet.h"
#include "game/weapon/WeaponTestSupport.h"

namespace stationtest {

using engine::Vector3;
using GameAssets::Scripts::PoolManager;
using weapontest::LoaderOptions;

class StationScene : public weapontest::WeaponScene {
public:
    // The weapon's scene with the station pools, run for one frame.
    void BuildStations(LoaderOptions options = NoLoader()) {
        for (const char* name : {"FillObjectBullet", "BulletHitFX", "FillObjEvolveFX", "BulletSpawnFX",
                                 "MinigamePlaceFX", "BulletPlacedFX"})
            extraPools.push_back({name, 16, Template(name)});
        Build(options);
    }
    static LoaderOptions NoLoader() {
        LoaderOptions options;
        options.loader = false;
        options.shellPools = 0;
        return options;
    }

    // The shipped fill set piece at `position`, its count station set up by `setUp`
    // before it is enabled.
    template <class SetUp>
    engine::SceneObject& PlaceSetPiece(Vector3 position, SetUp setUp) {
        engine::SceneObject& holder = scene.CreateObject("Holder");
        holder.SetActive(false);
        engine::SceneObject* piece = h.engine().Instantiate(*Template("FillSetPiece"), &holder.transform());
        piece->transform().SetPosition(position);
        setUp(*piece->GetComponentInChildren<CountHit>(true));
        holder.SetActive(true);
        return *piece;
    }

    // The shipped evolve station at `position`, feeding `fill`.
    EvolveHit& PlaceEvolveStation(Vector3 position, FillObject& fill, int level) {
        engine::SceneObject& holder = scene.CreateObject("Holder");
        holder.SetActive(false);
        engine::SceneObject* station = h.engine().Instantiate(*Template("EvolveStation"), &holder.transform());
        station->transform().SetPosition(position);
        EvolveHit& evolve = *station->GetComponent<EvolveHit>();
        evolve.fillObject = &fill;
        evolve.level = level;
        holder.SetActive(true);
        return evolve;
    }

    // The band (the shipped template) at the origin, leading to one minigame area at
    // `areaZ` with `spots` spots one unit apart.
    void PlaceBandAndMinigame(float areaZ, int spots) {
        h.engine().Instantiate(*Template("Band"));
        engine::SceneObject& areaObject = scene.CreateObject("MinigameArea");
        areaObject.transform().SetPosition(Vector3(1.5f, 0.5f, areaZ));
        area = &areaObject.AddComponent<MiniGameArea>();
        for (int i = 0; i < spots; ++i) {
            engine::SceneObject& spot = scene.CreateObject("Spot" + std::to_string(i), &areaObject.transform());
            spot.transform().SetLocalPosition(Vector3(static_cast<float>(i) - 2.f, 0, 2));
            area->bulletSpots.emplace_back(&spot.transform());
        }
        minigames = &scene.CreateObject("Minigames").AddComponent<MinigameManager>();
        minigames->minigames.emplace_back(area);
    }

    // A shot of `damage` put just inside the front of `station`'s trigger volume, flying
    // on into it; true once the station has taken it.
    bool Shoot(engine::Component& station, float damage) {
        const auto* volume = station.GetComponent<engine::BoxCollider>();
        const Vector3 front = station.transform().position() + volume->center - Vector3(0, 0, volume->size.z / 2 - 0.05f);
        engine::SceneObject* shot = pools->GetFromPool("Bullet", front);
        if (!shot) return false;
        shot->GetComponent<Bullet>()->damage = damage;
        return h.RunUntil([shot] { return !shot->activeSelf(); }, 10);
    }

    // A trigger with `tag` that sits over `where` for a few physics steps, then leaves.
    void Touch(Vector3 where, const std::string& tag) {
        engine::SceneObject& toucher = scene.CreateObject(tag);
        toucher.SetTag(tag);
        auto& box = toucher.AddComponent<engine::BoxCollider>();
        box.isTrigger = true;
        box.size = Vector3(0.5f, 0.5f, 0.5f);
        toucher.transform().SetPosition(where);
        h.RunFor(0.05f);
        toucher.SetActive(false);
        h.Step();
    }

    MiniGameArea* area = nullptr;
    MinigameManager* minigames = nullptr;
};

inline std::string Text(const engine::Ref<engine::UiText>& text) { return text.Get() ? text->text() : "<none>"; }

}  // namespace stationtest
