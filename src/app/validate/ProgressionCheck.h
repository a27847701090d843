#pragma once
// ProgressionCheck: the chapters of the level progression the loader plays against the
// level scenes of the build. The loader finds a level's scene by its place in the
// chapters laid end to end (the n-th level plays "Level" + n), so: there is at least one
// chapter and none is empty; every entry is a GameLevel whose place has a scene in the
// build and whose sceneNameToLoad names that scene; every level scene of the build has
// a place; the restart point lies inside the chapters; the four events are set.
#include <vector>

#include "data/LoadError.h"

namespace CorvelFramework::Game::LevelSystem {
class LevelSystem;
}
namespace data {
class Resources;
}

namespace app {

class ProgressionCheck {
public:
    ProgressionCheck() = delete;

    // `scenes`: the build's scene names in order.
    [[nodiscard]] static std::vector<data::LoadError> Run(
        data::Resources& resources, const CorvelFramework::Game::LevelSystem::LevelSystem& system,
        const std::vector<std::string>& scenes);
};

}  // namespace app
