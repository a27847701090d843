#include "game/levels/LevelSystem.h"

#include "engine/math/Mathf.h"
#include "engine/storage/Prefs.h"

namespace CorvelFramework::Game::LevelSystem {

using engine::Prefs;

void LevelSystem::OnEnable() {
    enabled_ = true;
    Prefs::Batch batch;
    // Level before chapter: the level is clamped against the chapter held now.
    SetCurrentLevelIndexInChapter(Prefs::GetInt(levelKey, 0));
    SetCurrentChapterIndex(Prefs::GetInt(chapterKey, 0));
    SetVirtualLevelIndexForUI(Prefs::GetInt(virtualLevel, 0));
    // Clamped against chapter 0 above, the level may still lie past the end of the chapter
    // just read (a shorter one); the live position is brought inside it, the store keeps
    // the values as they were read.
    currentLevelIndexInChapter = ClampedLevel(currentLevelIndexInChapter);

    // The app was quit or killed on the success panel: the advance Continue would have
    // made happens now, in this commit.
    if (Prefs::HasKey(wonLevelKey)) {
        if (Prefs::GetInt(wonLevelKey, 0) == virtualLevelIndexForUI) ProceedToNextLevel();
        else Prefs::DeleteKey(wonLevelKey);  // another position's: a build without the mark moved on
    }
}

void LevelSystem::EnsureEnabled() const {
    // Assets are never const objects; reading the store is what enabling does.
    if (!enabled_) const_cast<LevelSystem*>(this)->OnEnable();
}

int LevelSystem::LevelCountOf(int chapter) const {
    if (chapter < 0 || chapter >= ChapterCount()) return 0;
    return static_cast<int>(levels[chapter].levels.size());
}

int LevelSystem::FlatIndexOf(int chapter, int levelInChapter) const {
    int flat = levelInChapter;
    for (int c = 0; c < chapter && c < ChapterCount(); ++c) flat += LevelCountOf(c);
    return flat;
}

Level* LevelSystem::Current() const {
    EnsureEnabled();
    const int count = LevelCountOf(currentChapterIndex);
    if (currentLevelIndexInChapter < 0 || currentLevelIndexInChapter >= count) return nullptr;
    return levels[currentChapterIndex].levels[currentLevelIndexInChapter];
}

int LevelSystem::LevelCountInChapter() const {
    EnsureEnabled();
    return LevelCountOf(currentChapterIndex);
}

int LevelSystem::CurrentChapterIndex() const {
    EnsureEnabled();
    return currentChapterIndex;
}

int LevelSystem::CurrentLevelIndexInChapter() const {
    EnsureEnabled();
    return currentLevelIndexInChapter;
}

int LevelSystem::CurrentLevelIndex() const {
    EnsureEnabled();
    return FlatIndexOf(currentChapterIndex, currentLevelIndexInChapter);
}

int LevelSystem::VirtualLevelIndexForUI() const {
    EnsureEnabled();
    return virtualLevelIndexForUI;
}

int LevelSystem::TotalLevelCount() const {
    int total = 0;
    for (int c = 0; c < ChapterCount(); ++c) total += LevelCountOf(c);
    return total;
}

void LevelSystem::SetCurrentChapterIndex(int value) {
    currentChapterIndex = engine::Mathf::Clamp(value, 0, ChapterCount() - 1);
    if (currentChapterIndex < 0) currentChapterIndex = 0;  // empty table
    Prefs::SetInt(chapterKey, value);
}

int LevelSystem::ClampedLevel(int value) const {
    const int clamped = engine::Mathf::Clamp(value, 0, LevelCountInChapter() - 1);
    return clamped < 0 ? 0 : clamped;  // empty chapter
}

void LevelSystem::SetCurrentLevelIndexInChapter(int value) {
    // Against the chapter the field holds right now, not the one about to be set.
    currentLevelIndexInChapter = ClampedLevel(value);
    Prefs::SetInt(levelKey, value);
}

void LevelSystem::SetVirtualLevelIndexForUI(int value) {
    virtualLevelIndexForUI = value;
    Prefs::SetInt(virtualLevel, value);
}

void LevelSystem::MarkCurrentLevelWon() {
    EnsureEnabled();
    Prefs::SetInt(wonLevelKey, virtualLevelIndexForUI);
}

void LevelSystem::ProceedToNextLevel() {
    EnsureEnabled();
    Prefs::Batch batch;
    Prefs::DeleteKey(wonLevelKey);
    if (CurrentLevelIndexInChapter() == LevelCountInChapter() - 1) {
        if (CurrentChapterIndex() == ChapterCount() - 1) {
            // wrap
            SetCurrentChapterIndex(restartChapterIndex);
            SetCurrentLevelIndexInChapter(restartLevelIndex);
        } else {
            SetCurrentChapterIndex(CurrentChapterIndex() + 1);
            SetCurrentLevelIndexInChapter(0);
        }
        if (onLevelPassed) onLevelPassed->Raise(CurrentLevelIndexInChapter());
        if (onChapterPassed) onChapterPassed->Raise(CurrentChapterIndex());
    } else {
        SetCurrentLevelIndexInChapter(CurrentLevelIndexInChapter() + 1);
        if (onLevelPassed) onLevelPassed->Raise(CurrentLevelIndexInChapter());
    }
    SetVirtualLevelIndexForUI(virtualLevelIndexForUI + 1);
}

void LevelSystem::ProceedToPreviousLevel() {
    EnsureEnabled();
    Prefs::Batch batch;
    Prefs::DeleteKey(wonLevelKey);
    int level;
    if (CurrentLevelIndexInChapter() != 0) {
        level = CurrentLevelIndexInChapter() - 1;
    } else if (CurrentChapterIndex() != 0) {
        SetCurrentChapterIndex(CurrentChapterIndex() - 1);
        level = LevelCountInChapter() - 1;
    } else {
        // From the very first level back to the restart point; the virtual index may
        // go below 0.
        SetCurrentChapterIndex(restartChapterIndex);
        level = restartLevelIndex;
    }
    SetCurrentLevelIndexInChapter(level);
    SetVirtualLevelIndexForUI(virtualLevelIndexForUI - 1);
}

void LevelSystem::SetLevel(int chapter, int level) {
    EnsureEnabled();
    Prefs::Batch batch;
    Prefs::DeleteKey(wonLevelKey);
    SetCurrentChapterIndex(chapter);
    SetCurrentLevelIndexInChapter(level);
    // Discards the count of wraps: the virtual index is recomputed from the position.
    SetVirtualLevelIndexForUI(FlatIndexOf(currentChapterIndex, currentLevelIndexInChapter));
}

void LevelSystem::ResetLevel() {
    EnsureEnabled();
    Prefs::Batch batch;
    Prefs::DeleteKey(wonLevelKey);
    SetCurrentLevelIndexInChapter(0);
    SetVirtualLevelIndexForUI(0);
    if (onLevelsReset) onLevelsReset->Raise();
}

void LevelSystem::ResetChapter() {
    EnsureEnabled();
    Prefs::Batch batch;
    Prefs::DeleteKey(wonLevelKey);
    SetCurrentChapterIndex(0);
    if (onChapterReset) onChapterReset->Raise();
}

void LevelSystem::Fields(engine::FieldVisitor& v) {
    engine::Field(v, "levels", levels);
    engine::Field(v, "onLevelsReset", onLevelsReset);
    engine::Field(v, "onChapterReset", onChapterReset);
    engine::Field(v, "onLevelPassed", onLevelPassed);
    engine::Field(v, "onChapterPassed", onChapterPassed);
    engine::Field(v, "restartChapterIndex", restartChapterIndex);
    engine::Field(v, "restartLevelIndex", restartLevelIndex);
}

}  // namespace CorvelFramework::Game::LevelSystem
