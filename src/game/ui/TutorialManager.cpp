/*
 * Matches the list against the level system's current index and leaves the question of whether a
 * hint was already seen to each entry.
 */
#include "game/ui/TutorialManager.h"

#include "engine/storage/Prefs.h"
#include "game/levels/LevelSystem.h"

namespace GameAssets::Scripts::UI {

void TutorialManager::Show() {
    if (!levelSystem) return;
    const int current = levelSystem->CurrentLevelIndex();
    // Several entries may share a level and all get their turn; two with the same name share one
    // key, so the first to fire silences the second.
    for (TutorialData& tutorial : tutorialData)
        if (tutorial.Level() == current) tutorial.Show();
}

void TutorialManager::ResetTutorials() {
    for (const TutorialData& tutorial : tutorialData) engine::Prefs::DeleteKey(tutorial.TutorialName());
}

void TutorialManager::Fields(engine::FieldVisitor& v) {
    engine::Field(v, "levelSystem", levelSystem);
    engine::Field(v, "tutorialData", tutorialData);
}

}  // namespace GameAssets::Scripts::UI
