/*
 * Checks how Probe::Instance() finds a scene component, marks it initialized and lets go of it
 * when its scene or engine goes away. The tests build their own GameHarness, add Probe components
 * to its scenes and compare what Instance() returns with the objects they made. What Instance()
 * remembers outlasts a single call, so the later tests replace the scene or the whole engine and
 * then ask again.
 */
#include "game/core/SceneSingleton.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/scene/Scene.h"
#include "harness/GameHarness.h"

namespace {

class Probe final : public SceneSingleton<Probe> {};

TEST(SceneSingletonTest, FindsTheFirstActiveComponentAndMarksItInitialized) {
    harness::GameHarness h;
    engine::Scene& scene = h.CodeScene();
    EXPECT_EQ(Probe::Instance(), nullptr);  // none: nothing is created

    engine::SceneObject& hidden = scene.CreateObject("Hidden");
    Probe& inactive = hidden.AddComponent<Probe>();
    // Switched off after the component was added, so the lookup has an earlier candidate that it
    // must pass over.
    hidden.SetActive(false);
    Probe& first = scene.CreateObject("First").AddComponent<Probe>();
    Probe& second = scene.CreateObject("Second").AddComponent<Probe>();

    // Read before the next Instance() call, because that call is what sets the flag.
    EXPECT_FALSE(first.isInitialized());
    EXPECT_EQ(Probe::Instance(), &first);
    EXPECT_TRUE(first.isInitialized());
    EXPECT_FALSE(second.isInitialized());
    EXPECT_FALSE(inactive.isInitialized());

    // Cached while it lives, even once another would be found first.
    hidden.SetActive(true);
    EXPECT_EQ(Probe::Instance(), &first);
}

TEST(SceneSingletonTest, FindsTheNewComponentAfterItsSceneReloads) {
    harness::GameHarness h;
    h.AddScene("Game", [](engine::Scene& s) { s.CreateObject("Manager").AddComponent<Probe>(); });
    ASSERT_NE(h.engine().scenes().LoadImmediately("Game"), nullptr);
    Probe* before = Probe::Instance();
    ASSERT_NE(before, nullptr);
    // The Ref turns false once the reload has destroyed the component, which the raw pointer could
    // not tell.
    engine::Ref<Probe> old(before);

    h.engine().scenes().LoadScene("Game");
    h.Step();
    EXPECT_FALSE(old);
    Probe* after = Probe::Instance();
    ASSERT_NE(after, nullptr);
    EXPECT_TRUE(after->isInitialized());
    EXPECT_EQ(Probe::Instance(), after);
}

TEST(SceneSingletonTest, CacheDoesNotOutliveItsEngine) {
    // Held by pointer so that the engine can be destroyed in the middle of the test.
    auto first = std::make_unique<harness::GameHarness>();
    first->CodeScene().CreateObject("Manager").AddComponent<Probe>();
    ASSERT_NE(Probe::Instance(), nullptr);
    first.reset();

    harness::GameHarness second;
    EXPECT_EQ(Probe::Instance(), nullptr);
    Probe& fresh = second.CodeScene().CreateObject("Manager").AddComponent<Probe>();
    EXPECT_EQ(Probe::Instance(), &fresh);
}

}  // namespace
