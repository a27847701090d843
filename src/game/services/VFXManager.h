#pragma once
// VFXManager: plays a visual effect of a kind by taking an object from the kind's pool
// ("{0}FX", e.g. "BulletHitFX") at a place. Fire and forget: an effect object
// deactivates itself when it has played, which returns it to its pool. A kind whose pool
// is missing plays nothing.
#include <string_view>

#include "game/core/SceneSingleton.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "game/services/FXTypes.h"

namespace engine {
class Material;
class Transform;
}  // namespace engine

class VFXManager final : public SceneSingleton<VFXManager> {
public:
    // The pool name of a kind; empty for a value outside the enum.
    static std::string_view PoolName(FXTypes fxType);

    void Play(FXTypes fxType, engine::Vector3 position);
    void Play(FXTypes fxType, engine::Vector3 position, engine::Quaternion quaternion);
    void Play(FXTypes fxType, engine::Vector3 position, engine::Quaternion quaternion, engine::Transform* parent);
    // The "FinishObjectFX" debris at `position`, drawn with `material` (the colour of the
    // finish object that was destroyed).
    void PlayFinishObjectFX(engine::Vector3 position, engine::Material* material);
};
