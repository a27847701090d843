/*
 * Turns a list of bullets riding a spline into shots and reloads. Enabling fills pathBullets and
 * subscribes to game events, Start places the triggers, and from then on each trigger crossing
 * drives the firing and reloading handlers, which count against currentBullets. New bullets join
 * the end of the list at once, but their layout waits in pendingLayouts_ until a later frame. A
 * layout leaves every bullet at speed 0, so whoever causes one during a run has to see that
 * ResetSplineSpeed follows. Room for bullets is reserved ahead, when a level loads and when a
 * minigame starts.
 */
#include "game/weapon/GunManager.h"

#include <algorithm>
#include <cstdio>

#include "engine/input/Input.h"
#include "engine/input/KeyCode.h"
#include "engine/loop/Engine.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/core/EventManager.h"
#include "game/core/GameConfig.h"
#include "game/feedback/AudioManager.h"
#include "game/feedback/HapticManager.h"
#include "game/player/PlayerStats.h"
#include "game/player/UpgradePart.h"
#include "game/services/PoolManager.h"
#include "game/services/VFXManager.h"
#include "game/weapon/BulletGathering.h"
#include "game/weapon/PathBullet.h"
#include "rx/FrameScheduler.h"
#include "spline/SplineFollower.h"
#include "spline/SplinePath.h"
#include "spline/TriggerGroup.h"
#include "tween/TransformTweens.h"

using engine::Quaternion;
using engine::Vector3;
using GameAssets::Scripts::GameConfig;
using GameAssets::Scripts::PoolManager;

namespace {

constexpr float LAYOUT_DELAY = 0.025f;  // seconds after LevelLoaded or a minigame's start
constexpr float SPAWN_LAYOUT_DELAY = 0.01f;
constexpr float MINIGAME_FIRST_WAIT = 0.3f;
constexpr float MINIGAME_BULLET_INTERVAL = 0.2f;
constexpr float MINIGAME_SETTLE_WAITS[] = {0.01f, 0.2f, 0.2f};  // after the last bullet left

// One swing turns the flipper 90 degrees about y, from 156 to 246, so opening and returning take
// 0.3 s together.
constexpr float FLIPPER_SWING_DURATION = 0.15f;
const Vector3 FLIPPER_OPEN{0, 246, 0};
const Vector3 FLIPPER_REST{0, 156, 0};
constexpr float LOADER_PUNCH = 0.15f;
constexpr float LOADER_PUNCH_DURATION = 0.25f;

const Vector3 SHELL_ROTATION{300, 270, 90};

// An upgrade part that is missing counts as its first level, with nothing bought.
int LevelOf(UpgradePart* part) { return part ? part->CurrentLevel() : 1; }
float ValueOf(UpgradePart* part) { return part ? part->Value() : 0.f; }

}  // namespace

void GunManager::OnEnable() {
    InitializeSpline();
    if (EventManager* bus = EventManager::Instance()) {
        bus->SubscribeEvent(GameEventType::LevelLoaded, *this, [this] {
            // A fresh search, as the gathering kept from before may belong to another level.
            // Prepare goes before ReserveForLevel so that the bullets it adds to the pool also get
            // room for their children.
            const BulletGathering* minigame = FindGathering();
            const int most = minigame ? minigame->MostGathered() : 0;
            Prepare(most);
            ReserveForLevel(most);
            SetBullets(true);
        });
        bus->SubscribeEvent(GameEventType::GameStart, *this, [this] {
            // Set before the speeds, because a level-start layout still waiting reads this flag to
            // decide whether to set the loader moving again.
            runStarted_ = true;
            ResetSplineSpeed();
        });
        bus->SubscribeEvent(GameEventType::MinigameEnter, *this, [this] {
            // With no minigame found, the empty member list is passed on, so the routine still
            // runs through and raises MinigameExit. It is a member because the routine keeps a
            // reference to it across its waits.
            BulletGathering* minigame = Gathering();
            if (minigame) Prepare(static_cast<int>(minigame->GatheredBullets().size()));
            AddBulletToSpline(minigame ? minigame->GatheredBullets() : noGatheredBullets_);
        });
        bus->SubscribeEvent(GameEventType::BulletCountPurchased, *this, [this] {
            // An upgrade value of 3.7 is cut to 3 and passed as level 2.
            PlayerStats* stats = PlayerStats::Instance();
            // The bought bullet takes the level the bullet-evolve upgrade gives, truncated.
            SpawnBullet(static_cast<int>(ValueOf(stats ? stats->BulletEvolve : nullptr)) - 1, true);
        });
        bus->SubscribeEvent(GameEventType::BulletEvolvePurchased, *this, [this] { EvolveBullet(); });
    }
    engine::Ref<GunManager> layouts(this);
    rx::EveryUpdate().TakeUntilDisable(*this).Subscribe([layouts](long) {
        if (GunManager* gun = layouts.Get()) gun->RunDueLayouts();
    });
    // A rate gate puts the loader on the new total rate at once.
    if (PlayerStats* stats = PlayerStats::Instance()) {
        engine::Ref<GunManager> self(this);
        stats->RateChanged().TakeUntilDisable(*this).Subscribe([self] {
            if (GunManager* gun = self.Get()) gun->ResetSplineSpeed();
        });
    }
}

// A layout still waiting is dropped, so it can't run after the loader is enabled again. The rx
// subscriptions need nothing here, as TakeUntilDisable ends them.
void GunManager::OnDisable() { pendingLayouts_.clear(); }

BulletGathering* GunManager::FindGathering() {
    // BulletGathering is not a component itself, so the same object is also kept as a Component
    // reference. That reference tells whether the plain pointer may still be used; both are null
    // when the search finds nothing.
    gathering_ = gameObject().engine().FindObjectOfType<BulletGathering>();
    gatheringOwner_ = dynamic_cast<engine::Component*>(gathering_);
    return gathering_;
}

BulletGathering* GunManager::Gathering() {
    // What a search would find again while its component is alive, not destroyed and
    // still on an active object: the scene has one minigame manager.
    engine::Component* owner = gatheringOwner_.Get();
    if (owner && !owner->lifecycle().destroyed && owner->gameObject().activeInHierarchy()) return gathering_;
    return FindGathering();
}

// The order matters when the loader already rides the second path: CreateSplineTriggers then gives
// that path the first reload position, and ChangeSpline, coming last, replaces it with the second.
void GunManager::Start() {
    CreateSplineTriggers();
    SetStartBullets();
    ChangeSpline();
}

void GunManager::Update() {
    // A keyboard's space bar adds a bullet, for trying the loader out.
    const engine::Input* input = gameObject().engine().FindService<engine::Input>();
    if (!input || !input->GetKeyDown(engine::KeyCode::Space)) return;
    SpawnBullet(1, false);
    if (static_cast<int>(pathBullets.size()) > FIRST_PATH_CAPACITY) MoveToSecondSpline();
}

void GunManager::InitializeSpline() {
    const GameConfig* config = GameConfig::Instance();
    PlayerStats* stats = PlayerStats::Instance();
    // A start count of 5 with the upgrade at level 3 gives 5 + 3 - 1 = 7 bullets. Without stats
    // the level counts as 1 and adds nothing.
    currentBullets = (config ? config->StartBulletCount : 0) + LevelOf(stats ? stats->BulletCount : nullptr) - 1;
    // Done before the path is read below, so the bullets are made straight on the right one: 22
    // bullets stay on the first path, 23 go to the second.
    if (currentBullets > FIRST_PATH_CAPACITY) MoveToSecondSpline();
    spline::SplinePath* path = activeSpline.Get();
    if (!path) return;
    for (int i = 0; i < currentBullets; ++i) {
        PathBullet* made = MakeBullet();
        if (!made) return;
        made->transform().SetParent(&path->transform(), true);
        made->SetSpline(*path);
        pathBullets.emplace_back(made);
    }
}

// Takes a ready bullet from the pool, or copies the template when the pool gives none. Either way
// it starts under the loader, at its position and unrotated; putting it on a path and into
// pathBullets is left to the caller. Null without a template.
PathBullet* GunManager::MakeBullet() {
    if (!bullet) return nullptr;
    engine::Transform& loader = transform();
    PoolManager* pools = PoolManager::Instance();
    engine::SceneObject* made = pools ? pools->TakeFromPool(LOADER_POOL) : nullptr;
    if (made) {
        // Placed as a fresh copy would be: its own local pose under the loader, then the
        // loader's position.
        made->transform().SetParent(&loader, false);
        made->transform().SetPositionAndRotation(loader.position(), Quaternion::identity());
        made->SetActive(true);
    } else {
        made = gameObject().engine().Instantiate(*bullet, loader.position(), Quaternion::identity(), &loader);
    }
    return made ? made->GetComponent<PathBullet>() : nullptr;
}

void GunManager::Prepare(int more) {
    if (more <= 0) return;
    const auto room = static_cast<std::size_t>(more);
    if (PoolManager* pools = PoolManager::Instance(); pools && bullet) pools->Prepare(LOADER_POOL, *bullet, more);
    // reserve takes a total, not an increase: 20 bullets with 6 more to come ask for 26.
    pathBullets.reserve(pathBullets.size() + room);
    pendingLayouts_.reserve(pendingLayouts_.size() + room);
    // Each new loader bullet hears the run's end.
    if (EventManager* bus = EventManager::Instance()) bus->ReserveSubscribers(GameEventType::GameEnd, room);
    transform().ReserveChildren(static_cast<std::size_t>(transform().childCount()) + 1);
    // Past the first path's capacity every bullet moves to the second path.
    for (spline::SplinePath* path : {activeSpline.Get(), secondSpline.Get()})
        if (path)
            path->transform().ReserveChildren(static_cast<std::size_t>(path->transform().childCount()) +
                                              pathBullets.size() + room);
}

void GunManager::ReserveForLevel(int most) {
    PoolManager* pools = PoolManager::Instance();
    if (!pools) return;
    // Any pooled object the run takes out (a shell, above all) may bring a body into the
    // physics world.
    gameObject().engine().Service<engine::PhysicsWorld>().ReserveBodies(pools->MemberCount(""));
    // Every shell a shot throws hangs under the shell point until it goes back.
    if (engine::Transform* point = shellPoint.Get())
        point->ReserveChildren(static_cast<std::size_t>(point->childCount()) + pools->MemberCount(SHELL_POOL));
    // A gathered bullet stays under the chamber bullet it jumped into until its station
    // takes it again, and any loader bullet can be the chamber: each has room for all
    // the stations' bullets.
    const auto room = static_cast<std::size_t>(most > 0 ? most : 0);
    auto roomFor = [room](engine::Transform& chamber) {
        chamber.ReserveChildren(static_cast<std::size_t>(chamber.childCount()) + room);
    };
    for (const auto& ref : pathBullets)
        if (PathBullet* b = ref.Get()) roomFor(b->transform());
    // Bullets still in the pool get the same room, since each may join the loader later. Pools and
    // their members are matched by index, so the loop stops at the shorter list.
    for (std::size_t i = 0; i < pools->pools.size() && i < pools->pooledItems().size(); ++i)
        if (pools->pools[i].Name == LOADER_POOL)
            for (const auto& member : pools->pooledItems()[i])
                if (engine::SceneObject* m = member.Get()) roomFor(m->transform());
}

void GunManager::CreateSplineTriggers() {
    if (spline::SplinePath* path = activeSpline.Get()) SetUpTriggers(*path, FIRST_RELOAD_POSITION);
}

void GunManager::ChangeSpline() {
    if (spline::SplinePath* path = secondSpline.Get()) SetUpTriggers(*path, SECOND_RELOAD_POSITION);
}

void GunManager::SetUpTriggers(spline::SplinePath& path, double reloadPosition) {
    path.triggerGroup(0);
    // front() needs a list that is not empty, which is why group 0 is asked for first.
    std::shared_ptr<spline::TriggerGroup> group = path.triggerGroups().front();
    // The listeners live with the path's triggers, so they hold a reference that can come back
    // null instead of a bare pointer to the loader.
    engine::Ref<GunManager> self(this);
    auto reload = std::make_shared<spline::SplineTrigger>("ReloadTrigger", reloadPosition, spline::TriggerType::Forward);
    reload->AddListener([self](spline::SplineFollower& f) {
        if (GunManager* gun = self.Get()) gun->OnReloadTriggerCrossed(f);
    });
    auto fire = std::make_shared<spline::SplineTrigger>("FireTrigger", FIRE_POSITION, spline::TriggerType::Forward);
    fire->AddListener([self](spline::SplineFollower& f) {
        if (GunManager* gun = self.Get()) gun->OnFireTriggerCrossed(f);
    });
    // Assigned, not appended, so setting up the same path twice doesn't fire or reload twice per
    // crossing. The group and the fields share the triggers, so a change made through fireTrigger
    // reaches the path.
    group->triggers = {reload, fire};
    triggerGroup = std::move(group);
    reloadTrigger = std::move(reload);
    fireTrigger = std::move(fire);
}

void GunManager::SetStartBullets() {
    for (const auto& ref : pathBullets)
        if (PathBullet* b = ref.Get()) b->ReloadBullet();
    ResetSplineSpeed();
    PlayerStats* stats = PlayerStats::Instance();
    // Level 1 is the bullets' starting state, so a value of 3 evolves them twice (2 > 0, 2 > 1,
    // then 2 > 2 stops). A value of 2.5 also gives two steps.
    UpgradePart* evolve = stats ? stats->BulletEvolve : nullptr;
    // The value is read again before every step.
    for (int j = 0; evolve && evolve->Value() - 1 > static_cast<float>(j); ++j) EvolveBullet();
}

// All bullets get the same rate, which keeps the gaps between them. Without stats their speeds are
// left as they are.
void GunManager::ResetSplineSpeed() {
    PlayerStats* stats = PlayerStats::Instance();
    if (!stats) return;
    const float rate = stats->GetTotalRate();
    for (const auto& ref : pathBullets)
        if (PathBullet* b = ref.Get()) b->SetSpeed(rate);
}

void GunManager::SetBullets(bool levelStart) {
    if (!isActiveAndEnabled()) return;
    engine::Ref<GunManager> self(this);
    rx::Timer(LAYOUT_DELAY).TakeUntilDisable(*this).Subscribe([self, levelStart] {
        GunManager* gun = self.Get();
        if (!gun) return;
        gun->LayOut(false);
        // A tap in the first frames after the level loaded may have started the run
        // before this layout: the loader must not stay at rest for the whole run.
        if (levelStart && gun->runStarted_) gun->ResetSplineSpeed();
    });
}

// The place comes from the list index: with a spacing of 1.5, bullet 3 sits at 4.5. An entry whose
// bullet is gone is skipped but still takes up its place, leaving a gap.
void GunManager::LayOut(bool reload) {
    for (std::size_t i = 0; i < pathBullets.size(); ++i) {
        PathBullet* b = pathBullets[i].Get();
        if (!b) continue;
        b->SetDistance(distanceBetweenBullets * static_cast<float>(i));
        b->SetSpeed(0);
        if (reload) b->ReloadBullet();
    }
}

void GunManager::SpawnBullet(int bulletLevel, bool playFX) {
    PathBullet* made = MakeBullet();
    spline::SplinePath* path = activeSpline.Get();
    if (!made || !path) return;
    made->SetContent(*path, bulletLevel);
    // Added before the capacity check, so the bullet that makes 23 is itself moved to the second
    // path with the others.
    pathBullets.emplace_back(made);
    if (static_cast<int>(pathBullets.size()) > FIRST_PATH_CAPACITY) MoveToSecondSpline();
    if (!isActiveAndEnabled()) return;
    // The frame is stored beside the due time because on a long frame the time alone could let the
    // layout run too early. Without a current clock no layout is queued.
    rx::FrameClock now;
    if (!rx::detail::CurrentClock(now)) return;
    pendingLayouts_.push_back({now.frame, now.time + SPAWN_LAYOUT_DELAY, playFX});
}

void GunManager::RunDueLayouts() {
    if (pendingLayouts_.empty()) return;
    rx::FrameClock now;
    if (!rx::detail::CurrentClock(now)) return;
    std::size_t i = 0;
    while (i < pendingLayouts_.size()) {
        // Copied, since the entry is erased before its layout runs. Erasing first keeps the list
        // consistent if the layout or the effect leads to code that changes it, such as OnDisable
        // clearing it.
        const PendingLayout pending = pendingLayouts_[i];
        if (now.frame <= pending.frame || !engine::TimeReached(now.time, pending.due)) {
            ++i;
            continue;
        }
        // i stays where it is, because the next entry slides into this position.
        pendingLayouts_.erase(pendingLayouts_.begin() + static_cast<std::ptrdiff_t>(i));
        LayOut(true);
        PathBullet* last = pathBullets.empty() ? nullptr : pathBullets.back().Get();
        VFXManager* vfx = VFXManager::Instance();
        if (pending.playFX && last && vfx) vfx->Play(FXTypes::Purchase, last->transform().position(), Quaternion::identity());
        if (!isActiveAndEnabled()) return;
    }
}

void GunManager::MoveToSecondSpline() {
    spline::SplinePath* second = secondSpline.Get();
    if (!second) return;
    // Later spawns read activeSpline, so they land on the second path too. Bullets keep their
    // world pose when reparented here; the next layout gives them their distances.
    activeSpline = second;
    for (const auto& ref : pathBullets) {
        PathBullet* b = ref.Get();
        if (!b) continue;
        b->SetSpline(*second);
        b->transform().SetParent(&second->transform(), true);
    }
    engine::Transform* body = bulletLoader.Get();
    const engine::Transform* place = bulletLoaderSecondPoint.Get();
    if (body && place) body->SetLocalPosition(place->localPosition());
}

void GunManager::OnFireTriggerCrossed(spline::SplineFollower& follower) {
    PathBullet* b = follower.GetComponent<PathBullet>();
    // A bullet that can't shoot leaves no trace: no shell, and no step in the firing cycle.
    if (!b || !b->CanShoot()) return;
    b->Fire();
    PoolManager* pools = PoolManager::Instance();
    engine::Transform* point = shellPoint.Get();
    if (pools && point) {
        // One shell pool per level, named without building a string per shot.
        char pool[32];
        // Level 0 uses "EmptyBullet1". The name's 11 characters and the longest int with its sign
        // fit in 32 bytes along with the terminator.
        std::snprintf(pool, sizeof pool, "%s%d", SHELL_POOL, b->BulletLevel() + 1);
        // A level without a pool shows no shell; the shot still counts.
        if (engine::SceneObject* shell =
                pools->GetFromPool(pool, point->position(), Quaternion::Euler(SHELL_ROTATION), point))
            shell->transform().SetLocalPosition(Vector3::zero());
    }
    // With currentBullets at 7, the seventh shot sets all speeds to the current rate and starts
    // the count again.
    fireCount += 1;
    if (fireCount >= currentBullets) {
        ResetSplineSpeed();
        fireCount = 0;
    }
}

void GunManager::OnReloadTriggerCrossed(spline::SplineFollower& follower) {
    PlayFlipperAnimation();
    if (engine::ParticleSystem* particle = reloadParticle.Get()) particle->Play(true);
    if (PathBullet* b = follower.GetComponent<PathBullet>()) b->ReloadBullet();
    reloadCount += 1;
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayShoot(Audio::Reload, follower.transform().position());
    // A full round of reloads switches on the fire trigger named last by SetUpTriggers, then
    // counting starts over.
    if (reloadCount >= currentBullets) {
        if (fireTrigger) fireTrigger->enabled = true;
        reloadCount = 0;
    }
}

void GunManager::PlayFlipperAnimation() {
    // Stopped without completing, so a swing that is cut short doesn't start its swing back while
    // the new one opens.
    flipperTween.Kill(false);
    if (engine::Transform* f = flipper.Get()) {
        // The swing back ends silently with the flipper, so it may hold it.
        flipperTween = tween::DOLocalRotate(*f, FLIPPER_OPEN, FLIPPER_SWING_DURATION).OnComplete([f] {
            tween::DOLocalRotate(*f, FLIPPER_REST, FLIPPER_SWING_DURATION);
        });
    }
    // Completed, not just stopped, so the body is back at scale one before the next punch.
    // Otherwise quick reloads would punch from an already swollen scale.
    loaderPunchTween.Complete();
    if (engine::Transform* body = bulletLoader.Get()) {
        loaderPunchTween =
            tween::DOPunchScale(*body, Vector3::one() * LOADER_PUNCH, LOADER_PUNCH_DURATION, 1, 1.f).OnComplete([body] {
                body->SetLocalScale(Vector3::one());
            });
    }
}

void GunManager::EvolveBullet() {
    if (AudioManager* audio = AudioManager::Instance()) audio->Play(Audio::EvolveBullet, transform().position());
    for (const auto& ref : pathBullets)
        if (PathBullet* b = ref.Get()) b->Evolve();
    // evolveAmount is an index into the list; outside it the effect is left out, while the bullets
    // still evolve and the sound and haptics still play.
    const PathBullet* shown = evolveAmount >= 0 && static_cast<std::size_t>(evolveAmount) < pathBullets.size()
                                  ? pathBullets[static_cast<std::size_t>(evolveAmount)].Get()
                                  : nullptr;
    VFXManager* vfx = VFXManager::Instance();
    if (shown && vfx) vfx->Play(FXTypes::EvolveBullet, shown->transform().position());
    if (HapticManager* haptics = HapticManager::Instance()) haptics->HapticFeedback(HapticType::Light);
}

void GunManager::AddBulletToSpline(std::vector<engine::Ref<GatheredBullet>>& bullets) {
    for (const auto& ref : pathBullets)
        if (PathBullet* b = ref.Get()) b->SetSpeed(0);
    // This layout comes 0.025 s later, well before the first gathered bullet leaves at 0.3 s, so
    // the loader is in place and at rest by then.
    SetBullets(false);
    // Both cycles start over because the routine is about to raise currentBullets, and counts from
    // the old round would end the new one early.
    reloadCount = 0;
    fireCount = 0;
    if (isActiveAndEnabled()) StartRoutine(UpdateBullets(bullets));
}

// Holds the list by reference across its waits, so the list must outlive the routine. For 5
// bullets the last one leaves at 0.3 + 4 x 0.2 = 1.1 s and MinigameExit comes at about 1.71 s;
// with none it comes at about 0.71 s.
engine::Routine GunManager::UpdateBullets(std::vector<engine::Ref<GatheredBullet>>& bullets) {
    const int count = static_cast<int>(bullets.size());
    // Raised by the whole batch up front, not as each bullet lands; SpawnBullet itself leaves the
    // count alone.
    currentBullets += count;
    co_await engine::WaitForSeconds{MINIGAME_FIRST_WAIT};
    for (int i = 0; i < count; ++i) {
        // The list belongs to the minigame; it is read afresh at every step.
        GatheredBullet* gathered = static_cast<std::size_t>(i) < bullets.size() ? bullets[static_cast<std::size_t>(i)].Get() : nullptr;
        PathBullet* chamber = pathBullets.empty() ? nullptr : pathBullets.front().Get();
        if (gathered && chamber) gathered->MoveToChamber(chamber->transform());
        co_await engine::WaitForSeconds{MINIGAME_BULLET_INTERVAL};
    }
    // Time for the last bullets to land and be laid out. Each of those layouts sets speed 0, so
    // setting the speeds sooner would be undone by the next one.
    for (float wait : MINIGAME_SETTLE_WAITS) co_await engine::WaitForSeconds{wait};
    ResetSplineSpeed();
    if (EventManager* bus = EventManager::Instance()) bus->RaiseEvent(GameEventType::MinigameExit);
}

// Changes the order only: index 0, the chamber, is now the former last bullet, but the bullets
// stay where they are on the path until the next layout.
void GunManager::ReverseList() { std::reverse(pathBullets.begin(), pathBullets.end()); }

// The scene data goes through the visitor, pathBullets included; the cycle counters, triggers,
// tweens and waiting layouts are not visited.
void GunManager::Fields(engine::FieldVisitor& v) {
    engine::Field(v, "distanceBetweenBullets", distanceBetweenBullets);
    engine::Field(v, "activeSpline", activeSpline);
    engine::Field(v, "pathBullets", pathBullets);
    engine::Field(v, "bullet", bullet);
    engine::Field(v, "secondSpline", secondSpline);
    engine::Field(v, "flipper", flipper);
    engine::Field(v, "bulletLoader", bulletLoader);
    engine::Field(v, "bulletLoaderSecondPoint", bulletLoaderSecondPoint);
    engine::Field(v, "shellPoint", shellPoint);
    engine::Field(v, "reloadParticle", reloadParticle);
}
