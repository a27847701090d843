#pragma once
// LevelModels: the looks of a loader bullet, a fired bullet or a shell, one model per
// level. The model of level L is the one at L clamped to 0 ... MAX_MODEL_INDEX, and to
// the models the object has.
#include <vector>

#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"

class LevelModels {
public:
    static constexpr int MAX_MODEL_INDEX = 12;

    LevelModels() = delete;

    static void HideAll(const std::vector<engine::Ref<engine::SceneObject>>& models);
    // Shows the model of `level`; the others are left as they are.
    static void Show(const std::vector<engine::Ref<engine::SceneObject>>& models, int level);
};
