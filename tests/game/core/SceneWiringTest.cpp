// Game entry points that only scene wiring reaches: a listener in a scene file calls
// GameManager.LoseGame, and the loss goes out on the bus.
#include <gtest/gtest.h>

#include "app/GameTypes.h"
#include "game/core/EventManager.h"
#include "game/core/GameManager.h"
#include "data/Resources.h"
#include "data/SceneLoader.h"
#include "engine/scene/Scene.h"
#include "game/framework/signalry/GameEvent.h"
#include "harness/GameHarness.h"
#include "support/TempFolder.h"

namespace {

TEST(SceneWiringTest, AListenerInASceneFileCanLoseTheGame) {
    support::TempFolder content;
    // Assets go by their file name without the extension: the references to GameManager and
    // OutOfTime in the scene below resolve to these two files.
    content.Write("assets/GameManager.json", R"({"type": "GameManager"})");
    content.Write("assets/OutOfTime.json", R"({"type": "GameEvent"})");
    // The listener ties the OutOfTime event to LoseGame on the GameManager asset purely by names
    // in the text. The bus lists the two event types that the test subscribes to.
    const std::string scene = content.Write("scenes/Wired.scene.json", R"({"objects": [
        {"name": "Bus", "components": [{"type": "EventManager", "events": [
            {"eventType": "GameLost"}, {"eventType": "GameEnd"}]}]},
        {"name": "Rules", "components": [
            {"type": "GameEventListener", "_event": {"asset": "OutOfTime"}, "_response": {"calls": [
                {"asset": {"asset": "GameManager"}, "type": "GameManager", "method": "LoseGame"}]}}]}
    ]})");

    harness::GameHarness h;
    auto& resources = h.engine().Service<data::Resources>();
    // The content root and the registered types must be in place before Load, which turns the type
    // and asset names in the scene text into objects.
    resources.SetContentRoot(content.root());
    app::RegisterGameTypes(resources.registry());
    engine::Scene& wired = h.CodeScene("Wired");
    auto error = data::SceneLoader::Load(wired, scene, resources);
    ASSERT_FALSE(error) << error->ToString();

    // Both handlers write to one list, so the comparison also checks that GameLost comes before
    // GameEnd.
    std::vector<std::string> raised;
    EventManager::Instance()->SubscribeEvent(GameEventType::GameLost, [&] { raised.push_back("GameLost"); });
    EventManager::Instance()->SubscribeEvent(GameEventType::GameEnd, [&] { raised.push_back("GameEnd"); });
    // The test does not call LoseGame itself, so the loss can only come through the listener's
    // wiring.
    data::Resources::Get<Signalry::GameEvent>("OutOfTime")->Raise();
    h.Step(2);
    EXPECT_EQ(raised, (std::vector<std::string>{"GameLost", "GameEnd"}));
    EXPECT_TRUE(GameManager::Instance()->IsGameEnded());
}

}  // namespace
