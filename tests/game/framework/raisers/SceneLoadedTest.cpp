// SceneLoaded answers additive loads only.
#include "game/framework/raisers/SceneLoaded.h"

#include <gtest/gtest.h>

#include "game/framework/signalry/SignalryTestSupport.h"
#include "harness/GameHarness.h"

namespace {

using CorvelFramework::EventRaisers::SceneEventRaisers::SceneLoaded;

// Loads a scene that holds a SceneLoaded, then loads a second scene on top of it twice, once with
// the raiser enabled and once with it disabled. Each answer is logged as scene name and load mode,
// so the log tells which load was heard.
struct Loads {
    fwtest::CallLog log;
    void Loaded(engine::Scene& scene, engine::LoadSceneMode mode) {
        log.Add(scene.name(), mode == engine::LoadSceneMode::Additive ? "Additive" : "Single");
    }
};

TEST(SceneLoadedTest, SilentWhenASceneReplacesTheOpenOnesAnswersAdditiveLoads) {
    Loads loads;
    harness::GameHarness h;
    h.AddScene("Game", [&](engine::Scene& s) {
        s.CreateObject("Raiser").AddComponent<SceneLoaded>().onHappened.AddListener(
            Signalry::Action<engine::Scene&, engine::LoadSceneMode>::Of<&Loads::Loaded>(loads));
    });
    h.AddScene("Level1", [](engine::Scene& s) { s.CreateObject("Track"); });

    h.engine().scenes().LoadScene("Game");  // single: replaces whatever is open
    h.Step(2);
    // The raiser arrives with "Game" itself, and the load that brought it in gives no answer.
    EXPECT_EQ(loads.log.size(), 0u);

    h.engine().scenes().LoadScene("Level1", engine::LoadSceneMode::Additive);
    h.Step(2);
    EXPECT_EQ(loads.log.Sequence(), "Level1(Additive)");

    // Disabled, it hears nothing.
    h.engine().scenes().GetSceneByName("Game")->rootObjects()[0]->GetComponent<SceneLoaded>()->SetEnabled(false);
    h.engine().scenes().LoadScene("Level1", engine::LoadSceneMode::Additive);
    h.Step(2);
    // Still the one entry from the first additive load; the second added nothing.
    EXPECT_EQ(loads.log.size(), 1u);
}

}  // namespace
