/*
 * Checks how VFXManager plays an effect: the effect kind gives a pool name, and the PoolManager on
 * the same object supplies a pooled object, which is placed and switched on. The fixture builds
 * both components with three small pools, and the tests then read the pool contents to see what
 * was played. An effect counts as playing while its object is active, so switching the object off
 * makes it available again. The name test needs no scene because PoolName is static.
 */
#include "game/services/VFXManager.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/render/Material.h"
#include "engine/render/ParticleSystemRenderer.h"
#include "engine/scene/Scene.h"
#include "harness/GameHarness.h"
#include "game/services/PoolManager.h"

namespace {

using GameAssets::Scripts::PoolManager;

// Builds the objects that fill the pools. Each has a particle renderer, which the finish-object
// test reads to see the material. The scene creates the object, so the returned pointer carries no
// ownership.
class EffectTemplate final : public engine::ObjectTemplate {
public:
    explicit EffectTemplate(std::string name) : name_(std::move(name)) {}
    const std::string& name() const override { return name_; }
    engine::SceneObject* Build(engine::Scene& scene, engine::Transform* parent) const override {
        engine::SceneObject& o = scene.CreateObject(name_, parent);
        o.AddComponent<engine::ParticleSystemRenderer>();
        return &o;
    }

private:
    std::string name_;
};

class VFXManagerTest : public ::testing::Test {
protected:
    VFXManagerTest() {
        engine::SceneObject& object = scene.CreateObject("Effects");
        // The object stays inactive until both components are attached and the pool list is
        // filled, so nothing starts up with half of the set-up in place.
        object.SetActive(false);
        pools = &object.AddComponent<PoolManager>();
        // The order here fixes the indexes used in the tests: 0 is BulletHitFX with two objects, 1
        // is PlankFX and 2 is FinishObjectFX.
        pools->pools = {{"BulletHitFX", 2, &effect}, {"PlankFX", 1, &effect}, {"FinishObjectFX", 1, &effect}};
        vfx = &object.AddComponent<VFXManager>();
        object.SetActive(true);
    }
    // activeSelf is a bool and adds 0 or 1, so the sum is the number of effects playing in that
    // pool.
    int ActiveIn(std::size_t pool) const {
        int n = 0;
        for (const auto& member : pools->pooledItems()[pool]) n += member->activeSelf();
        return n;
    }

    // Must come before scene, whose initialiser uses it.
    harness::GameHarness h;
    engine::Scene& scene = h.CodeScene("Game");
    EffectTemplate effect{"Effect"};
    PoolManager* pools = nullptr;
    VFXManager* vfx = nullptr;
};

TEST(VFXManagerNamesTest, PoolNameIsTheKindsNameFollowedByFX) {
    // The list follows the numeric order of the enum, since the loop uses one index for both. A
    // new kind needs its name added at the same position.
    const std::vector<std::string> expected{
        "BulletHitFX",     "MoneyFX",        "GateEnterFX",  "GateHitFX",     "PlankFX",
        "BrickFX",         "EvolveFX",       "FillObjEvolveFX", "BulletPlacedFX", "BulletSpawnFX",
        "MinigamePlaceFX", "EvolveBulletFX", "DummyHitFX",   "PurchaseFX",    "UpgradeEvolveFX",
    };
    for (int i = 0; i < FX_TYPES_COUNT; ++i)
        EXPECT_EQ(VFXManager::PoolName(static_cast<FXTypes>(i)), expected[static_cast<std::size_t>(i)]);
    // 15 is the first value past the last kind and -1 the one before the first; both give an empty
    // name.
    EXPECT_EQ(VFXManager::PoolName(static_cast<FXTypes>(15)), "");
    EXPECT_EQ(VFXManager::PoolName(static_cast<FXTypes>(-1)), "");
}

TEST_F(VFXManagerTest, PlaysFromTheKindsPoolAtThePlace) {
    const engine::Quaternion turn = engine::Quaternion::Euler(0, 0, 45);
    vfx->Play(FXTypes::Plank, {1, 2, 3}, turn);
    engine::SceneObject* plank = pools->pooledItems()[1][0].Get();
    EXPECT_TRUE(plank->activeSelf());
    EXPECT_EQ(plank->transform().position(), engine::Vector3(1, 2, 3));
    // Compares by angle, because a quaternion and its negative stand for the same rotation.
    EXPECT_NEAR(engine::Quaternion::Angle(plank->transform().rotation(), turn), 0, 1e-3f);
    EXPECT_EQ(ActiveIn(0), 0);

    engine::SceneObject& parent = scene.CreateObject("Parent");
    vfx->Play(FXTypes::BulletHit, {0, 1, 0}, {}, &parent.transform());
    EXPECT_EQ(pools->pooledItems()[0][0]->transform().parent(), &parent.transform());
}

TEST_F(VFXManagerTest, KindWithoutPoolPlaysNothing) {
    const std::size_t before = scene.objectCount();
    // Brick has a name but the fixture made no pool for it, while 99 has no name at all. Both must
    // create nothing and log nothing.
    vfx->Play(FXTypes::Brick, {});
    vfx->Play(static_cast<FXTypes>(99), {});
    EXPECT_EQ(scene.objectCount(), before);
    EXPECT_TRUE(h.log().empty());
}

TEST_F(VFXManagerTest, ManyPlaysInOneFrameGetDistinctObjectsAndGrowThePool) {
    // The pool starts with two objects, so from the third play on it has to grow, as nothing is
    // switched off in between.
    for (int i = 0; i < 5; ++i) vfx->Play(FXTypes::BulletHit, {static_cast<float>(i), 0, 0});
    EXPECT_EQ(pools->pooledItems()[0].size(), 5u);
    // A set drops repeats, so a size of 5 shows that the pool holds no object twice.
    std::set<engine::SceneObject*> distinct;
    for (const auto& member : pools->pooledItems()[0]) distinct.insert(member.Get());
    EXPECT_EQ(distinct.size(), 5u);
    EXPECT_EQ(ActiveIn(0), 5);
}

TEST_F(VFXManagerTest, FinishObjectEffectTakesTheGivenMaterial) {
    engine::Material green("Green");
    // This effect has no entry among the kinds' names, so it has its own method and its own pool.
    vfx->PlayFinishObjectFX({0, 0, 7}, &green);
    engine::SceneObject* fx = pools->pooledItems()[2][0].Get();
    EXPECT_TRUE(fx->activeSelf());
    EXPECT_EQ(fx->transform().position(), engine::Vector3(0, 0, 7));
    // Compares addresses: the renderer must hold the given material itself, not a copy of it.
    EXPECT_EQ(fx->GetComponent<engine::ParticleSystemRenderer>()->sharedMaterial(), &green);
}

TEST_F(VFXManagerTest, WarmPlayAllocatesNothing) {
    // Effects played and finished every frame; the first frames build the name table and
    // let the engine's own lists reach their size.
    auto frame = [&] {
        vfx->Play(FXTypes::BulletHit, {}, {});
        vfx->Play(FXTypes::Plank, {1, 0, 0});
        vfx->Play(FXTypes::Brick, {});
        // Switching everything off frees the objects for the next frame; without it the pools
        // would grow and allocate each time.
        for (const auto& pool : pools->pooledItems())
            for (const auto& member : pool) member->SetActive(false);
    };
    EXPECT_EQ(h.AllocationsOf(frame), 0);
}

}  // namespace
