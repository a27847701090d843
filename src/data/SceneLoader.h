#pragma once
// SceneLoader: builds a scene from a scene file, {"objects": [ ...object descriptions ]}
// (see ObjectBuilder.h for an object's keys). Loading is all or nothing: when any error
// is found, none of the file's objects stays in the scene and no lifecycle call ran.
#include <optional>
#include <string>
#include <vector>

#include "data/LoadError.h"
#include "engine/scene/SceneManager.h"

namespace data {

class Resources;

class SceneLoader {
public:
    // Returns the first error; `all`, when given, receives every error found. A scene
    // that is not already building (one made by CreateScene) gets Awake/OnEnable for
    // the new objects after a successful load.
    [[nodiscard]] static std::optional<LoadError> Load(engine::Scene& scene, const std::string& path,
                                                       Resources& resources, std::vector<LoadError>* all = nullptr);
    // For the build list: loads the file, logs every error and returns false on failure.
    static engine::SceneBuilder Builder(Resources& resources, std::string path);
};

}  // namespace data
