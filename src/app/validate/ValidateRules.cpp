#include "app/validate/ValidateRules.h"

#include "app/GameContentRules.h"
#include "app/validate/ArrayAgreement.h"
#include "app/validate/MinigameList.h"
#include "app/validate/TrackReferences.h"
#include "data/ContentRules.h"
#include "data/SceneReview.h"
#include "game/levels/GameLevelSystem.h"
#include "game/levels/LevelLoader.h"
#include "game/levels/LevelManager.h"

namespace app {

using GameAssets::Scripts::Level::LevelLoader;
using GameAssets::Scripts::Level::LevelManager;

void ValidateRules::AddTo(data::ContentRules& rules) {
    rules.AddSceneRule([this](data::SceneReview& review) { CheckScene(review); });
    rules.AddAssetRule(CheckAsset);
}

void ValidateRules::CheckScene(data::SceneReview& review) {
    if (review.sceneName() == LevelLoader::MAIN_SCENE) {
        CheckMainScene(review);
    } else if (IsLevelSceneName(review.sceneName())) {
        pools_.ReviewLevelScene(review);
    }
    // A template alone may leave a reference for the scene that places it to set (a
    // station's stack lives beside it, an area's manager is the level's): those count
    // where it is placed.
    if (!review.sceneName().starts_with(kTemplatePrefix)) {
        TrackReferences::Review(review);
        MinigameList::Review(review);
    }
    ArrayAgreement::ReviewGates(review);
}

void ValidateRules::CheckMainScene(data::SceneReview& review) {
    pools_.ReviewMainScene(review);
    ArrayAgreement::ReviewMainScene(review);
    const auto managers = review.Components<LevelManager>(true);
    if (managers.empty() || !managers.front()->levelLoader) return;
    const LevelManager& manager = *managers.front();
    progression_ = manager.levelLoader->levelSystem;
    // The number shown comes from the manager's progression, the level played from the loader's.
    if (manager.levelSystem && progression_ && manager.levelSystem != progression_)
        review.Fail(manager, "levelSystem",
                    "the level manager's progression " + data::Quoted(manager.levelSystem->name()) +
                        " is not its loader's " + data::Quoted(progression_->name()) +
                        ": the level number shown and the level played would disagree");
}

void ValidateRules::CheckAsset(data::AssetReview& review) { ArrayAgreement::ReviewAsset(review); }

}  // namespace app
