/*
 * Builds level scene names, starts additive loads and pairs a loaded scene with its
 * EnvironmentRoot. A load hands its scene, or null, to the callback, and the caller then builds
 * the elements from it.
 */
#include "game/levels/LevelExtensions.h"

#include "engine/loop/Engine.h"
#include "engine/scene/SceneObject.h"

namespace GameAssets::Scripts::Level {

std::string LevelExtensions::LevelSceneName(int k) { return "Level" + std::to_string(k); }

LevelElements LevelExtensions::GetNextLevelElements(engine::Scene& scene, int index) {
    for (engine::SceneObject* root : scene.rootObjects())
        if (auto* marker = root->GetComponent<EnvironmentRoot>()) return LevelElements(index, &scene, marker);
    return LevelElements(index, &scene, nullptr);
}

void LevelExtensions::LoadLevelAsync(int index, std::function<void(engine::Scene*)> callback) {
    engine::SceneManager& scenes = engine::Engine::Current().scenes();
    std::string name = LevelSceneName(index);
    auto operation = scenes.LoadSceneAsync(name, engine::LoadSceneMode::Additive);
    if (!operation) {
        callback(nullptr);
        return;
    }
    // The name is moved only here, after the load call has used it. The scene manager is held by
    // reference, so it must outlive the operation.
    operation->OnCompleted([&scenes, name = std::move(name), callback = std::move(callback)](engine::AsyncOperation&) {
        callback(scenes.GetSceneByName(name));
    });
}

}  // namespace GameAssets::Scripts::Level
