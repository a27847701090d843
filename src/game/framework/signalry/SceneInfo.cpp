/*
 * Exposes the three members to a field visitor under keys equal to their names.
 */
#include "game/framework/signalry/SceneInfo.h"

namespace Signalry {

void SceneInfo::Fields(engine::FieldVisitor& v) {
    engine::Field(v, "_sceneName", _sceneName);
    engine::Field(v, "_sceneIndex", _sceneIndex);
    engine::Field(v, "_isSceneEnabled", _isSceneEnabled);
}

}  // namespace Signalry
