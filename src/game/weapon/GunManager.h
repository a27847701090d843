#pragma once
// GunManager: the weapon's revolver-like loader and its clock. The loader bullets ride a
// closed path one behind the other; a bullet crossing the fire point (1.0) fires one shot
// and drops a shell, one crossing the reload point shows loaded again with a flick of the
// flipper, a punch of the loader body, a particle burst and the reload sound. Every bullet
// moves at the player's total rate, so the loop speed is the fire rate and the bullet
// count the magazine.
//
// Lifecycle: when enabled the start bullets (StartBulletCount + bullet-count level - 1)
// are made, on the second path above FIRST_PATH_CAPACITY; on the first frame both paths
// get their trigger points, the bullets show loaded, move at the total rate and evolve to
// the start level. LevelLoaded lays them out at rest LAYOUT_DELAY later (bullet i at
// distanceBetweenBullets x i); GameStart sets them moving; GameEnd stops every follower
// for good. A minigame stops the loader, loads its gathered bullets one every
// MINIGAME_BULLET_INTERVAL and raises MinigameExit. New loader bullets come ready-made
// from the pool manager's LOADER_POOL, which LevelLoaded fills with what one minigame of
// the level can hand over and a minigame's start tops up to its batch.
//
// Cycle bookkeeping: currentBullets counts the start and minigame bullets (not those
// bought in the shop); every currentBullets shots the speed is reset, every
// currentBullets reloads the fire point is enabled again.
#include <memory>
#include <vector>

#include "engine/loop/Routine.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/scene/Ref.h"
#include "game/core/SceneSingleton.h"
#include "game/weapon/GatheredBullet.h"
#include "tween/Tween.h"

namespace engine {
class ParticleSystem;
class Transform;
}  // namespace engine
namespace spline {
class SplineFollower;
class SplinePath;
class SplineTrigger;
class TriggerGroup;
}  // namespace spline

class BulletGathering;
class PathBullet;

class GunManager final : public SceneSingleton<GunManager> {
public:
    // Above this many bullets the loader moves to the second path for good.
    static constexpr int FIRST_PATH_CAPACITY = 22;
    // The trigger positions are single-precision values on each path.
    static constexpr double FIRST_RELOAD_POSITION = static_cast<double>(0.3820647f);
    static constexpr double SECOND_RELOAD_POSITION = static_cast<double>(0.2501495f);
    static constexpr double FIRE_POSITION = 1.0;
    static constexpr const char* LOADER_POOL = "LoaderBullet";
    // The shells' pools, one per bullet level: "EmptyBullet1" ...
    static constexpr const char* SHELL_POOL = "EmptyBullet";

    // Scene data.
    float distanceBetweenBullets = 0;
    engine::Ref<spline::SplinePath> activeSpline;  // starts as the first path
    std::vector<engine::Ref<PathBullet>> pathBullets;  // loader order; index 0 is the chamber
    const engine::ObjectTemplate* bullet = nullptr;   // carries a PathBullet and a follower
    engine::Ref<spline::SplinePath> secondSpline;
    engine::Ref<engine::Transform> flipper;
    engine::Ref<engine::Transform> bulletLoader;             // the loader's body
    engine::Ref<engine::Transform> bulletLoaderSecondPoint;  // the body's place on the second path
    engine::Ref<engine::Transform> shellPoint;

    // The run is on (from GameStart): bullets join the loader from the run's stations, not
    // the shop.
    bool runStarted() const { return runStarted_; }
    engine::Ref<engine::ParticleSystem> reloadParticle;

    // Run-time state.
    int currentBullets = 0;
    std::shared_ptr<spline::TriggerGroup> triggerGroup;  // of the path set up last
    std::shared_ptr<spline::SplineTrigger> fireTrigger;
    std::shared_ptr<spline::SplineTrigger> reloadTrigger;
    int reloadCount = 0;
    int fireCount = 0;
    int evolveIndex = 0;
    int evolveAmount = 0;  // the bullet at which the evolve effect plays
    tween::Tween flipperTween;
    tween::Tween loaderPunchTween;

    // Adds a bullet of `bulletLevel` at the end of the loader, then lays the whole loader
    // out at rest and loaded SPAWN_LAYOUT_DELAY later (with the purchase effect at the
    // last bullet when playFX).
    void SpawnBullet(int bulletLevel, bool playFX);
    // Loads the gathered bullets of a minigame one by one, then raises MinigameExit.
    void AddBulletToSpline(std::vector<engine::Ref<GatheredBullet>>& bullets);
    void EvolveBullet();
    void ResetSplineSpeed();
    // LAYOUT_DELAY later, unless disabled first: bullet i at distanceBetweenBullets x i,
    // speed 0 (after LevelLoaded, and as a minigame starts). At a level's start a run
    // that began in that delay keeps its loader turning.
    void SetBullets(bool levelStart);
    void InitializeSpline();
    void CreateSplineTriggers();
    void ChangeSpline();
    void SetStartBullets();
    void PlayFlipperAnimation();
    void OnFireTriggerCrossed(spline::SplineFollower& follower);
    void OnReloadTriggerCrossed(spline::SplineFollower& follower);
    void ReverseList();

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;
    void Fields(engine::FieldVisitor& v) override;

private:
    // The reload and fire points on the first trigger group of `path`, replacing what
    // the group held; the fields then name them.
    void SetUpTriggers(spline::SplinePath& path, double reloadPosition);
    // Puts every bullet on the second path and the body at its second point.
    void MoveToSecondSpline();
    // Every bullet at its place from the path's start, at rest; `reload` shows them loaded.
    void LayOut(bool reload);
    engine::Routine UpdateBullets(std::vector<engine::Ref<GatheredBullet>>& bullets);
    PathBullet* MakeBullet();
    // The loader bullets, the loader list and the paths' children have room for `more`
    // bullets, so adding them allocates nothing.
    void Prepare(int more);
    // At the level's start, for the `most` bullets its stations can gather: room under
    // the shell point for every shell and under every loader bullet for a chamber's load,
    // and in the physics world for what the pools hold.
    void ReserveForLevel(int most);

    // The minigame's gathered bullets, found when the level loads; a minigame's start
    // reads them without a search while that component is alive and active.
    BulletGathering* FindGathering();
    BulletGathering* Gathering();

    // Lays the loader out for every spawn whose SPAWN_LAYOUT_DELAY has passed, in spawn
    // order, as a timer per spawn would (never in the spawn's own frame).
    void RunDueLayouts();

    // Spawns waiting for their layout; one list read every frame, so a spawn allocates
    // nothing once the list has room.
    struct PendingLayout {
        long frame = 0;
        double due = 0;
        bool playFX = false;
    };
    std::vector<PendingLayout> pendingLayouts_;
    engine::Ref<engine::Component> gatheringOwner_;
    BulletGathering* gathering_ = nullptr;  // read only while gatheringOwner_ resolves
    // What a minigame loads when the scene has none.
    std::vector<engine::Ref<GatheredBullet>> noGatheredBullets_;
    bool runStarted_ = false;  // GameStart seen in this scene
};
