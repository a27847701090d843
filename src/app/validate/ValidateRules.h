#pragma once
// ValidateRules: the checks `chamber-run validate` adds to the game's start-up rules:
// what plays, but plays wrong (a pool nobody defined, a reference left unset, lists
// that disagree, a level no chapter reaches). Scene rules run as each file is built;
// the main scene comes first in the build, so the level scenes are checked against
// what it provides.
#include <string_view>

#include "app/validate/PoolCheck.h"

namespace CorvelFramework::Game::LevelSystem {
class LevelSystem;
}
namespace data {
class AssetReview;
class ContentRules;
class SceneReview;
}  // namespace data

namespace app {

class ValidateRules {
public:
    // What the name of a template's review starts with; no scene name holds a '/'.
    static constexpr std::string_view kTemplatePrefix = "templates/";

    // The rules keep pointing at this object: it outlives the loads they check.
    void AddTo(data::ContentRules& rules);

    // The progression the main scene's level loader plays; null until the main scene
    // was checked, or when it names none.
    const CorvelFramework::Game::LevelSystem::LevelSystem* progression() const { return progression_; }

private:
    void CheckScene(data::SceneReview& review);
    void CheckMainScene(data::SceneReview& review);
    static void CheckAsset(data::AssetReview& review);

    PoolCheck pools_;
    const CorvelFramework::Game::LevelSystem::LevelSystem* progression_ = nullptr;
};

}  // namespace app
