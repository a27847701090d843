/*
 * Spawn poses and activates the object, then starts a timer that ends in Kill. Kill hands the
 * object to the PoolManager, whose deactivation leads to OnDisable and clears the timer.
 */
#include "game/services/PooledObject.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "rx/FrameScheduler.h"
#include "game/services/PoolManager.h"

namespace GameAssets::Scripts {

void PooledObject::Fields(engine::FieldVisitor& v) {
    engine::Field(v, "lifeTime", lifeTime);
    engine::Field(v, "poolName", poolName);
}

void PooledObject::Spawn(std::string_view pool, engine::Vector3 position, engine::Quaternion rotation) {
    poolName.assign(pool);
    transform().SetPosition(position);
    transform().SetRotation(rotation);
    gameObject().SetActive(true);
    if (lifeTime > 0) {
        // Without this, spawning again while still active would leave the earlier timer running
        // and end the new life early.
        lifeTimer_.Dispose();
        lifeTimer_ = rx::Timer(lifeTime).Subscribe([this] { Kill(); }).AddTo(*this);
    }
}

void PooledObject::Kill() {
    if (PoolManager* pools = PoolManager::Instance()) pools->ReturnToPool(gameObject(), 0);
}

void PooledObject::OnDisable() { lifeTimer_.Dispose(); }

}  // namespace GameAssets::Scripts
