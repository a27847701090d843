#pragma once
// SceneInfo: names one scene of the build, as the value of a scene variable.
#include <string>

#include "engine/scene/FieldVisitor.h"

namespace Signalry {

struct SceneInfo {
    std::string _sceneName;
    int _sceneIndex = -1;  // position in the build list; -1 when it is not in the build
    bool _isSceneEnabled = false;

    bool IsSceneInBuildSettings() const { return _sceneIndex != -1; }

    void Fields(engine::FieldVisitor& v);
    friend bool operator==(const SceneInfo&, const SceneInfo&) = default;
};

}  // namespace Signalry
