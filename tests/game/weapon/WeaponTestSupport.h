/*
 * Hands a test raw pointers into a scene it assembles by hand. Build runs BuildScene and then one
 * frame. BuildScene stores the upgrade level and adds the pools, effects, sound, player and last
 * the loader. The pool, audio, player and loader objects are filled in while inactive and switched
 * on afterwards. A test then raises events on the bus, steps the harness and reads results back
 * through the pointers, InUse and the counters. Options and extraPools have to be set before
 * building.
 */
#pragma once
// Shared by the weapon tests: the harness's main scene on the shipped content (its
// GameConfig and the shipped bullet, loader-bullet, shell and muzzle templates), with
// the event bus, the pools, the player's stats and trigger, and a loader on two square
// paths whose lengths make the timing easy to follow: the first path is 4 units round,
// the second 12, and the bullets sit 0.125 apart.
#include <string>
#include <vector>

#include "data/Resources.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/Animator.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Scene.h"
#include "engine/services/Haptics.h"
#include "engine/storage/Prefs.h"
#include "game/core/EventManager.h"
#include "game/core/GameConfig.h"
#include "game/feedback/AudioManager.h"
#include "game/feedback/HapticManager.h"
#include "game/player/PlayerStats.h"
#include "game/player/UpgradePart.h"
#include "game/services/PoolManager.h"
#include "game/services/VFXManager.h"
#include "game/weapon/GunManager.h"
#include "game/weapon/PathBullet.h"
#include "game/weapon/PlayerShootHandler.h"
#include "harness/ShippedContent.h"
#include "spline/SplineFollower.h"
#include "spline/SplinePath.h"

namespace weapontest {

using engine::Vector3;
using GameAssets::Scripts::GameConfig;
using GameAssets::Scripts::PoolManager;
using harness::ProbeTemplate;

// The services a track object under test calls: the pools (filled when made), the
// effects, one audio source for every sound of `sfx`, and haptics.
struct Services {
    PoolManager* pools = nullptr;
    // Stands in for both of the manager's sources, so the plays of every sound end up in one list.
    engine::AudioSource* source = nullptr;
};
inline Services AddServices(engine::Scene& scene, std::vector<PoolManager::Pool> pools, std::vector<SFX> sfx) {
    Services made;
    engine::SceneObject& poolObject = scene.CreateObject("Pools");
    // Inactive while the component is added, so that the pool list is already in place when
    // SetActive(true) wakes it.
    poolObject.SetActive(false);
    made.pools = &poolObject.AddComponent<PoolManager>();
    made.pools->pools = std::move(pools);
    poolObject.SetActive(true);
    scene.CreateObject("VFX").AddComponent<VFXManager>();
    engine::SceneObject& audio = scene.CreateObject("Audio");
    audio.SetActive(false);
    auto& manager = audio.AddComponent<AudioManager>();
    made.source = &scene.CreateObject("Primary", &audio.transform()).AddComponent<engine::AudioSource>();
    manager.audioSource = made.source;
    manager.audioSource2 = made.source;
    manager.sfx = std::move(sfx);
    audio.SetActive(true);
    scene.CreateObject("Haptics").AddComponent<HapticManager>();
    return made;
}

struct LoaderOptions {
    // Level 1 gives 5 start bullets and level 19 gives 23, which is enough to move the loader onto
    // the second path.
    int bulletCountLevel = 1;       // the stored level of the bullet-count upgrade
    // Becomes the upgrade's defaultValue, as fireRateValue does; only the bullet count goes
    // through a stored level.
    float bulletEvolveValue = 1;    // the bullet-evolve upgrade's value
    float fireRateValue = 0;        // the fire-rate upgrade's value
    int shellPools = 13;            // "EmptyBullet1" ... "EmptyBullet{shellPools}"
    // When false, gun, both paths and reloadParticle stay null, so BulletAt, FollowerAt, reloads
    // and LayOut's effect on bullets are not available.
    bool loader = true;
};

class WeaponScene : public harness::ShippedContent {
public:
    // Five bullets take up 4 x 0.125 = 0.5 of the 4-unit loop, and 4 / 0.125 = 32 places go round
    // it.
    static constexpr float SPACING = 0.125f;
    static constexpr int MUZZLES = 3;

    // A frame of 1/60 s is about 17 ms, so a test that reads waits more finely passes a smaller
    // dt, as the minigame test does with 0.001.
    explicit WeaponScene(float dt = 1.f / 60.f) : ShippedContent(dt) {}

    // Builds the scene and runs its first frame.
    void Build(const LoaderOptions& options = {}) {
        BuildScene(options);
        h.Step();
    }

    // Leaves the first frame to the caller, who can still change fields before stepping. Call it
    // once per instance: a second call would create a second set of objects and repoint the
    // members at them.
    void BuildScene(const LoaderOptions& options = {}) {
        // The key is the saveKey set on the next line followed by "level", so the two strings have
        // to change together. It is stored before the player and the loader are switched on.
        engine::Prefs::SetInt("bulletCountlevel", options.bulletCountLevel);
        bulletCount.saveKey = "bulletCount";
        bulletCount.increaseValue = 1;
        bulletEvolve.saveKey = "bulletEvolve";
        bulletEvolve.defaultValue = options.bulletEvolveValue;
        fireRate.saveKey = "fireRate";
        fireRate.defaultValue = options.fireRateValue;

        engine::SceneObject& poolObject = scene.CreateObject("Pools");
        poolObject.SetActive(false);
        pools = &poolObject.AddComponent<PoolManager>();
        // The two probe templates are members of this object and are passed by address, so a
        // WeaponScene has to stay where it was built.
        pools->pools = {{"Bullet", 16, Template("Bullet")}, {"MuzzleFX", 4, Template("MuzzleFX")},
                        {"PurchaseFX", 2, &purchaseFx}, {"EvolveBulletFX", 2, &evolveFx}};
        for (int n = 1; n <= options.shellPools; ++n)
            pools->pools.push_back({"EmptyBullet" + std::to_string(n), 2, Template("EmptyBullet" + std::to_string(n))});
        for (const PoolManager::Pool& pool : extraPools) pools->pools.push_back(pool);
        poolObject.SetActive(true);
        scene.CreateObject("VFX").AddComponent<VFXManager>();
        BuildSound();

        engine::SceneObject& player = scene.CreateObject("Player");
        player.SetActive(false);
        stats = &player.AddComponent<PlayerStats>();
        stats->BulletCount = &bulletCount;
        stats->BulletEvolve = &bulletEvolve;
        stats->FireRate = &fireRate;
        shooter = &player.AddComponent<PlayerShootHandler>();
        animator = &player.AddComponent<engine::Animator>();
        shooter->animator = animator;
        for (int i = 0; i < MUZZLES; ++i) {
            engine::SceneObject& muzzle = scene.CreateObject("FirePoint" + std::to_string(i), &player.transform());
            // Each muzzle's x equals its index (0, 1, 2), so a bullet's start position tells which
            // muzzle fired it.
            muzzle.transform().SetPosition({static_cast<float>(i), 1, 0});
            shooter->firePoints.emplace_back(&muzzle.transform());
        }
        player.SetActive(true);

        // Comes last, so the pools, sound, stats and shooter already exist when GunManager is
        // switched on.
        if (options.loader) BuildLoader();
    }

    // LevelLoaded, then the layout at rest 25 ms later.
    void LayOut() {
        bus->RaiseEvent(GameEventType::LevelLoaded);
        // Twice the 25 ms wait, for a margin at coarse frames: at 1/60 s this is 3 frames. Bullet
        // i then rests SPACING x i along its path.
        h.RunFor(0.05f);
    }

    // How often `clip` was played on `source`, among its recent plays.
    static int Played(const engine::AudioSource& source, const engine::AudioClip& clip) {
        int n = 0;
        for (const engine::AudioPlayRecord& play : source.plays()) n += play.clip == &clip ? 1 : 0;
        return n;
    }
    // Counts every light impact the service lists, so compare two readings to measure a single
    // action.
    int LightHaptics() {
        int n = 0;
        for (const engine::HapticRequest& r : h.engine().Service<engine::Haptics>().requests())
            n += r.pattern == engine::HapticPattern::LightImpact ? 1 : 0;
        return n;
    }

    // Index 0 is the bullet in the chamber, so ReverseList changes which bullet it returns. An
    // index past the end throws from at(), but a null gun or an empty reference is not checked.
    PathBullet& BulletAt(std::size_t i) const { return *gun->pathBullets.at(i).Get(); }
    spline::SplineFollower& FollowerAt(std::size_t i) const { return *BulletAt(i).follower.Get(); }
    // Counts Shoot calls, not bullets: a Triple shot adds 1 here while three bullets leave the
    // pool.
    int shots() const { return animator->playCount(); }
    int reloads() const { return reloadParticle->playCount(); }
    // The members of a pool that are in use.
    std::vector<engine::SceneObject*> InUse(std::string_view pool) const {
        // pools and pooledItems run in parallel, so index i means the same pool in both. Members
        // come out in the pool's own order, which ShootTest relies on to match bullets to
        // headings. A destroyed member, or one under an inactive parent, is left out.
        std::vector<engine::SceneObject*> out;
        for (std::size_t i = 0; i < pools->pools.size(); ++i)
            if (pools->pools[i].Name == pool)
                for (const auto& ref : pools->pooledItems()[i])
                    if (ref.Get() && ref->activeInHierarchy()) out.push_back(ref.Get());
        return out;
    }

    std::vector<PoolManager::Pool> extraPools;  // set before building, after the weapon's own
    // PlayerStats points at these members instead of owning upgrades of its own.
    UpgradePart bulletCount, bulletEvolve, fireRate;
    // Declared ahead of the templates below because those take them in their initialisers, and
    // members are constructed in declaration order.
    std::vector<Vector3> purchases, evolves;
    ProbeTemplate purchaseFx{"PurchaseFX", purchases}, evolveFx{"EvolveBulletFX", evolves};
    engine::AudioClip shootClip{"Shoot", 0.1f}, reloadClip{"Reload", 0.1f}, evolveClip{"EvolveBullet", 0.5f};
    engine::AudioSource* primarySource = nullptr;
    engine::AudioSource* secondSource = nullptr;  // shots and reloads
    PoolManager* pools = nullptr;
    PlayerStats* stats = nullptr;
    PlayerShootHandler* shooter = nullptr;
    engine::Animator* animator = nullptr;
    GunManager* gun = nullptr;
    spline::SplinePath* first = nullptr;
    spline::SplinePath* second = nullptr;
    engine::Transform* body = nullptr;
    engine::Transform* secondPoint = nullptr;
    engine::Transform* shellPoint = nullptr;
    engine::ParticleSystem* reloadParticle = nullptr;

private:
    void BuildSound() {
        engine::SceneObject& audio = scene.CreateObject("Audio");
        audio.SetActive(false);
        auto& manager = audio.AddComponent<AudioManager>();
        // Two separate sources, unlike in AddServices, let a test check which of them a sound was
        // played on.
        primarySource = &scene.CreateObject("Primary", &audio.transform()).AddComponent<engine::AudioSource>();
        secondSource = &scene.CreateObject("Second", &audio.transform()).AddComponent<engine::AudioSource>();
        manager.audioSource = primarySource;
        manager.audioSource2 = secondSource;
        manager.sfx = {{Audio::Shoot, &shootClip}, {Audio::Reload, &reloadClip}, {Audio::EvolveBullet, &evolveClip}};
        audio.SetActive(true);
        scene.CreateObject("Haptics").AddComponent<HapticManager>();
    }

    // Linear keeps the edges straight, so the closed loop is exactly four sides long: side 1 gives
    // 4 and side 3 gives 12. Distance 0 is the corner at the parent's origin.
    spline::SplinePath& Square(engine::Transform& parent, const char* name, float side) {
        auto& path = scene.CreateObject(name, &parent).AddComponent<spline::SplinePath>();
        path.SetType(spline::SplineType::Linear);
        path.SetPoints({{0, 0, 0}, {side, 0, 0}, {side, 0, side}, {0, 0, side}});
        return path;
    }

    void BuildLoader() {
        engine::SceneObject& loader = scene.CreateObject("Loader");
        loader.SetActive(false);
        loader.transform().SetPosition({2, 1, -1});
        first = &Square(loader.transform(), "FirstPath", 1);
        second = &Square(loader.transform(), "SecondPath", 3);
        body = &scene.CreateObject("LoaderBody", &loader.transform()).transform();
        secondPoint = &scene.CreateObject("LoaderSecondPoint", &loader.transform()).transform();
        // With the loader at (2, 1, -1) this point is at (2, 3, -1) in the world, and the shell
        // point below is at (2.5, 1.5, -1).
        secondPoint->SetLocalPosition({0, 2, 0});
        shellPoint = &scene.CreateObject("ShellPoint", &loader.transform()).transform();
        shellPoint->SetLocalPosition({0.5f, 0.5f, 0});
        auto& flipper = scene.CreateObject("Flipper", &loader.transform());
        reloadParticle = &scene.CreateObject("ReloadParticle", &loader.transform()).AddComponent<engine::ParticleSystem>();
        // Otherwise switching the loader on would start the particles, and reloads() would count a
        // play that no reload caused.
        reloadParticle->playOnAwake = false;
        gun = &loader.AddComponent<GunManager>();
        gun->distanceBetweenBullets = SPACING;
        // The loader starts on the short path; secondSpline is the one it takes for larger bullet
        // counts.
        gun->activeSpline = first;
        gun->bullet = Template("PathBullet");
        gun->secondSpline = second;
        gun->flipper = &flipper.transform();
        gun->bulletLoader = body;
        gun->bulletLoaderSecondPoint = secondPoint;
        gun->shellPoint = shellPoint;
        gun->reloadParticle = reloadParticle;
        loader.SetActive(true);
    }
};

}  // namespace weapontest
