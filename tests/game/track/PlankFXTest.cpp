/*
 * Plays the pooled plank effect and checks its timeline: pieces are thrown at once, shrink after
 * one second, and the effect goes back to its pool after two. A pooled object is reused, so poses,
 * scale or a running timer could leak from one play into the next; one test therefore interrupts a
 * play and inspects the one that follows. The recorded default positions are the reference that
 * pieces leave and are put back to.
 */
#include "game/track/PlankFX.h"

#include <gtest/gtest.h>

#include "TrackTestSupport.h"
#include "engine/physics/Rigidbody.h"

namespace {

using engine::Vector3;

class PlankFXTest : public ::testing::Test, protected tracktest::TrackScene {
protected:
    PlankFX& Play() {
        engine::SceneObject* fx = pools->GetFromPool("PlankFX", {0, 1, 40});
        return *fx->GetComponent<PlankFX>();
    }
    static engine::Transform& Part(const PlankFX& fx, std::size_t i) { return fx.parts.at(i)->transform(); }
};

TEST_F(PlankFXTest, PiecesFlyBackSpinningShrinkAfterASecondAndTheEffectReturnsAfterTwo) {
    PlankFX& fx = Play();
    ASSERT_EQ(fx.parts.size(), 3u);
    h.Step(3);
    for (std::size_t i = 0; i < fx.parts.size(); ++i) {
        SCOPED_TRACE("piece " + std::to_string(i));
        const engine::Rigidbody& body = *fx.parts[i].Get();
        EXPECT_LT(body.velocity.z, 0) << "thrown along the world back axis";
        EXPECT_NE(body.angularVelocity, Vector3::zero());
        EXPECT_LT(Part(fx, i).localPosition().z, fx.defaultPositions[i].z);
        EXPECT_EQ(Part(fx, i).localScale(), Vector3::one());
    }
    h.RunFor(0.9f);
    EXPECT_EQ(Part(fx, 0).localScale(), Vector3::one()) << "still whole before a second";
    // Three frames plus 0.9 + 0.6 s lie just past 1.5 s: the shrink is complete, but the effect is
    // not yet due back. Another 0.55 s takes it beyond two seconds.
    h.RunFor(0.6f);
    EXPECT_EQ(Part(fx, 0).localScale(), Vector3::zero());
    EXPECT_TRUE(fx.gameObject().activeSelf());
    h.RunFor(0.55f);
    EXPECT_FALSE(fx.gameObject().activeSelf()) << "back in its pool";
}

TEST_F(PlankFXTest, APlayCutShortStartsTheNextOneFromTheRestPosesWithAFreshTimer) {
    PlankFX& fx = Play();
    h.RunFor(1.2f);  // shrinking
    // Stopping here leaves the pieces displaced and partly shrunk, so the next play has something
    // to reset.
    fx.gameObject().SetActive(false);
    PlankFX& again = Play();
    ASSERT_EQ(&again, &fx) << "the pool hands out the same effect";
    for (std::size_t i = 0; i < fx.parts.size(); ++i) {
        EXPECT_EQ(Part(fx, i).localPosition(), fx.defaultPositions[i]);
        EXPECT_EQ(Part(fx, i).localScale(), Vector3::one());
        EXPECT_EQ(Part(fx, i).localEulerAngles(), Vector3::zero());
    }
    // 1.2 + 0.9 = 2.1 s since the first play began, but only 0.9 s into the second.
    h.RunFor(0.9f);  // the first play's timer would have ended it by now
    EXPECT_TRUE(fx.gameObject().activeSelf());
    EXPECT_EQ(Part(fx, 0).localScale(), Vector3::one()) << "no shrink left over from the first play";
    // 0.9 + 1.15 = 2.05 s of the second play, just over its two seconds.
    h.RunFor(1.15f);
    EXPECT_FALSE(fx.gameObject().activeSelf());
}

TEST_F(PlankFXTest, SetPositionsRecordsEachPartsCurrentLocalPosition) {
    PlankFX& fx = Play();
    // Five frames move the pieces off their rest poses, so the old values would no longer match.
    h.Step(5);
    fx.SetPositions();
    ASSERT_EQ(fx.defaultPositions.size(), fx.parts.size());
    for (std::size_t i = 0; i < fx.parts.size(); ++i) EXPECT_EQ(fx.defaultPositions[i], Part(fx, i).localPosition());
}

}  // namespace
