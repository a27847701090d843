/*
 * Triggers the red hit flash on an image and samples its alpha as simulated frames pass. The
 * fixture wires one handler to one image, and the tests follow the handler's tween handle
 * alongside the colour the image shows. Red, green and blue must stay fixed, so alpha alone tells
 * how far a flash has come.
 */
#include "game/track/ObstacleHitHandler.h"

#include <gtest/gtest.h>

#include "engine/scene/Scene.h"
#include "engine/ui/Image.h"
#include "harness/GameHarness.h"

namespace {

using engine::Color;

// About 0.588, the alpha at the top of the flash.
constexpr float FLASH_ALPHA = 150.f / 255.f;

class ObstacleHitHandlerTest : public ::testing::Test {
protected:
    void SetUp() override {
        image = &scene.CreateObject("Flash").AddComponent<engine::Image>();
        // The red is set here with alpha 0, so the image begins in the colour a finished flash
        // leaves.
        image->SetColor(Color(1, 0, 0, 0));
        handler = &scene.CreateObject("Handler").AddComponent<ObstacleHitHandler>();
        handler->image = image;
        h.Step();
    }
    void ExpectColour(float alpha) const {
        const Color c = image->color();
        EXPECT_EQ(c.r, 1);
        EXPECT_EQ(c.g, 0);
        EXPECT_EQ(c.b, 0);
        EXPECT_NEAR(c.a, alpha, 1e-5f);
    }

    harness::GameHarness h;
    engine::Scene& scene = h.CodeScene("Game");
    engine::Image* image = nullptr;
    ObstacleHitHandler* handler = nullptr;
};

TEST_F(ObstacleHitHandlerTest, AFlashRisesToTranslucentRedAndFallsBackToTransparentInAQuarterSecond) {
    ASSERT_EQ(ObstacleHitHandler::Instance(), handler);
    handler->OnObstacleHit();
    h.Step();
    // The duration covers one leg: 0.125 s up and as long down make the quarter second.
    EXPECT_FLOAT_EQ(handler->onHit.Duration(), 0.125f);
    EXPECT_GT(image->color().a, 0);
    h.RunFor(0.125f);
    EXPECT_GT(image->color().a, 0.3f) << "at its height near 0.125 s";
    // 0.125 + 0.14 = 0.265 s, just past the 0.25 s of both legs.
    h.RunFor(0.14f);
    ExpectColour(0);
    EXPECT_FALSE(handler->onHit.IsActive());
}

TEST_F(ObstacleHitHandlerTest, ANewHitFinishesTheRiseAtOnceAndFlashesAfresh) {
    handler->OnObstacleHit();
    h.Step(2);
    // The handle is copied before the second hit replaces it, so the old tween can still be
    // queried.
    const tween::Tween first = handler->onHit;
    handler->OnObstacleHit();
    EXPECT_FALSE(first.IsActive());
    ExpectColour(FLASH_ALPHA);  // the first rise jumped to its end
    EXPECT_TRUE(handler->onHit.IsActive());
    h.RunFor(0.3f);
    ExpectColour(0);
}

TEST_F(ObstacleHitHandlerTest, WithoutAnImageAHitDoesNothing) {
    // Only the handler's reference is cleared; the fixture's own pointer still reaches the image
    // for the colour check.
    handler->image = {};
    handler->OnObstacleHit();
    h.Step();
    EXPECT_FALSE(handler->onHit.IsActive());
    ExpectColour(0);
}

}  // namespace
