#pragma once
// PooledObject: lets a pooled object send itself back to its pool, at once (Kill) or
// `lifeTime` seconds after Spawn. Disabling the component before then cancels the timer.
#include <string>
#include <string_view>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "rx/Disposable.h"

namespace GameAssets::Scripts {

class PooledObject final : public engine::Component {
public:
    float lifeTime = 0;    // seconds; 0 or less: never returns by itself
    std::string poolName;  // the pool it was spawned from, recorded by Spawn

    // Records the pool, places the object at the world pose, activates it and, with a
    // positive lifeTime, starts the life timer.
    void Spawn(std::string_view pool, engine::Vector3 position, engine::Quaternion rotation);
    // Back to the pool manager in a later frame (ReturnToPool with no delay).
    void Kill();

    void OnDisable() override;
    void Fields(engine::FieldVisitor& v) override;

private:
    rx::Disposable lifeTimer_;
};

}  // namespace GameAssets::Scripts
