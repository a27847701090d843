/*
 * Fires a tutorial's wired response at most once per stored key, using the integer 1 as the seen
 * mark.
 */
#include "game/ui/TutorialData.h"

#include "engine/storage/Prefs.h"

namespace GameAssets::Scripts::UI {

void TutorialData::Show() {
    const std::string key = TutorialName();
    if (engine::Prefs::GetInt(key, 0) == 1) return;
    // The mark is written after the response returns, so the key still reads as unseen while
    // listeners run.
    onTutorialShowed.Invoke();
    engine::Prefs::SetInt(key, 1);
}

void TutorialData::Fields(engine::FieldVisitor& v) {
    engine::Field(v, "level", level);
    engine::Field(v, "tutorialName", tutorialName);
    engine::Field(v, "onTutorialShowed", onTutorialShowed);
}

}  // namespace GameAssets::Scripts::UI
