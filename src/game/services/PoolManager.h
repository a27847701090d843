#pragma once
// PoolManager: named pools of ready-made scene objects for everything spawned often
// (bullets, shells, pieces, effects). The pools are filled when the manager is created;
// a member is free while it is inactive in the scene and in use while active, so
// deactivating an object is what returns it. A pool that runs dry grows by one copy
// per request and never shrinks. Lookups compare names exactly (case-sensitive), walk
// the pools in order and the members in creation order, and allocate nothing.
#include <string>
#include <string_view>
#include <vector>

#include "game/core/SceneSingleton.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/scene/Ref.h"

namespace engine {
class SceneObject;
class Transform;
}  // namespace engine

namespace GameAssets::Scripts {

class PoolManager final : public SceneSingleton<PoolManager> {
public:
    struct Pool {
        std::string Name;
        int Size = 1;  // copies made up front; below 1 means defaultPoolAmount
        const engine::ObjectTemplate* Template = nullptr;

        void Fields(engine::FieldVisitor& v);
    };

    // Scene data; read when the manager is created.
    std::vector<Pool> pools;
    int defaultPoolAmount = 10;

    // A free member of pool `name`, activated; null when no pool has that name. The
    // variants set the world position, then the world rotation, then re-parent under
    // myParent keeping the world pose, before activating.
    engine::SceneObject* GetFromPool(std::string_view name);
    engine::SceneObject* GetFromPool(std::string_view name, engine::Vector3 itemPosition);
    engine::SceneObject* GetFromPool(std::string_view name, engine::Vector3 itemPosition,
                                     engine::Quaternion itemRotation);
    engine::SceneObject* GetFromPool(std::string_view name, engine::Vector3 itemPosition,
                                     engine::Quaternion itemRotation, engine::Transform* myParent);
    // The earliest-made free member of the first pool named `name`, still inactive; a
    // new member when all are in use; null when no pool has that name.
    engine::SceneObject* GetPooledItem(std::string_view name);

    // Pool `name` of `tmpl` (added at the end when no pool has that name, its Size 0)
    // holds at least `freeCount` free members, made now; none is ever removed.
    void Prepare(std::string_view name, const engine::ObjectTemplate& tmpl, int freeCount);
    // The same for a pool the scene data declares, of its own template; nothing when no
    // pool has that name.
    void Prepare(std::string_view name, int freeCount);
    // Like GetPooledItem, but the member leaves the pool for good: it stays inactive
    // where it is, and no later request hands it out again, whatever becomes of it.
    engine::SceneObject* TakeFromPool(std::string_view name);

    // After `duration` seconds (in a later frame even for 0), re-parents poolObject
    // under the manager keeping its world pose and deactivates it. Dropped when the
    // manager goes first.
    void ReturnToPool(engine::SceneObject& poolObject, float duration);

    // Members of each pool, same index as `pools`; a member destroyed by its user reads
    // empty and is never handed out again.
    const std::vector<std::vector<engine::Ref<engine::SceneObject>>>& pooledItems() const { return pooledItems_; }
    // How many members the pools whose names start with `prefix` hold together (a level's
    // shells: "EmptyBullet").
    std::size_t MemberCount(std::string_view prefix) const;

    void Awake() override;
    void Fields(engine::FieldVisitor& v) override;

private:
    // A new inactive copy of the template, under the manager at the template's own
    // world pose; null when the template is missing or cannot be built.
    engine::SceneObject* MakeMember(const Pool& pool);

    std::vector<std::vector<engine::Ref<engine::SceneObject>>> pooledItems_;
};

}  // namespace GameAssets::Scripts
