#include "game/framework/raisers/DestroyAfter.h"

#include "engine/loop/Engine.h"
#include "game/framework/signalry/DelayedCalls.h"

namespace CorvelFramework::Game::Utilities {

void DestroyAfter::Start() {
    // Owned by the object, not by this component: destroying only the component keeps it.
    Signalry::DelayedCalls::Of(gameObject().engine())
        .Schedule(delay, gameObject(), [](engine::Object& object, uint32_t) {
            auto& target = static_cast<engine::SceneObject&>(object);
            target.engine().Destroy(target);
        });
}

void DestroyAfter::Fields(engine::FieldVisitor& v) { engine::Field(v, "delay", delay); }

}  // namespace CorvelFramework::Game::Utilities
