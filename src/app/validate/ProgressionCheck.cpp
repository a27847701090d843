/*
 * Compares a progression asset with the build's scene list and returns each disagreement as a load
 * error. Run checks the events, then the restart point, then walks the chapters with one flat
 * count that CheckEntry turns into a level number and the scene it plays; scenes beyond that count
 * are reported last, against build.json. Every check reports through a FileErrors, which ties
 * problems to one file, and all of these append to the list Run returns. A progression without
 * chapters ends the run early.
 */
#include "app/validate/ProgressionCheck.h"

#include <algorithm>
#include <string>
#include <typeinfo>

#include "data/JsonParser.h"
#include "data/Resources.h"
#include "game/levels/GameLevel.h"
#include "game/levels/LevelExtensions.h"
#include "game/levels/LevelSystem.h"

namespace app {
namespace {

using CorvelFramework::Game::LevelSystem::Level;
using CorvelFramework::Game::LevelSystem::LevelSystem;
using GameAssets::Scripts::Level::GameLevel;
using GameAssets::Scripts::Level::LevelExtensions;

std::string SceneQuoted(const std::string& name) { return "\"" + name + "\""; }

// Errors about one file, each at the spot of its field path.
class FileErrors {
public:
    FileErrors(std::string path, std::string type, std::vector<data::LoadError>& out)
        : path_(std::move(path)), type_(std::move(type)), out_(out) {
        // Only for the fields' lines and columns: the file was loaded before these checks
        // run, so it parses.
        static_cast<void>(data::JsonParser::ParseFile(path_, doc_));
    }
    // `field` is a path such as levels[0].levels[2]. It finds the line and column in the parsed
    // copy and, when there is a type, also names the field in the error.
    void Fail(const std::string& field, std::string message) {
        const data::JsonValue& at = doc_.Deepest(field);
        // build.json's own errors name no field: its entries are positions, not fields.
        out_.push_back(
            data::LoadError{path_, "", type_, type_.empty() ? "" : field, at.line, at.column, std::move(message)});
    }

private:
    std::string path_;
    std::string type_;
    data::JsonValue doc_;
    // Shared by the FileErrors of one Run, so problems of different files end up in one list in
    // the order they are found. The list must outlive this object.
    std::vector<data::LoadError>& out_;
};

void CheckEvents(const LevelSystem& system, FileErrors& file) {
    // The name doubles as the field path of the error, so a row added here has to spell the field
    // as the asset does.
    const std::pair<const char*, bool> events[] = {
        {"onLevelsReset", system.onLevelsReset != nullptr},
        {"onChapterReset", system.onChapterReset != nullptr},
        {"onLevelPassed", system.onLevelPassed != nullptr},
        {"onChapterPassed", system.onChapterPassed != nullptr},
    };
    for (const auto& [field, set] : events)
        if (!set) file.Fail(field, "not set; the progression raises this event without checking");
}

// Needs at least one chapter, which Run makes sure of before calling.
void CheckRestartPoint(const LevelSystem& system, FileErrors& file) {
    const int chapters = static_cast<int>(system.levels.size());
    // Leaves on a bad chapter index, because the level check below uses it to index the chapters.
    if (system.restartChapterIndex < 0 || system.restartChapterIndex >= chapters)
        return file.Fail("restartChapterIndex", "chapter index " + std::to_string(system.restartChapterIndex) +
                                                    " is outside the chapters (0 to " + std::to_string(chapters - 1) +
                                                    ")");
    const int levels =
        static_cast<int>(system.levels[static_cast<std::size_t>(system.restartChapterIndex)].levels.size());
    // An empty restart chapter is passed over here, as Run reports it while walking the chapters.
    // With 3 levels, indices 0 to 2 are accepted.
    if (levels > 0 && (system.restartLevelIndex < 0 || system.restartLevelIndex >= levels))
        file.Fail("restartLevelIndex", "level index " + std::to_string(system.restartLevelIndex) +
                                           " is outside restart chapter " + std::to_string(system.restartChapterIndex) +
                                           " (0 to " + std::to_string(levels - 1) + ")");
}

// The entry at flat place `flat` (0-based) of the chapters.
void CheckEntry(data::Resources& resources, const Level* level, int flat, const std::string& field,
                const std::vector<std::string>& scenes, FileErrors& file, std::vector<data::LoadError>& out) {
    // Levels are numbered from 1 across all chapters: flat place 0 is level 1.
    const int number = flat + 1;
    const std::string plays = LevelExtensions::LevelSceneName(number);
    const std::string place = "as level " + std::to_string(number) + " of the chapters it plays " + SceneQuoted(plays);
    if (!level) return file.Fail(field, "the entry names no level asset");
    if (!dynamic_cast<const GameLevel*>(level))
        return file.Fail(field, data::Quoted(level->name()) + " is not a GameLevel; the loader cannot start it");
    // Level n needs an entry at scenes[n], and scenes[0] is no level's. With 4 scenes, levels 1 to
    // 3 have one and level 4 is refused.
    if (number >= static_cast<int>(scenes.size()))
        return file.Fail(field, place + ", which the build does not list (the game plays " +
                                    SceneQuoted(LevelExtensions::LevelSceneName(1)) + " in its place)");
    const std::string& named = level->sceneNameToLoad;
    if (named == plays) return;
    // From here on the fault is in the level asset and not in the progression, so the error points
    // into that asset's file. The file is parsed again only when there is a mismatch to report.
    FileErrors asset(resources.AssetPath(level->name()), resources.registry().NameOf(typeid(*level)), out);
    if (named.empty()) return asset.Fail("sceneNameToLoad", "names no scene; " + place);
    // Only changes the wording: a name that differs from the scene played is a problem whether the
    // build lists it or not.
    const bool listed = std::find(scenes.begin(), scenes.end(), named) != scenes.end();
    asset.Fail("sceneNameToLoad", "names scene " + SceneQuoted(named) +
                                      (listed ? "" : ", which the build does not list") + ", but " + place);
}

}  // namespace

std::vector<data::LoadError> ProgressionCheck::Run(data::Resources& resources, const LevelSystem& system,
                                                   const std::vector<std::string>& scenes) {
    std::vector<data::LoadError> out;
    FileErrors file(resources.AssetPath(system.name()), resources.registry().NameOf(typeid(system)), out);
    CheckEvents(system, file);
    // Returns at once, because the restart check would have no chapter to index and the walk no
    // entries.
    if (system.levels.empty()) {
        file.Fail("levels", "the progression has no chapters; it needs at least one");
        return out;
    }
    CheckRestartPoint(system, file);
    // Runs on from chapter to chapter: after a first chapter of 3 levels, the second one starts at
    // flat place 3, which is level 4. An entry without an asset still takes its place, so the
    // numbers after it hold.
    int flat = 0;
    for (std::size_t c = 0; c < system.levels.size(); ++c) {
        const std::string chapter = "levels[" + std::to_string(c) + "].levels";
        const auto& levels = system.levels[c].levels;
        if (levels.empty())
            file.Fail(chapter, "chapter " + std::to_string(c) + " has no levels; every chapter needs one");
        for (std::size_t l = 0; l < levels.size(); ++l, ++flat)
            CheckEntry(resources, levels[l], flat, chapter + "[" + std::to_string(l) + "]", scenes, file, out);
    }
    // Level scene k is played by place k of the chapters only.
    FileErrors build(resources.contentRoot() + "/build.json", "", out);
    // Starts behind the last scene a level plays: with 5 levels and 8 scenes, scenes[6] and
    // scenes[7] are reported. Since k is at least 1, scenes[0] never is.
    for (std::size_t k = static_cast<std::size_t>(flat) + 1; k < scenes.size(); ++k)
        build.Fail("scenes[" + std::to_string(k) + "]",
                   "level scene " + SceneQuoted(scenes[k]) + " is never played: the chapters of " +
                       data::Quoted(system.name()) + " hold " + std::to_string(flat) + " levels");
    return out;
}

}  // namespace app
