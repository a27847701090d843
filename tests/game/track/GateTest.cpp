// Gates on the shipped gate template, driven by real trigger contacts: pooled bullets
// placed in the gate's volume and the character's collider moved through it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/loop/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TextLabel.h"
#include "engine/render/Camera.h"
#include "game/economy/Currency.h"
#include "game/economy/CurrencyMovementHandler.h"
#include "game/track/Gate.h"
#include "game/weapon/Bullet.h"
#include "game/weapon/WeaponTestSupport.h"

namespace {

using engine::Vector3;
using GameAssets::Scripts::GameConfig;
using GameAssets::Scripts::PoolManager;
using harness::ProbeTemplate;

// Each test sets up its own gates in the scene this fixture builds, then acts only through
// physics: Shoot places a bullet in a gate's volume, RunThrough moves the character in and out.
// Results are read from the gate's fields, the player's stats, the probe vectors and the audio
// source's play record.
class GateTest : public ::testing::Test, protected harness::ShippedContent {
protected:
    GateTest() : ShippedContent(0.02f) {  // one physics step per frame
        engine::LayerMask::SetLayerName(8, "Gate");

        // The Bullet pool holds the shipped template, so real bullets make the contacts. The four
        // effect pools hold probes that record into the fixture's vectors, so a test counts
        // effects by vector size.
        const weapontest::Services services = weapontest::AddServices(
            scene,
            {{"Bullet", 8, Template("Bullet")},
             {"BulletHitFX", 4, &bulletHitFx},
             {"GateHitFX", 4, &gateHitFx},
             {"GateEnterFX", 2, &gateEnterFx},
             {"PlankFX", 12, &plankFx}},
            {{Audio::GatePlank, &plankClip}, {Audio::GateBrick, &brickClip}, {Audio::GateEnter, &enterClip}});
        pools = services.pools;
        source = services.source;

        // The character starts 20 units in front of the gates, which are all made at z 0, so
        // nothing touches it until RunThrough moves it. The step at the end gives its components
        // their first frame before any gate exists.
        player = &scene.CreateObject("Player");
        player->SetTag("Player");
        player->transform().SetPosition({0, 1, -20});
        player->AddComponent<engine::BoxCollider>();
        stats = &player->AddComponent<PlayerStats>();
        shooter = &player->AddComponent<PlayerShootHandler>();
        h.Step();
    }

    // A gate from the template at x, set up by `setUp` before its first frame.
    template <class F>
    Gate& MakeGate(float x, F setUp) {
        // Instantiating does not run a frame, so what `setUp` writes is in place when the gate
        // first reads its settings. Changing health or value after the step would miss labels
        // already filled from them.
        engine::SceneObject* o = engine::Instantiate(*Template("Gate"), {x, 0, 0}, engine::Quaternion::identity());
        Gate& gate = *o->GetComponent<Gate>();
        setUp(gate);
        h.Step();
        return gate;
    }
    // Leaves the template's own settings, which the tests rely on: a value of 1, shown as "+1",
    // and no barrier in the way of a bullet.
    Gate& MakeGate(float x = 0) {
        return MakeGate(x, [](Gate&) {});
    }

    // One pooled bullet of `damage` inside the gate's volume, and the step that sees it.
    Bullet& Shoot(const Gate& gate, float damage = 1) {
        // The bullet appears inside the volume instead of flying there, so a hit does not depend
        // on speed or range. By the time it is returned it has normally gone back to its pool, and
        // a later Shoot may hand out the same object.
        engine::SceneObject* o = pools->GetFromPool("Bullet", gate.transform().position() + Vector3{0, 2, 0});
        Bullet& b = *o->GetComponent<Bullet>();
        b.SetContent(0, damage);
        h.Step(2);
        return b;
    }
    // The character runs into the gate, then back out of every volume.
    void RunThrough(const Gate& gate) {
        // The move is a jump, with two steps for the contact to be seen. Going back to the start
        // ends the contact, so a second call on the same gate makes a fresh entry.
        player->transform().SetPosition(gate.transform().position() + Vector3{0, 1, 0});
        h.Step(2);
        player->transform().SetPosition({0, 1, -20});
        h.Step(2);
    }

    // Counts active entries and not the list's length, so a plank that is switched off but still
    // listed counts as fallen.
    static int ActivePlanks(const Gate& gate) {
        int n = 0;
        for (const auto& p : gate.planks) n += p->activeSelf() ? 1 : 0;
        return n;
    }
    // Looks at the label's own flag only; a switched-off parent would not show here.
    static bool Shown(const engine::Ref<engine::TextLabel>& label) { return label->gameObject().activeSelf(); }
    static std::string Text(const engine::Ref<engine::TextLabel>& label) { return std::string(label->text()); }
    // The shared material is the asset itself, so its pointer can be compared with the ones in the
    // config.
    static engine::Material* FrameMaterial(const Gate& gate, std::size_t i) {
        return gate.gateRenderers.at(i)->sharedMaterial();
    }

    PoolManager* pools = nullptr;
    // Declared ahead of the probes, which are constructed with these vectors; members initialise
    // in declaration order.
    std::vector<Vector3> bulletHits, gateHits, gateEnters, plankDebris;
    ProbeTemplate bulletHitFx{"BulletHitFX", bulletHits}, gateHitFx{"GateHitFX", gateHits},
        gateEnterFx{"GateEnterFX", gateEnters}, plankFx{"PlankFX", plankDebris};
    engine::AudioClip plankClip{"GatePlank", 0.1f}, brickClip{"GateBrick", 0.1f}, enterClip{"GateEnter", 0.1f};
    engine::AudioSource* source = nullptr;
    engine::SceneObject* player = nullptr;
    PlayerStats* stats = nullptr;
    PlayerShootHandler* shooter = nullptr;
};

// With health 3, 12 planks lose 12 / 3 = 4 per hit: 8, 4, 0. Ten planks lose 10 / 3 = 3 in whole
// numbers, so 7 and 4 stand, and the third hit must take 4 to leave none.
TEST_F(GateTest, PlanksFallInEqualSharesPerHitAndTheLastHitClearsTheRest) {
    struct Case {
        int planks;
        std::vector<int> standingAfterEachHit;
    };
    for (const Case& c : {Case{12, {8, 4, 0}}, Case{10, {7, 4, 0}}}) {
        SCOPED_TRACE(c.planks);
        Gate& gate = MakeGate(0, [&](Gate& g) {
            g.plankHealth = 3;
            // Meant only to shorten the list: growing it would add empty references, which
            // ActivePlanks dereferences.
            g.planks.resize(static_cast<std::size_t>(c.planks));
        });
        EXPECT_EQ(ActivePlanks(gate), c.planks);
        ASSERT_TRUE(Shown(gate.obstacleHealthText));
        EXPECT_EQ(Text(gate.obstacleHealthText), "3");
        // The vector keeps growing through both cases, so each case counts from where it began.
        const std::size_t debrisBefore = plankDebris.size();
        for (std::size_t hit = 0; hit < 3; ++hit) {
            Bullet& b = Shoot(gate);
            EXPECT_FALSE(b.gameObject().activeSelf()) << "every bullet goes back to its pool";
            EXPECT_EQ(ActivePlanks(gate), c.standingAfterEachHit[hit]) << "hit " << hit;
            EXPECT_EQ(gate.currentValue, 1.f) << "a barrier hit leaves the value";
        }
        EXPECT_EQ(plankDebris.size() - debrisBefore, static_cast<std::size_t>(c.planks)) << "one debris per plank";
        EXPECT_FALSE(Shown(gate.obstacleHealthText));
        // One sound per hit, however many planks fall with it. The count holds for the second case
        // only because the plays are cleared at the end of the first.
        EXPECT_EQ(weapontest::WeaponScene::Played(*source, plankClip), 3);
        Shoot(gate);
        EXPECT_EQ(gate.currentValue, 2.f) << "the open gate takes the bullet's damage";
        // Both cases put their gate at x 0, so the old one must be off before the next is shot at.
        gate.gameObject().SetActive(false);
        source->ClearPlays();
    }
}

// Shares are whole numbers here too: 31 / 2 = 15 bricks on the first hit and the other 16 on the
// second. With health 40 the share is 31 / 40 = 0, so the first hit frees none and the wall must
// still be empty after the fortieth.
TEST_F(GateTest, BricksFallThirtyOneByTheirHealthAndTheLastHitReleasesTheWall) {
    struct Case {
        int brickHealth;
        int releasedByFirstHit;
    };
    for (const Case& c : {Case{2, 15}, Case{40, 0}}) {
        SCOPED_TRACE(c.brickHealth);
        Gate& gate = MakeGate(0, [&](Gate& g) { g.brickHealth = c.brickHealth; });
        ASSERT_EQ(gate.bricks.size(), 31u);
        // Released bricks leave the gate's list, so the bodies are noted beforehand to be checked
        // afterwards.
        std::vector<engine::Rigidbody*> all;
        for (const auto& b : gate.bricks) all.push_back(b.Get());
        EXPECT_TRUE(all.front()->gameObject().activeSelf());
        EXPECT_EQ(Text(gate.obstacleHealthText), std::to_string(c.brickHealth));

        Shoot(gate);
        EXPECT_EQ(31 - static_cast<int>(gate.bricks.size()), c.releasedByFirstHit);
        for (int i = 0; i < c.releasedByFirstHit; ++i) {
            EXPECT_EQ(all[static_cast<std::size_t>(i)]->transform().parent(), nullptr) << "released in list order";
            EXPECT_FALSE(all[static_cast<std::size_t>(i)]->isKinematic);
        }
        // The first brick past the released share, index 15 or 0, must still be held.
        EXPECT_TRUE(all[static_cast<std::size_t>(c.releasedByFirstHit)]->isKinematic);
        // Starts at 1 because one hit has already landed, which makes brickHealth hits in total.
        for (int hit = 1; hit < c.brickHealth; ++hit) {
            EXPECT_FALSE(gate.bricks.empty()) << "hit " << hit;
            Shoot(gate);
        }
        EXPECT_TRUE(gate.bricks.empty());
        for (engine::Rigidbody* b : all) EXPECT_FALSE(b->isKinematic);
        EXPECT_FALSE(Shown(gate.obstacleHealthText));
        EXPECT_EQ(gate.currentValue, 1.f);
        EXPECT_GT(weapontest::WeaponScene::Played(*source, brickClip), 0);
        gate.gameObject().SetActive(false);
        source->ClearPlays();
    }
}

// One bullet is enough for either barrier, so a single Shoot separates the state with planks from
// the state with bricks alone.
TEST_F(GateTest, StandingPlanksBarTheCharacterButBricksAlone_DoNot) {
    Gate& planked = MakeGate(0, [](Gate& g) {
        g.gateType = GateType::Damage;
        g.currentValue = 5;
        g.plankHealth = 1;
        g.brickHealth = 1;
    });
    const float damage = stats->BaseDamage;
    RunThrough(planked);
    EXPECT_EQ(stats->BaseDamage, damage) << "refused while planks stand";
    // The refusal must leave the collider on, or the gate could not be used once the planks are
    // gone.
    EXPECT_TRUE(planked.gateCollider->enabled());
    EXPECT_TRUE(gateEnters.empty());

    Shoot(planked);  // the planks go; the bricks still stand
    ASSERT_EQ(planked.currentPlankHealth, 0);
    ASSERT_EQ(planked.currentBrickHealth, 1);
    RunThrough(planked);
    EXPECT_EQ(stats->BaseDamage, damage + 5) << "bricks alone do not bar the character";
    EXPECT_FALSE(planked.gateCollider->enabled());
    EXPECT_FALSE(planked.center->activeSelf());
    ASSERT_EQ(gateEnters.size(), 1u);
    EXPECT_EQ(weapontest::WeaponScene::Played(*source, enterClip), 1);

    RunThrough(planked);
    EXPECT_EQ(stats->BaseDamage, damage + 5) << "a gate is used once";
    // Long enough for the sinking to finish; the position can still be read once the object is
    // inactive.
    h.RunFor(1.2f);
    EXPECT_FALSE(planked.gameObject().activeSelf()) << "the used gate sinks and goes";
    EXPECT_NEAR(planked.transform().position().y, -10, 1e-4f);
}

// Each case is start plus step: -1 + 1 = 0 is shown as "+0" and counts as green, 0.5 - 1 gives
// "-0.5", and -2 - 1 gives "-3" with no decimal.
TEST_F(GateTest, TheSignLabelAndFrameFollowTheValue) {
    struct Case {
        float start;
        int step;
        std::string shown;
        bool green;
    };
    for (const Case& c : {Case{-1, 1, "+0", true}, Case{0.5f, -1, "-0.5", false}, Case{1.5f, 2, "+3.5", true},
                          Case{-2, -1, "-3", false}}) {
        SCOPED_TRACE(c.shown);
        Gate& gate = MakeGate(0, [&](Gate& g) {
            g.currentValue = c.start;
            g.increaseByRate = true;
            g.increaseRate = c.step;
        });
        EXPECT_TRUE(Shown(gate.increaseText));
        EXPECT_EQ(Text(gate.increaseText), c.step < 0 ? std::to_string(c.step) : "+" + std::to_string(c.step));
        EXPECT_EQ(gate.increaseText->color().r, 1.f);
        // Red is full for either sign, so the green channel is what tells a rising step from a
        // falling one.
        EXPECT_EQ(gate.increaseText->color().g, c.step < 0 ? 0.f : 1.f);
        Shoot(gate, 7);  // by step: the damage does not count
        EXPECT_EQ(Text(gate.valueText), c.shown);
        const auto& mats = c.green ? config->GreenGateMats : config->RedGateMats;
        EXPECT_EQ(FrameMaterial(gate, 0), mats.at(0));
        EXPECT_EQ(FrameMaterial(gate, 1), mats.at(1));
        EXPECT_EQ(gate.upgradeAuraFX->activeSelf(), c.green);
        EXPECT_EQ(gate.downgradeAuraFX->activeSelf(), !c.green);
        gate.gameObject().SetActive(false);
    }
    Gate& byDamage = MakeGate();
    EXPECT_FALSE(Shown(byDamage.increaseText)) << "hidden unless the gate steps";
    Shoot(byDamage, 0.3f);
    EXPECT_EQ(Text(byDamage.valueText), "+1.3") << "one decimal";
}

TEST_F(GateTest, TheCharacterAppliesEachKindOnce) {
    auto* currency = GameAssets::Scripts::Currency::Instance();
    ASSERT_NE(currency, nullptr);
    struct Case {
        GateType type;
        float value;
        std::string label;
    };
    // Taken before any gate, since the cases share one character and their effects add up.
    const float rate = stats->BaseRate, damage = stats->BaseDamage;
    const int year = stats->BaseYear;
    const float money = currency->CurrentCurrency();
    std::vector<Case> cases = {{GateType::FireRate, 2, "RATE"},      {GateType::Year, 2.9f, "LEVEL"},
                               {GateType::Year, -1.5f, "LEVEL"},     {GateType::Damage, 0.5f, "DAMAGE"},
                               {GateType::Money, 4, "MONEY"},        {GateType::DoubleShoot, 1, "DOUBLE SHOOT"},
                               {GateType::TripleShoot, 1, "TRIPLE SHOOT"}};
    float x = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        Gate& gate = MakeGate(x, [&](Gate& g) {
            g.gateType = c.type;
            g.currentValue = c.value;
        });
        x += 30;  // apart, so no gate shuts the next
        EXPECT_EQ(Text(gate.gateNameText), c.label);
        RunThrough(gate);
        EXPECT_FALSE(gate.gateCollider->enabled());
        if (c.type == GateType::DoubleShoot) {
            // Checked inside the loop because the triple gate that follows replaces the shoot
            // type.
            EXPECT_EQ(shooter->shootType, ShootType::Double);
        }
    }
    // The expected rate comes from the stats' own IncreaseRate, started again from the old base
    // with 2 x 10 = 20, so the check holds whatever scaling that method applies.
    const float afterGates = stats->BaseRate;
    stats->BaseRate = rate;
    stats->IncreaseRate(20);
    EXPECT_EQ(afterGates, stats->BaseRate) << "a rate gate adds ten times its value";
    // The fraction is cut towards zero; rounding down would turn -1.5 into -2 and the total into
    // no change.
    EXPECT_EQ(stats->BaseYear, year + 2 - 1) << "2.9 gives 2 and -1.5 gives -1";
    EXPECT_EQ(stats->BaseDamage, damage + 0.5f);
    EXPECT_EQ(currency->CurrentCurrency(), money + 4 * currency->Multiplier());
    EXPECT_EQ(shooter->shootType, ShootType::Triple);
}

TEST_F(GateTest, AMoneyGatesGainFliesCoinsFromTheGateAndALossFliesNone) {
    engine::SceneObject& eye = scene.CreateObject("Camera");
    eye.transform().SetPosition({0, 5, -30});
    eye.AddComponent<engine::Camera>();
    engine::SceneObject& flights = scene.CreateObject("CoinFlights");
    // Kept inactive while the template and the count are set, so the component wakes with both and
    // has its ten coins ready.
    flights.SetActive(false);
    auto& coins = flights.AddComponent<AppAssets::Scripts::CurrencyMovementHandler>();
    coins.animatedCoinTemplate = Template("Coin");
    coins.maxCoins = 10;
    flights.SetActive(true);
    ASSERT_EQ(coins.idleCoins(), 10u);

    Gate& loss = MakeGate(0, [](Gate& g) {
        g.gateType = GateType::Money;
        g.currentValue = -2;
    });
    RunThrough(loss);
    EXPECT_EQ(coins.idleCoins(), 10u) << "a loss flies no coins";

    Gate& gain = MakeGate(30, [](Gate& g) {
        g.gateType = GateType::Money;
        g.currentValue = 4;
    });
    RunThrough(gain);
    EXPECT_LT(coins.idleCoins(), 10u) << "the gain flies coins to the balance";
}

// The plain gate is the control: the same shot at it does record a gate hit, so the empty vector
// before it means something.
TEST_F(GateTest, ShootingPatternGatesChangeTheirValueWithoutTheHitEffect) {
    Gate& plain = MakeGate(0);
    Gate& pattern = MakeGate(30, [](Gate& g) { g.gateType = GateType::DoubleShoot; });
    Shoot(pattern);
    EXPECT_EQ(Text(pattern.valueText), "+2");
    EXPECT_TRUE(gateHits.empty());
    EXPECT_EQ(bulletHits.size(), 1u) << "the bullet's own hit effect still plays";
    Shoot(plain);
    ASSERT_EQ(gateHits.size(), 1u);
}

// The volume of the gate at 13 starts at 10.5, so its half width is 2.5 and the reach is measured
// to the volume's edge. The gate at 8 begins at 5.5, well inside ten.
TEST_F(GateTest, UsingAGateShutsTheGatesWithinTenUnits) {
    Gate& used = MakeGate(0);
    Gate& near = MakeGate(8);
    Gate& far = MakeGate(13);  // its volume starts 10.5 away
    RunThrough(used);
    EXPECT_FALSE(used.gateCollider->enabled());
    EXPECT_FALSE(near.gateCollider->enabled());
    EXPECT_TRUE(near.gameObject().activeSelf()) << "a shut neighbour stays in place";
    EXPECT_EQ(Text(near.valueText), "+1");
    EXPECT_TRUE(far.gateCollider->enabled());
    // Read after the first gate was used, so only the second run could change it.
    const float range = stats->BaseRange;
    RunThrough(near);
    EXPECT_EQ(stats->BaseRange, range) << "a shut gate cannot be used";
}

TEST_F(GateTest, ValueHitsAllocateNothingOnceWarm) {
    Gate& gate = MakeGate(0, [](Gate& g) { g.increaseByRate = true; });
    // Each pass records one more hit in both vectors. Room for 256 covers the 100 and 20 passes,
    // so the test's own bookkeeping does not allocate.
    bulletHits.reserve(256);
    gateHits.reserve(256);
    EXPECT_EQ(h.AllocationsOf([&] {
        // The effect probes do not end on their own, as shipped effects do.
        for (const auto& members : pools->pooledItems())
            for (const auto& m : members)
                if (m->GetComponent<harness::EffectProbe>()) m->SetActive(false);
        pools->GetFromPool("Bullet", gate.transform().position() + Vector3{0, 2, 0});
        h.Step();
    }, 100, 20),
              0);
}

}  // namespace
