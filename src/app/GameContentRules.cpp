/*
 * Registers three rules, for the build's scene list, for a scene and for an asset, which report
 * what is missing as failures on the review they are given. A rule carries on after a failure
 * while its later checks still make sense, so one pass can list several errors, and returns early
 * when nothing is left to look at. The scene rule chooses its checks by scene name, so a scene
 * that is neither the main one nor named as a level passes unchecked.
 */
#include "app/GameContentRules.h"

#include <cctype>
#include <string>
#include <string_view>

#include "data/ContentRules.h"
#include "data/SceneReview.h"
#include "game/core/EventManager.h"
#include "game/levels/LevelExtensions.h"
#include "game/levels/LevelLoader.h"
#include "game/levels/LevelManager.h"

namespace app {
namespace {

using GameAssets::Scripts::Level::LevelExtensions;
using GameAssets::Scripts::Level::LevelLoader;
using GameAssets::Scripts::Level::LevelManager;

const std::string kMainScene(LevelLoader::MAIN_SCENE);

void CheckBuildOrder(data::BuildReview& review) {
    const auto& scenes = review.scenes();
    if (scenes.empty())
        return review.Fail(0, "the build lists no scenes; position 0 must be the main scene \"" + kMainScene + "\"");
    if (scenes[0] != kMainScene) review.Fail(0, "position 0 must be the main scene \"" + kMainScene + "\"");
    if (scenes.size() < 2)
        return review.Fail(
            1, "the build lists no level scene; position 1 must be \"" + LevelExtensions::LevelSceneName(1) + "\"");
    // The loader finds level k at position k, and plays level 1 past the last one.
    for (std::size_t k = 1; k < scenes.size(); ++k) {
        // The main scene takes position 0, so position and level number agree: in a list of main,
        // level 1, level 3, the entry at k = 2 is compared with level 2 and fails there.
        const std::string expected = LevelExtensions::LevelSceneName(static_cast<int>(k));
        if (scenes[k] != expected)
            review.Fail(k, "position " + std::to_string(k) + " must be the level scene \"" + expected + "\"");
    }
}

void CheckEventBus(data::SceneReview& review) {
    const auto buses = review.Components<EventManager>(true);
    if (buses.empty()) return review.Fail("the main scene needs an active EventManager (the event bus)");
    // The game reaches the first active bus only.
    const EventManager& bus = *buses.front();
    std::string missing;
    int missingCount = 0;
    // Goes through the event types by number, so their values must run from 0 to
    // GAME_EVENT_TYPE_COUNT - 1 without gaps. A type with two entries still passes.
    for (int i = 0; i < GAME_EVENT_TYPE_COUNT; ++i) {
        const auto type = static_cast<GameEventType>(i);
        bool found = false;
        for (const GameEvents& entry : bus.events) found = found || entry.eventType == type;
        if (found) continue;
        missing += (missing.empty() ? "" : ", ") + std::string(engine::EnumNames<GameEventType>::names[i]);
        ++missingCount;
    }
    // An empty bus gets one short message instead of a list naming every type.
    if (missingCount == GAME_EVENT_TYPE_COUNT)
        return review.Fail(
            bus, "events",
            "the bus has no entries; it needs one per event type (" + std::to_string(GAME_EVENT_TYPE_COUNT) + ")");
    if (missingCount > 0) review.Fail(bus, "events", "the bus has no entry for " + missing);
}

void CheckLevelManager(data::SceneReview& review) {
    const auto managers = review.Components<LevelManager>(true);
    if (managers.empty()) return review.Fail("the main scene needs an active LevelManager (it starts the level)");
    const LevelManager& manager = *managers.front();
    if (!manager.levelLoader) review.Fail(manager, "levelLoader", "the level manager needs its LevelLoader asset");
    if (!manager.levelSystem) review.Fail(manager, "levelSystem", "the level manager needs its GameLevelSystem asset");
}

void CheckScene(data::SceneReview& review) {
    if (review.sceneName() == kMainScene) {
        CheckEventBus(review);
        CheckLevelManager(review);
    } else if (IsLevelSceneName(review.sceneName())) {
        if (!LevelExtensions::GetNextLevelElements(review.scene(), 0).EnvironmentRoot())
            review.Fail("a level scene needs an EnvironmentRoot on one of its root objects");
    }
}

void CheckAsset(data::AssetReview& review) {
    // An asset of another type gives a null cast and is left alone.
    if (auto* loader = dynamic_cast<LevelLoader*>(&review.asset()); loader && !loader->levelSystem)
        review.Fail("levelSystem", "the loader needs its level progression (a LevelSystem asset)");
}

}  // namespace

bool IsLevelSceneName(std::string_view name) {
    constexpr std::string_view prefix = "Level";
    // The size test comes before the index, so a bare "Level" is refused without reading past its
    // end. A leading zero is refused too: "Level0" and "Level01" fail, "Level10" passes.
    if (!name.starts_with(prefix) || name.size() == prefix.size() || name[prefix.size()] == '0') return false;
    // The cast matters because isdigit is undefined for negative char values.
    for (char c : name.substr(prefix.size()))
        if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    return true;
}

void AddGameContentRules(data::ContentRules& rules) {
    rules.AddBuildRule(CheckBuildOrder);
    rules.AddSceneRule(CheckScene);
    rules.AddAssetRule(CheckAsset);
}

}  // namespace app
