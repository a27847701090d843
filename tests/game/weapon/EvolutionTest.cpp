// The weapon's evolution: the start-of-level replay of the weapon purchases, the model
// switch with its effect, sound and event, the last generation, and the shipped dummy
// whose pieces break off under real bullet contacts and fly to the evolve bar.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/loop/Engine.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/TextLabel.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "game/ui/InGamePanel.h"
#include "game/ui/UIManager.h"
#include "game/weapon/Bullet.h"
#include "game/weapon/DummyPiece.h"
#include "game/weapon/PlayerEvolutionHandler.h"
#include "game/weapon/WeaponEvolveObject.h"
#include "game/weapon/WeaponTestSupport.h"

namespace weapontest {
namespace {

using GameAssets::Scripts::UI::InGamePanel;
using GameAssets::Scripts::UI::UIManager;

// Fixture that drives the handler in a hand-built scene and checks it from outside: the observer
// logs each WeaponEvolve event, the probe effects log where they appeared, and the audio source
// logs its plays. Tests call BuildHandler themselves, because the stored level has to be set
// before the handler exists.
class EvolutionTest : public ::testing::Test, protected harness::ShippedContent {
protected:
    static constexpr int MODELS = 3;

    EvolutionTest() : ShippedContent(0.02f) {  // one physics step per frame
        // The config's own values are kept here and put back by the destructor, so the thresholds
        // and speeds set by a test do not outlast it.
        savedThresholds = config->WeaponEvolutionThresholds;
        savedPieceSpeed = config->EvolvePieceSpeed;
        // Round thresholds give easy tenths: a step is worth 1, 2 or 3 in generations 0, 1 and 2.
        config->WeaponEvolutionThresholds = {10, 20, 30};
        // The lambda captures nothing; the fixture reaches it through the void pointer given as
        // the second argument.
        EventManager::SetRaiseObserver(
            [](GameEventType type, void* self) {
                if (type == GameEventType::WeaponEvolve) static_cast<EvolutionTest*>(self)->OnWeaponEvolve();
            },
            this);
        // BuildHandler writes the level under this key followed by "level", so the two strings
        // must change together.
        weapon.saveKey = "weapon";

        const Services services = AddServices(scene,
                                              {{"Bullet", 8, Template("Bullet")},
                                               {"EvolveFX", 2, &evolveFx},
                                               {"UpgradeEvolveFX", 2, &upgradeFx},
                                               {"DummyHitFX", 4, &dummyHitFx}},
                                              {{Audio::WeaponEvolve, &evolveClip}});
        pools = services.pools;
        source = services.source;

        // The camera looks down +z from the origin; the bar's handle is at the screen's
        // centre, so a piece flies to the point `depth` in front of the camera.
        engine::SceneObject& camera = scene.CreateObject("Camera");
        camera.SetTag("MainCamera");
        camera.AddComponent<engine::Camera>();
        engine::SceneObject& ui = scene.CreateObject("UI");
        // The UI stays inactive while it is put together, so the manager and panel only become
        // active once the bar and handle are assigned.
        ui.SetActive(false);
        ui.AddComponent<UIManager>();
        engine::SceneObject& panelObject = scene.CreateObject("InGame", &ui.transform());
        panel = &panelObject.AddComponent<InGamePanel>();
        bar = &scene.CreateObject("Bar", &panelObject.transform()).AddComponent<engine::Slider>();
        panel->evolveBarFillImage = bar;
        handle = &scene.CreateObject("Handle", &panelObject.transform()).transform();
        panel->evolveBarHandle = handle;
        ui.SetActive(true);
    }

    // The observer holds a raw pointer to this fixture and has to be cleared, or a later event
    // would call into a destroyed object.
    ~EvolutionTest() override {
        EventManager::SetRaiseObserver(nullptr, nullptr);
        config->WeaponEvolutionThresholds = savedThresholds;
        config->EvolvePieceSpeed = savedPieceSpeed;
    }

    // The handler with its stored weapon level, through its first frame (the replay).
    PlayerEvolutionHandler& BuildHandler(int weaponLevel) {
        engine::Prefs::SetInt("weaponlevel", weaponLevel);
        engine::SceneObject& player = scene.CreateObject("Player");
        // Inactive until the models, root and upgrade are wired, for the same reason as the UI
        // above.
        player.SetActive(false);
        // Stored in the member before the first frame, since OnWeaponEvolve reads it when the
        // replay raises an event during the step below.
        evolution = &player.AddComponent<PlayerEvolutionHandler>();
        for (int i = 0; i < MODELS; ++i) {
            engine::SceneObject& model = scene.CreateObject("Gun" + std::to_string(i), &player.transform());
            // Only the first gun starts active, so any other model showing later was switched on
            // by the handler.
            model.SetActive(i == 0);
            evolution->models.emplace_back(&model);
        }
        engine::SceneObject& root = scene.CreateObject("Root", &player.transform());
        root.transform().SetPosition({0, 1, 2});
        evolution->root = &root.transform();
        evolution->evolveUpgrade = &weapon;
        player.SetActive(true);
        h.Step();
        return *evolution;
    }

    // Runs inside the raise, so it records the handler's state at that very moment and not after
    // the increase has finished.
    void OnWeaponEvolve() {
        evolveEvents.push_back({evolution->modelLevelIndex, evolution->evolveValue});
    }
    // The index of the one active model, or -2 when none or several are active. No generation
    // equals -2, so a switch that leaves the old gun showing fails the comparison.
    int ShownModel() const {
        int shown = -1, count = 0;
        for (int i = 0; i < MODELS; ++i)
            if (evolution->models[static_cast<std::size_t>(i)]->activeSelf()) {
                shown = i;
                ++count;
            }
        return count == 1 ? shown : -2;
    }

    std::vector<int> savedThresholds;
    float savedPieceSpeed = 0;
    UpgradePart weapon;
    PoolManager* pools = nullptr;
    // Declared ahead of the probe templates, which are constructed with these vectors and record
    // into them.
    std::vector<Vector3> evolves, upgrades, dummyHits;
    ProbeTemplate evolveFx{"EvolveFX", evolves}, upgradeFx{"UpgradeEvolveFX", upgrades},
        dummyHitFx{"DummyHitFX", dummyHits};
    engine::AudioClip evolveClip{"WeaponEvolve", 0.5f};
    engine::AudioSource* source = nullptr;
    InGamePanel* panel = nullptr;
    engine::Slider* bar = nullptr;
    engine::Transform* handle = nullptr;
    // The handler of the latest BuildHandler call; null before the first one, and stale between a
    // test's Destroy and the next build.
    PlayerEvolutionHandler* evolution = nullptr;
    struct Switch {
        int generation;
        float valueSeen;
    };
    std::vector<Switch> evolveEvents;
};

TEST_F(EvolutionTest, TheStartReplaysATenthOfTheThresholdPerStoredLevel) {
    struct Case {
        int weaponLevel;
        int generation;
        float value;
        int switches;
    };
    // Level 1 adds one tenth of 10, giving 1. At level 11 the first ten steps reach 10, which
    // switches and leaves 0, and the eleventh adds a tenth of 20, giving 2. Level 12 adds another
    // 2, giving 4.
    for (const Case& c : {Case{1, 0, 1, 0}, Case{11, 1, 2, 1}, Case{12, 1, 4, 1}}) {
        SCOPED_TRACE(c.weaponLevel);
        // The fixture lives through all the cases, so the logs are emptied before each build;
        // otherwise the switches of level 11 would be counted again for level 12.
        evolveEvents.clear();
        evolves.clear();
        source->ClearPlays();
        PlayerEvolutionHandler& e = BuildHandler(c.weaponLevel);
        EXPECT_EQ(e.modelLevelIndex, c.generation);
        EXPECT_FLOAT_EQ(e.evolveValue, c.value) << "the tenths after a switch are tenths of the next threshold";
        EXPECT_EQ(ShownModel(), c.generation);
        EXPECT_EQ(static_cast<int>(evolveEvents.size()), c.switches);
        EXPECT_EQ(static_cast<int>(evolves.size()), c.switches);
        EXPECT_EQ(WeaponScene::Played(*source, evolveClip), c.switches);
        if (c.switches == 1) {
            EXPECT_EQ(evolveEvents[0].generation, 1) << "listeners see the new generation";
            EXPECT_FLOAT_EQ(evolveEvents[0].valueSeen, 10) << "before the threshold is taken off";
            EXPECT_EQ(evolves[0], Vector3(0, 1, 2)) << "at the root";
        }
        // The seams the panel and the stats read.
        EXPECT_EQ(h.engine().FindObjectOfType<EvolutionMeter>(), static_cast<EvolutionMeter*>(&e));
        EXPECT_EQ(h.engine().FindObjectOfType<WeaponGeneration>()->CurrentWeaponGeneration(), c.generation);
        // The bar shows the share of the current generation's threshold: 1/10, then 2/20, then
        // 4/20.
        EXPECT_FLOAT_EQ(bar->value(), c.value / static_cast<float>(config->WeaponEvolutionThresholds[c.generation]));
        // The old handler is switched off, destroyed and given a frame to go, so that the next
        // case's lookups by type find the new one.
        e.gameObject().SetActive(false);
        engine::Destroy(e.gameObject());
        h.Step();
    }
}

TEST_F(EvolutionTest, OneIncreaseSwitchesAtMostOneGeneration) {
    PlayerEvolutionHandler& e = BuildHandler(1);
    e.IncreaseEvolveValue(44);  // 45: past the first two thresholds together
    EXPECT_EQ(e.modelLevelIndex, 1);
    EXPECT_FLOAT_EQ(e.evolveValue, 35);
    // Adding nothing still runs the threshold check: the 35 left over is past 20, so the second
    // switch happens now and leaves 15.
    e.IncreaseEvolveValue(0);
    EXPECT_EQ(e.modelLevelIndex, 2);
    EXPECT_FLOAT_EQ(e.evolveValue, 15);
    EXPECT_EQ(evolveEvents.size(), 2u);
    EXPECT_EQ(ShownModel(), 2);
}

TEST_F(EvolutionTest, TheLastGenerationFillsToItsThresholdAndStaysThere) {
    struct Case {
        std::vector<int> thresholds;
        int lastGeneration;
        float target;
    };
    // As many thresholds as models; fewer thresholds than models; more thresholds.
    for (const Case& c : {Case{{10, 20, 30}, 2, 30}, Case{{10, 20}, 1, 20}, Case{{10, 20, 30, 40, 50}, 2, 30}}) {
        SCOPED_TRACE(c.thresholds.size());
        config->WeaponEvolutionThresholds = c.thresholds;
        evolveEvents.clear();
        PlayerEvolutionHandler& e = BuildHandler(1);
        // Far more than needed: with three thresholds the value goes from 1 to 101, switches to
        // leave 91, then reaches 191 and leaves 171. The remaining calls only push against the
        // cap.
        for (int i = 0; i < 10; ++i) e.IncreaseEvolveValue(100);
        EXPECT_EQ(e.modelLevelIndex, c.lastGeneration);
        // One event per generation gained, so the increases made at the cap raise none.
        EXPECT_EQ(static_cast<int>(evolveEvents.size()), c.lastGeneration);
        EXPECT_EQ(ShownModel(), c.lastGeneration);
        EXPECT_FLOAT_EQ(e.GetTargetEvolutionValue(), c.target);
        EXPECT_FLOAT_EQ(e.evolveValue, c.target) << "capped: the bar stays full";
        EXPECT_FLOAT_EQ(bar->value(), 1);
        e.gameObject().SetActive(false);
        engine::Destroy(e.gameObject());
        h.Step();
    }
}

TEST_F(EvolutionTest, PurchasesAddATenthWithTheUpgradeEffect) {
    PlayerEvolutionHandler& e = BuildHandler(1);
    bus->RaiseEvent(GameEventType::WeaponUpgradePurchased);
    // The starting 1 plus a tenth of the current threshold of 10.
    EXPECT_FLOAT_EQ(e.evolveValue, 2);
    bus->RaiseEvent(GameEventType::FireRateUpgradePurchased);
    EXPECT_FLOAT_EQ(e.evolveValue, 2) << "a rate purchase only plays the effect";
    ASSERT_EQ(upgrades.size(), 2u);
    // Not at the root, which BuildHandler puts at (0, 1, 2) and where the evolve effect appears.
    EXPECT_EQ(upgrades[0], Vector3(0, 0, 3.2f));
    EXPECT_EQ(upgrades[1], Vector3(0, 0, 3.2f));
}

// Adds the shipped dummy to a scene whose handler is already running, so broken pieces have a
// meter to fill. Hits come from pooled bullets placed inside the dummy, not from calls to its
// methods.
class DummyTest : public EvolutionTest {
protected:
    static constexpr float DEPTH = 10;

    DummyTest() {
        // The base constructor has already saved the shipped speed, and its destructor restores
        // it.
        config->EvolvePieceSpeed = 100;  // the flight takes a few frames
        scene.CreateObject("Stats").AddComponent<PlayerStats>();  // a bullet's range
        BuildHandler(1);  // the meter starts at 1
        engine::SceneObject* o = engine::Instantiate(*Template("WeaponEvolveDummy"), {0, 0, 30},
                                                     engine::Quaternion::identity());
        dummy = o->GetComponent<WeaponEvolveObject>();
        // A separate copy, because the dummy drops broken pieces from its own list and the tests
        // still need to follow them.
        for (const auto& p : dummy->DummyPieces) pieces.push_back(p.Get());
        // The screen point carries its distance from the camera in z; taking DEPTH off leaves the
        // handle at z = 0 with only the screen position.
        handle->SetPosition(engine::Camera::main()->WorldToScreenPoint({0, 0, DEPTH}) - Vector3{0, 0, DEPTH});
        h.Step();
    }

    // A pooled bullet of `damage` in the dummy's volume at `dx` from its middle.
    Bullet& Shoot(float damage, float dx = 0) {
        engine::SceneObject* o = pools->GetFromPool("Bullet", dummy->transform().position() + Vector3{dx, 1.5f, 0});
        Bullet& b = *o->GetComponent<Bullet>();
        b.SetContent(0, damage);
        h.Step(2);
        return b;
    }
    // The name of the animator's latest call, or an empty string if it has had none.
    std::string Trigger() const {
        const auto calls = dummy->animator->calls();
        return calls.empty() ? std::string() : std::string(calls.back().name);
    }
    // Breaking detaches a piece from the dummy, so having no parent marks it as broken.
    static bool Broken(const DummyPiece* p) { return p->transform().parent() == nullptr; }

    WeaponEvolveObject* dummy = nullptr;
    std::vector<DummyPiece*> pieces;
};

TEST_F(DummyTest, AHitBreaksPiecesInListOrderAndTheRestFlinch) {
    ASSERT_EQ(pieces.size(), 6u);
    ASSERT_FLOAT_EQ(dummy->pieceBreakThreshold, 1);
    // Head straight up, arms to the sides (clamped), chest on the axis.
    EXPECT_EQ(pieces[0]->explosionDirection, Vector3(0, 0, 0));
    EXPECT_EQ(pieces[1]->explosionDirection, Vector3(-0.25f, 0, 0));
    EXPECT_EQ(pieces[2]->explosionDirection, Vector3(0.25f, 0, 0));

    // At 1 damage per piece, 3.5 breaks three and leaves 0.5 over, while the label falls from 6 to
    // 2.5.
    Bullet& b = Shoot(3.5f);
    EXPECT_FALSE(b.gameObject().activeSelf());
    ASSERT_EQ(dummyHits.size(), 1u);
    for (std::size_t i = 0; i < 6; ++i) EXPECT_EQ(Broken(pieces[i]), i < 3) << "piece " << i;
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_FALSE(pieces[i]->rb->isKinematic);
        EXPECT_NE(pieces[i]->col.Get(), nullptr);
    }
    EXPECT_EQ(dummy->DummyPieces.size(), 3u);
    EXPECT_FLOAT_EQ(dummy->breakDamage, 0.5f) << "the rest waits for the next hit";
    EXPECT_EQ(dummy->healthText->text(), "2.5");
    EXPECT_TRUE(dummy->fractured->activeSelf());
    EXPECT_FALSE(dummy->solid->activeSelf());
    EXPECT_FALSE(dummy->baseModel->activeSelf());
    h.RunFor(0.18f);  // near the end of the 0.25 s flinch to 0.8
    EXPECT_LT(pieces[3]->transform().localScale().x, 0.82f * pieces[3]->originalScale.x) << "the flinch";
    h.RunFor(0.3f);
    // The pieces do not return to full size after the flinch but rest at nine tenths of it.
    EXPECT_NEAR(pieces[3]->transform().localScale().x, 0.9f * pieces[3]->originalScale.x, 1e-3f);
}

TEST_F(DummyTest, TheLastPieceDeactivatesTheDummyAndThePiecesStillReachTheBar) {
    Shoot(1);      // breaks the head with 1
    Shoot(10);     // 10 covers more than the five left: all break, each carrying 10
    EXPECT_FALSE(dummy->gameObject().activeSelf());
    EXPECT_TRUE(dummy->DummyPieces.empty());
    EXPECT_FALSE(dummy->healthText->gameObject().activeSelf()) << "health at 0 hides its label";
    // Detached pieces are no longer children of the dummy, so switching it off leaves them active
    // and able to fly.
    for (DummyPiece* p : pieces) EXPECT_TRUE(p->gameObject().activeSelf());

    h.RunFor(1.9f);
    EXPECT_FLOAT_EQ(evolution->evolveValue, 1) << "the pieces tumble for 2 s first";
    h.RunFor(0.5f);
    for (DummyPiece* p : pieces) EXPECT_FALSE(p->gameObject().activeSelf()) << "arrived and gone";
    // 1 + 1 + 5 x 10 = 52: two switches (at 10 and then 20 on a later piece).
    EXPECT_EQ(evolution->modelLevelIndex, 2);
    // The 22 left is below the third threshold of 30, so the cap of the last generation does not
    // hide a lost or doubled piece.
    EXPECT_FLOAT_EQ(evolution->evolveValue, 52 - 10 - 20);
}

TEST_F(DummyTest, TheDummyFlinchesToTheSideItWasHitFrom) {
    struct Case {
        float dx;
        const char* trigger;
    };
    // Offsets of 0.15 to either side still count as the middle. Four hits of 0.1 add up to 0.4,
    // below the 1 that breaks a piece, so the dummy stays whole throughout.
    for (const Case& c : {Case{0.5f, "Left"}, Case{-0.5f, "Right"}, Case{0.15f, "Back"}, Case{-0.15f, "Back"}}) {
        Shoot(0.1f, c.dx);
        EXPECT_EQ(Trigger(), c.trigger) << c.dx;
    }
}

}  // namespace
}  // namespace weapontest

namespace weapontest {
namespace {

TEST_F(DummyTest, HitsThatBreakNothingAllocateNothingOnceWarm) {
    // Each hit's effect is logged here, and a vector growing inside the measured code would count
    // as an allocation.
    dummyHits.reserve(256);
    EXPECT_EQ(h.AllocationsOf([&] {
        // Switches off the effects of earlier hits so the pool can hand them out again.
        for (const auto& members : pools->pooledItems())
            for (const auto& m : members)
                if (m->GetComponent<harness::EffectProbe>()) m->SetActive(false);
        engine::SceneObject* o = pools->GetFromPool("Bullet", dummy->transform().position() + Vector3{0, 1.5f, 0});
        // It would take a thousand such hits to reach the break threshold of 1, so no piece comes
        // off during the measurement.
        o->GetComponent<Bullet>()->SetContent(0, 0.001f);
        h.Step();
    }, 100, 20),
              0);
    EXPECT_EQ(dummy->DummyPieces.size(), 6u);
}

// Uses its own harness and the shipped config in place of the fixture's 10, 20, 30. The lists must
// match in length because the generation indexes them.
TEST(ShippedEvolutionTest, TheGameHasAThresholdAndAnIconForEveryWeaponModel) {
    harness::GameHarness h;
    ASSERT_EQ(h.StartShippedGame(), "");
    h.Step(3);
    PlayerEvolutionHandler* evolution = PlayerEvolutionHandler::Instance();
    ASSERT_NE(evolution, nullptr);
    const GameConfig* config = GameConfig::Instance();
    EXPECT_EQ(evolution->models.size(), config->WeaponEvolutionThresholds.size());
    EXPECT_EQ(evolution->models.size(), config->WeaponIcons.size());
    EXPECT_EQ(evolution->models.size(), PlayerShootHandler::Instance()->firePoints.size());
    EXPECT_EQ(evolution->modelLevelIndex, 0);
    // One tenth of the first threshold, as in the replay of a stored level of 1.
    EXPECT_FLOAT_EQ(evolution->evolveValue, static_cast<float>(config->WeaponEvolutionThresholds[0]) / 10);
    EXPECT_TRUE(evolution->models[0]->activeSelf());
}

}  // namespace
}  // namespace weapontest
