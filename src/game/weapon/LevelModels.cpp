/*
 * Switches the scene objects of a model list off together or on one at a time, passing over empty
 * references.
 */
#include "game/weapon/LevelModels.h"

#include "engine/math/Mathf.h"

void LevelModels::HideAll(const std::vector<engine::Ref<engine::SceneObject>>& models) {
    for (const auto& model : models)
        if (engine::SceneObject* m = model.Get()) m->SetActive(false);
}

void LevelModels::Show(const std::vector<engine::Ref<engine::SceneObject>>& models, int level) {
    if (models.empty()) return;
    // With 5 models last is 4, so level 9 shows index 4; with 20 models it is 12.
    const int last = engine::Mathf::Clamp(static_cast<int>(models.size()) - 1, 0, MAX_MODEL_INDEX);
    if (engine::SceneObject* m = models[static_cast<std::size_t>(engine::Mathf::Clamp(level, 0, last))].Get())
        m->SetActive(true);
}
