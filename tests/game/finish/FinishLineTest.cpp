#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/Collider.h"
#include "engine/render/ParticleSystemRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextLabel.h"
#include "engine/storage/Prefs.h"
#include "game/finish/FinishTestSupport.h"
#include "game/finish/Money.h"

namespace finishtest {
namespace {

class FinishLineTest : public ::testing::Test, protected FinishScene {
protected:
    static std::string Label(const FinishObject& o) { return o.healthText->text(); }
    // Fires at `target` and runs until the shot has gone back to its pool.
    void Hit(const FinishObject& target, float damage) {
        engine::SceneObject& shot = FireAt(target, damage);
        ASSERT_TRUE(h.RunUntil([&] { return !shot.activeSelf(); }, 120));
    }
};

TEST_F(FinishLineTest, TheHealthInPlayIsATenthOfTheSceneOneAndLargeHealthsReadInThousands) {
    struct Case {
        float sceneHealth;
        float health;
        const char* label;
    };
    const std::vector<Case> cases = {
        {5, 1, "1"},                     // 0.5 is raised to the minimum
        {123, 12.3f, "12.3"},            // fractional
        {12.34f, 1.234f, "1.2"},         // one decimal, with a dot
        {100000, 10000, "10000"},        // exactly 10000 is not yet thousands
        {123456, 12345.6f, "12k"},       // cut towards zero
        {1000000, 100000, "100k"},
        {1e12f, 9999999, "9999k"},       // the health is capped
    };
    for (std::size_t first = 0; first < cases.size(); first += 5) {
        std::vector<float> healths;
        for (std::size_t i = first; i < cases.size() && i < first + 5; ++i) healths.push_back(cases[i].sceneHealth);
        engine::Transform& row = Row(10.f + static_cast<float>(first), healths);
        h.Step();
        for (std::size_t i = 0; i < healths.size(); ++i) {
            const Case& c = cases[first + i];
            SCOPED_TRACE("scene health " + std::to_string(c.sceneHealth));
            const FinishObject& o = Hexagon(row, i);
            EXPECT_FLOAT_EQ(o.objHealth, c.health);
            EXPECT_EQ(Label(o), c.label);
            // Inside a standing hexagon the money cannot be collected.
            EXPECT_FALSE(o.money->MoneyCollider()->enabled());
        }
    }
}

TEST_F(FinishLineTest, AHitThatLeavesHealthRedrawsTheLabelAndPunchesTheModelBackToItsSize) {
    engine::Transform& row = Row(10, {123});
    h.Step();
    FinishObject& o = Hexagon(row, 0);
    engine::SceneObject& shot = FireAt(o, 0.5f);
    ASSERT_TRUE(h.RunUntil([&] { return !shot.activeSelf(); }, 120));
    EXPECT_FLOAT_EQ(o.objHealth, 11.8f);
    EXPECT_EQ(Label(o), "11.8");
    EXPECT_TRUE(o.gameObject().activeSelf());
    ASSERT_EQ(gateHits.size(), 1u);
    ASSERT_EQ(damages.size(), 1u);
    EXPECT_EQ(damages[0], o.transform().position() + Vector3(0, 0, -0.5f));
    EXPECT_TRUE(blowUps.empty());
    h.RunFor(0.3f);
    EXPECT_EQ(o.modelRoot->localScale(), Vector3::one() * o.defaultSize);

    // A second hit while the punch runs completes the first one and starts again.
    Hit(o, 1);
    h.Step(3);
    Hit(o, 1);
    EXPECT_EQ(Label(o), "9.8");
    h.RunFor(0.3f);
    EXPECT_EQ(o.modelRoot->localScale(), Vector3::one());
    EXPECT_EQ(damages.size(), 3u);
}

TEST_F(FinishLineTest, AnOverkillShotBlowsTheObjectUpAndDropsItsMoneyToTheGround) {
    engine::Transform& row = Row(10, {30, 30});
    h.Step();
    FinishObject& o = Hexagon(row, 0);
    Money& money = *o.money.Get();
    const engine::Material* colour = o.hexagonModel->GetComponent<engine::Renderer>()->sharedMaterial();
    const Vector3 at = o.transform().position();
    Hit(o, 2);
    EXPECT_EQ(Label(o), "1");
    Hit(o, 5);  // 1 left, 5 dealt

    EXPECT_FALSE(o.gameObject().activeSelf());
    EXPECT_FALSE(o.baseCollider->enabled());
    EXPECT_EQ(blowUps, std::vector<Vector3>{at});
    EXPECT_EQ(damages.size(), 1u);  // the blow-up shows no damage effect
    // The debris takes the hexagon's colour.
    engine::SceneObject* debris = nullptr;
    for (const auto& member : pools->pooledItems()[5])
        if (member->activeSelf()) debris = member.Get();
    ASSERT_NE(debris, nullptr);
    EXPECT_EQ(debris->GetComponentInChildren<engine::ParticleSystemRenderer>()->sharedMaterial(), colour);

    // The money item is free of the hexagon, collectable, and lands on the ground.
    EXPECT_EQ(money.transform().parent(), nullptr);
    EXPECT_TRUE(money.gameObject().activeInHierarchy());
    EXPECT_TRUE(money.MoneyCollider()->enabled());
    const Vector3 held = money.transform().position();
    h.RunFor(0.4f);
    EXPECT_EQ(money.transform().position(), Vector3(held.x, 0, held.z));

    // Its neighbour still stands; later shots pass the blown-up one's place.
    EXPECT_FLOAT_EQ(Hexagon(row, 1).objHealth, 3);
    EXPECT_TRUE(Hexagon(row, 1).gameObject().activeSelf());
}

TEST_F(FinishLineTest, TheSignStartsAtTheStoredRowAndMovesOnlyForward) {
    engine::Transform& near = Row(10, {10});
    engine::Transform& far = Row(20, {10, 10});
    FinishManager& sign = Sign();
    engine::Transform& board = *sign.highScoreSign.Get();
    const Vector3 start = board.position();
    EXPECT_EQ(board.localPosition(), Vector3(start.x, start.y, 0));  // nothing stored yet
    h.Step();

    Hit(Hexagon(far, 0), 5);
    EXPECT_EQ(sign.signZPosition, 20);
    EXPECT_EQ(engine::Prefs::GetFloat("HIGHSCORE", -1), 20);
    h.RunFor(0.5f);
    EXPECT_EQ(board.localPosition().z, 20);

    // A nearer row and an equal one are no record: the store is not written again.
    engine::Prefs::SetFloat("HIGHSCORE", 99);
    Hit(Hexagon(near, 0), 5);
    Hit(Hexagon(far, 1), 5);
    h.RunFor(0.5f);
    EXPECT_EQ(sign.signZPosition, 20);
    EXPECT_EQ(board.localPosition().z, 20);
    EXPECT_EQ(engine::Prefs::GetFloat("HIGHSCORE", -1), 99);

    // The next level's sign starts where the store says.
    FinishManager& next = Sign();
    EXPECT_EQ(next.signZPosition, 99);
    EXPECT_EQ(next.highScoreSign->localPosition().z, 99);
}

TEST_F(FinishLineTest, SteadyHitsAndBlowUpsAllocateNothing) {
    std::vector<engine::Transform*> rows;
    for (int i = 0; i < 12; ++i) rows.push_back(&Row(10.f + 2.f * static_cast<float>(i), {10, 10, 10, 10, 10}));
    engine::Transform& tough = Row(40, {1e6f});
    h.Step();
    Sign();
    int round = 0;
    std::size_t next = 0;
    // A hit that leaves health every frame and a blow-up four times a second, a row
    // farther each time, so the money drops, the sign moves and the store is written.
    const long allocations = h.AllocationsOf(
        [&] {
            FireAt(Hexagon(tough, 0), 0.1f);
            if (round++ % 15 == 0) {
                FireAt(Hexagon(*rows[next / 5], next % 5), 5);
                ++next;
            }
        },
        120, 60);
    EXPECT_EQ(allocations, 0);
    EXPECT_EQ(next, 12u);
}

}  // namespace
}  // namespace finishtest
