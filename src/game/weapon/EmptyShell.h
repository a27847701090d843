#pragma once
// EmptyShell: a spent shell, taken from pool "EmptyBullet{n}" (n = the level of the
// bullet that fired + 1) at the loader's shell point. Thrown, it flies off as a dynamic
// body for THROW_DURATION, then turns kinematic again at SPENT_SCALE times its size and
// deactivates (back to its pool). The shell template throws itself when enabled; nothing
// in code calls it.
//
// The throw's time is counted in Update rather than with a stream timer: a shell is
// thrown at every shot, and a shot allocates nothing.
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class Rigidbody;
class SceneObject;
}  // namespace engine

class EmptyShell final : public engine::Component {
public:
    static constexpr float THROW_DURATION = 1.5f;  // seconds in the air
    static constexpr float SPENT_SCALE = 1.5f;

    std::vector<engine::Ref<engine::SceneObject>> models;  // one per level
    engine::Ref<engine::Rigidbody> rigidbody;              // kinematic while idle

    // Shows the model of `index` alone, then throws.
    void SetModel(int index);
    // Dynamic, with a velocity of (-2F, 2F, 2F), F = EmptyShellForce, whatever its mass.
    void ThrowShell();

    bool thrown() const { return thrown_; }

    void OnDisable() override;
    void Update() override;
    void Fields(engine::FieldVisitor& v) override;

private:
    bool thrown_ = false;
    int thrownFrame_ = 0;
    double landTime_ = 0;  // game time at which the throw ends
};
