#pragma once
// LevelSystem: where the player stands in the game. Levels are grouped in chapters; the
// position is (chapter, level in chapter) plus a virtual index that grows by one per
// level passed and never wraps (the level number shown is virtual + 1). After the last
// level of the last chapter play continues at the restart point.
//
// The position is written to the save store at every change ("chapter", "level",
// "virtualLevel"), all keys of one change in one commit, and read back when the asset is
// enabled. The setters clamp the live field to the chapter table but store the value
// they were given, so a stored value may lie outside a table that was shortened since;
// it is clamped again at the next start, the level once more against the chapter read.
//
// A win is stored at once, as a mark ("wonLevel": the virtual index of the level won).
// The advance it calls for happens at Continue, or at the next start when the app was
// quit or killed before that, so a won level is never played again for its money; the
// advance deletes the mark in the commit of the new position.
//
// Requirements: at least one chapter and no empty chapter (the lookups are guarded, but
// an empty table has no meaningful position). All indices are 0-based.
#include <string_view>
#include <vector>

#include "data/Asset.h"
#include "game/framework/signalry/GameEventBase.h"
#include "game/framework/signalry/TypedGameEvent.h"
#include "game/levels/Level.h"

namespace CorvelFramework::Game::LevelSystem {

class LevelSystem : public data::Asset {
public:
    // One chapter.
    struct SubLevel {
        std::vector<Level*> levels;

        const std::vector<Level*>& Levels() const { return levels; }
        void Fields(engine::FieldVisitor& v) { engine::Field(v, "levels", levels); }
    };

    // Save-store keys.
    static constexpr std::string_view levelKey = "level";
    static constexpr std::string_view chapterKey = "chapter";
    static constexpr std::string_view virtualLevel = "virtualLevel";
    // Present only between a win and its advance; older saves never hold it.
    static constexpr std::string_view wonLevelKey = "wonLevel";

    // Reads the position from the store: level first (clamped against the chapter held
    // before, 0 at start-up), then chapter, then virtual index; then the live level is
    // clamped against the chapter just read (the store keeps what it held). Runs once
    // per run, on the first use of the asset (assets are loaded on first use, so that is
    // when it is loaded); calling it again reads the store again. A win stored for the
    // position read is then carried out as ProceedToNextLevel, in the same commit; a mark
    // for another position (left by a build that did not know it) is dropped.
    void OnEnable() override;

    // The level at the current position; null when the table has no such entry.
    Level* Current() const;
    virtual int LevelCountInChapter() const;
    virtual int CurrentChapterIndex() const;
    virtual int CurrentLevelIndexInChapter() const;
    // The flat index: the levels of all earlier chapters plus the index in the chapter.
    virtual int CurrentLevelIndex() const;
    int VirtualLevelIndexForUI() const;
    int TotalLevelCount() const;

    // The level at the current position is won: stores the mark, which the next
    // ProceedToNextLevel (Continue) or the next start turns into the advance. Inside the
    // caller's batch it is one commit with the rest of the win.
    void MarkCurrentLevelWon();

    // One level on; raises onLevelPassed with the new in-chapter index and, when a
    // chapter was left, onChapterPassed with the new chapter index. Every change of
    // position drops the win's mark: it belonged to the level just left.
    void ProceedToNextLevel();
    // One level back (to the restart point from the very first level); raises nothing.
    void ProceedToPreviousLevel();
    // Jumps to a position; the virtual index becomes the flat index of it. No event.
    void SetLevel(int chapter, int level);
    // Level and virtual index to 0, then onLevelsReset. The chapter stays.
    void ResetLevel();
    // Chapter to 0, then onChapterReset. The level index is clamped only at its next write.
    void ResetChapter();

    void Fields(engine::FieldVisitor& v) override;

    // Editor data.
    std::vector<SubLevel> levels;
    Signalry::GameEventBase* onLevelsReset = nullptr;
    Signalry::GameEventBase* onChapterReset = nullptr;
    Signalry::IntGameEvent* onLevelPassed = nullptr;
    Signalry::IntGameEvent* onChapterPassed = nullptr;
    int restartChapterIndex = 0;
    int restartLevelIndex = 0;

private:
    // Every entry point starts here: the position is read on first use.
    void EnsureEnabled() const;
    int ChapterCount() const { return static_cast<int>(levels.size()); }
    int LevelCountOf(int chapter) const;
    int FlatIndexOf(int chapter, int levelInChapter) const;
    // `value` inside the levels of the chapter the field holds now (0 for an empty one).
    int ClampedLevel(int value) const;

    void SetCurrentChapterIndex(int value);
    void SetCurrentLevelIndexInChapter(int value);
    void SetVirtualLevelIndexForUI(int value);

    // The live position; not part of the asset's data.
    int currentLevelIndexInChapter = 0;
    int currentChapterIndex = 0;
    int virtualLevelIndexForUI = 0;
    bool enabled_ = false;
};

}  // namespace CorvelFramework::Game::LevelSystem
