#pragma once
// TutorialManager: the list of one-time hints, each tied to a flat level index. Show()
// fires the current level's tutorials that have not fired yet, in list order; scene
// wiring calls it when a level becomes current.
#include <vector>

#include "data/Asset.h"
#include "game/ui/TutorialData.h"

namespace CorvelFramework::Game::LevelSystem {
class LevelSystem;
}

namespace GameAssets::Scripts::UI {

class TutorialManager final : public data::Asset {
public:
    CorvelFramework::Game::LevelSystem::LevelSystem* levelSystem = nullptr;
    std::vector<TutorialData> tutorialData;

    void Show();
    // Forgets every tutorial, so each fires again at its level.
    void ResetTutorials();

    void Fields(engine::FieldVisitor& v) override;
};

}  // namespace GameAssets::Scripts::UI
