// The track's objects as a player tells them apart: each kind drawn with a mesh and
// material of its own, the harmful ones sharing one cue that nothing harmless carries, a
// composed walker leaving its shadow to one caster, and the enemy's legs walking.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "TrackTestSupport.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Transform.h"
#include "game/track/EnemyLeftRightMovement.h"
#include "game/track/WalkCycle.h"

namespace shape_language_test {

using Look = std::pair<engine::PrimitiveMesh, std::string>;  // mesh and material name
using Looks = std::set<Look>;

// Every shape drawn under an object, active or not (a gate shows one arrow or the other).
void Collect(const engine::Transform& t, std::vector<const engine::MeshRenderer*>& out) {
    for (const auto& c : t.gameObject().components())
        if (const auto* r = dynamic_cast<const engine::MeshRenderer*>(c.get())) out.push_back(r);
    for (const engine::Transform* child : t.children()) Collect(*child, out);
}

Looks LooksOf(const engine::Transform& t) {
    std::vector<const engine::MeshRenderer*> renderers;
    Collect(t, renderers);
    Looks looks;
    for (const engine::MeshRenderer* r : renderers)
        if (!r->shadowsOnly()) looks.insert({r->mesh(), r->sharedMaterial() ? r->sharedMaterial()->name() : ""});
    return looks;
}

// The harmful family's cue: dark spikes.
const Look kHazardCue{engine::PrimitiveMesh::Cone, "HazardSpike"};

struct Kind {
    const char* name;
    const char* templateName;
    const char* part;  // the part of the template that is this kind; empty for all of it
    bool harmful;
};

const Kind kKinds[] = {
    {"good gate", "Gate", "Frame/UpgradeAura", false},
    {"bad gate", "Gate", "Frame/DowngradeAura", false},
    {"plank", "Gate", "Planks", false},
    {"brick", "Gate", "Bricks", false},
    {"trap", "TrapObstacle", "", true},
    {"mover", "Mover", "", true},
    {"enemy", "Enemy", "Body", true},
    {"wall", "Wall", "", true},
    {"speed band", "SpeedBand", "", false},
    {"band", "BandBelt", "", false},
    {"station", "FillEvolveSetPiece", "Station", false},
    {"evolve station", "FillEvolveSetPiece", "Evolve", false},
    {"dummy", "WeaponEvolveDummy", "Body", false},
    {"upgrade object", "UpgradeObject", "", false},
    {"minigame area", "MinigameArea", "", false},
    {"finish row", "FinishRow", "Hex0/Model", false},
    {"domino", "Domino", "", false},
    {"coin", "Enemy", "Money", false},
};

class ShapeLanguageTest : public ::testing::Test, protected tracktest::TrackScene {
protected:
    engine::Transform* Part(const Kind& k) {
        const engine::ObjectTemplate* t = Template(k.templateName);
        if (!t) return nullptr;
        engine::SceneObject* o = h.engine().Instantiate(*t);
        if (!o || !*k.part) return o ? &o->transform() : nullptr;
        return o->transform().Find(k.part);
    }
};

TEST_F(ShapeLanguageTest, EveryKindOnTheTrackHasALookOfItsOwnAndTheHarmfulOnesShareTheirCue) {
    std::map<std::string, Looks> looks;
    for (const Kind& k : kKinds) {
        engine::Transform* part = Part(k);
        ASSERT_NE(part, nullptr) << k.name << ": no " << k.templateName << "/" << k.part;
        looks[k.name] = LooksOf(*part);
        EXPECT_FALSE(looks[k.name].empty()) << k.name << " draws nothing";
    }
    for (const Kind& k : kKinds) {
        SCOPED_TRACE(k.name);
        // A mesh and material no other kind draws: the kind's own silhouette or colour.
        bool own = false;
        for (const Look& look : looks[k.name]) {
            bool elsewhere = false;
            for (const Kind& other : kKinds)
                if (other.name != k.name && looks[other.name].count(look)) elsewhere = true;
            own = own || !elsewhere;
        }
        EXPECT_TRUE(own) << "every shape it draws is drawn by another kind too";
        EXPECT_EQ(looks[k.name].count(kHazardCue) == 1, k.harmful)
            << (k.harmful ? "harmful without the dark spikes" : "harmless with the harmful family's spikes");
        if (k.harmful) {
            // Not told apart by red alone: the cue is dark, and no part is the red of a bad gate.
            for (const Look& look : looks[k.name]) EXPECT_NE(look.second, "GateRed") << "drawn in the bad gate's red";
        }
    }
    // Money is the same coin wherever it drops from.
    engine::Transform* finishMoney = Part({"finish money", "FinishRow", "Hex0/Money", false});
    ASSERT_NE(finishMoney, nullptr);
    EXPECT_EQ(LooksOf(*finishMoney), looks["coin"]);
}

TEST_F(ShapeLanguageTest, TheEnemyCastsOneShadowFromACasterUnderItsMiddleAndNotOneUnderEachLeg) {
    engine::Transform* enemy = Part({"enemy", "Enemy", "", true});
    ASSERT_NE(enemy, nullptr);
    std::vector<const engine::MeshRenderer*> renderers;
    Collect(*enemy, renderers);
    std::vector<const engine::MeshRenderer*> casters;
    for (const engine::MeshRenderer* r : renderers)
        if (r->castShadows() && r->gameObject().activeInHierarchy()) casters.push_back(r);
    ASSERT_EQ(casters.size(), 1u);
    EXPECT_TRUE(casters[0]->shadowsOnly()) << "the caster itself is not drawn";
    const engine::Vector3 at = casters[0]->transform().position() - enemy->position();
    EXPECT_NEAR(at.x, 0.f, 1e-4f);
    EXPECT_NEAR(at.z, 0.f, 1e-4f);
}

TEST_F(ShapeLanguageTest, AnEnemyWalkingAcrossSwingsItsLegsInTurnFacesPartWayAlongAndSettlesWhenStopped) {
    engine::SceneObject* enemy = h.engine().Instantiate(*Template("Enemy"));
    ASSERT_NE(enemy, nullptr);
    WalkCycle* walk = enemy->GetComponent<WalkCycle>();
    ASSERT_NE(walk, nullptr);
    engine::Transform* leftHip = enemy->transform().Find("Body/LeftHip");
    engine::Transform* rightHip = enemy->transform().Find("Body/RightHip");
    engine::Transform* body = enemy->transform().Find("Body");
    ASSERT_TRUE(leftHip && rightHip && body);
    auto swing = [](const engine::Transform* hip) {
        float a = hip->localEulerAngles().x;
        return a > 180.f ? a - 360.f : a;
    };
    auto yaw = [&] {
        float a = body->localEulerAngles().y;
        return a > 180.f ? a - 360.f : a;
    };

    // The shipped enemy walks on its own; over a stretch its legs swing both ways, always
    // against each other.
    float forward = 0.f, back = 0.f;
    float lastX = enemy->transform().position().x;
    bool turnedAlong = true;
    for (int frame = 0; frame < 60; ++frame) {
        h.RunFor(1.f / 60.f);
        const float l = swing(leftHip), r = swing(rightHip);
        EXPECT_NEAR(l, -r, 1e-2f) << "frame " << frame;
        forward = std::max(forward, l);
        back = std::min(back, l);
        const float x = enemy->transform().position().x;
        // Walking towards +x turns the body's face that way (a negative turn about y).
        if (frame > 20 && x != lastX && (x > lastX) != (yaw() < 0.f)) turnedAlong = false;
        lastX = x;
    }
    EXPECT_GT(forward, 15.f);
    EXPECT_LT(back, -15.f);
    EXPECT_TRUE(turnedAlong);
    EXPECT_LT(std::fabs(yaw()), 90.f) << "part way: its face still shows";

    // Stopped (the movement off), the legs come together and it faces the camera again.
    enemy->GetComponent<EnemyLeftRightMovement>()->KillMovement();
    h.RunFor(1.f);
    EXPECT_NEAR(swing(leftHip), 0.f, 1e-3f);
    EXPECT_NEAR(yaw(), 0.f, 1e-3f);
}

TEST_F(ShapeLanguageTest, ADroppedCoinSpinsOnItsEdgeAboutTheVertical) {
    engine::SceneObject* enemy = h.engine().Instantiate(*Template("Enemy"));
    ASSERT_NE(enemy, nullptr);
    engine::Transform* money = enemy->transform().Find("Money");
    ASSERT_NE(money, nullptr);
    money->gameObject().SetActive(true);  // as a kill drops it
    engine::Transform* coin = money->Find("Coin");
    ASSERT_NE(coin, nullptr);
    h.RunFor(1.f / 60.f);
    const engine::Vector3 before = coin->up();  // the coin's axis, through its faces
    h.RunFor(0.25f);
    const engine::Vector3 after = coin->up();
    EXPECT_NEAR(after.y, 0.f, 1e-4f) << "still on its edge";
    EXPECT_NEAR(before.y, 0.f, 1e-4f);
    const float turned = std::acos(std::clamp(engine::Vector3::Dot(before, after), -1.f, 1.f)) * 180.f / 3.14159265f;
    EXPECT_NEAR(turned, 45.f, 4.f) << "a quarter second at half a turn a second";
}

}  // namespace shape_language_test
