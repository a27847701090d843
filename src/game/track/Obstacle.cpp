#include "game/track/Obstacle.h"

#include "engine/physics/Collider.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/services/PoolManager.h"

using GameAssets::Scripts::PoolManager;

void Obstacle::OnTriggerEnter(engine::Collider& other) {
    if (!other.CompareTag("Player")) return;
    if (PoolManager* pools = PoolManager::Instance())
        pools->GetFromPool(FX_POOL, transform().position() + engine::Vector3(0, FX_HEIGHT, 0));

    // A trap set up without parts (or touched again in the step it ran out) has nothing
    // left to remove; it still goes away below.
    const int count = static_cast<int>(trapParts.size());
    if (partIndex >= 0 && partIndex < count)
        if (engine::SceneObject* part = trapParts[static_cast<std::size_t>(partIndex)].Get()) part->SetActive(false);
    partIndex += 1;
    if (partIndex < count) return;
    if (engine::Collider* own = GetComponent<engine::Collider>()) own->SetEnabled(false);
    gameObject().SetActive(false);
}

void Obstacle::Fields(engine::FieldVisitor& v) {
    engine::Field(v, "trapParts", trapParts);
    engine::Field(v, "partIndex", partIndex);
}
