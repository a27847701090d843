#pragma once
// LevelExtensions: the scene side of level loading. Level scene k is the build's scene
// named "Level" + k; it is loaded additively beside the main scene.
#include <functional>
#include <string>

#include "engine/scene/Scene.h"
#include "game/levels/LevelElements.h"

namespace GameAssets::Scripts::Level {

class LevelExtensions {
public:
    // "Level{0}" filled with the decimal number k.
    static std::string LevelSceneName(int k);

    // The first root object of `scene`, in root order, that carries an EnvironmentRoot
    // gives the elements' root (empty when none does).
    static LevelElements GetNextLevelElements(engine::Scene& scene, int index);

    // Starts the additive load of level scene `index` on the current engine; on
    // completion (a later frame) looks the scene up by name and passes it on. The scene
    // is null when it could not be loaded; when it is not in the build at all the
    // callback runs at once with null.
    static void LoadLevelAsync(int index, std::function<void(engine::Scene*)> callback);
};

}  // namespace GameAssets::Scripts::Level
