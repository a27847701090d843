/*
 * Forwards each call to the physics world of the engine that is current at that moment. No state
 * is kept here, so after a change of current engine the same calls reach the other world, with its
 * own gravity, layer matrix and colliders.
 */
#include "engine/physics/Physics.h"

#include "engine/loop/Engine.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

PhysicsWorld& Physics::world() { return Engine::Current().Service<PhysicsWorld>(); }

Vector3 Physics::gravity() { return world().gravity(); }
void Physics::SetGravity(Vector3 gravity) { world().SetGravity(gravity); }

void Physics::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    world().IgnoreLayerCollision(layerA, layerB, ignore);
}
// A layer outside 0..31 reads as false, that is, not ignored.
bool Physics::GetIgnoreLayerCollision(int layerA, int layerB) { return world().GetIgnoreLayerCollision(layerA, layerB); }

// The world tests its live colliders one by one, without the broad phase, so the cost grows with
// their number.
int Physics::OverlapSphere(Vector3 center, float radius, std::vector<Collider*>& results, int layerMask) {
    return world().OverlapSphere(center, radius, results, layerMask);
}

// Builds a new vector on each call; code that queries every frame does better with the overload
// that refills its own.
std::vector<Collider*> Physics::OverlapSphere(Vector3 center, float radius, int layerMask) {
    std::vector<Collider*> results;
    world().OverlapSphere(center, radius, results, layerMask);
    return results;
}

// The search stops once the span is full, so a result equal to its size may mean that more
// colliders overlap. An empty span gives 0.
int Physics::OverlapSphereNonAlloc(Vector3 center, float radius, std::span<Collider*> results, int layerMask) {
    return world().OverlapSphereNonAlloc(center, radius, results, layerMask);
}

// The extents are halves: (1, 1, 1) searches a box 2 units wide on each of its axes.
int Physics::OverlapBox(Vector3 center, Vector3 halfExtents, Quaternion orientation, std::vector<Collider*>& results,
                        int layerMask) {
    return world().OverlapBox(center, halfExtents, orientation, results, layerMask);
}

std::vector<Collider*> Physics::OverlapBox(Vector3 center, Vector3 halfExtents, Quaternion orientation, int layerMask) {
    std::vector<Collider*> results;
    world().OverlapBox(center, halfExtents, orientation, results, layerMask);
    return results;
}

// Stops at a full span just as the sphere version does; which colliders make it in follows slot
// order, not distance.
int Physics::OverlapBoxNonAlloc(Vector3 center, Vector3 halfExtents, Quaternion orientation,
                                std::span<Collider*> results, int layerMask) {
    return world().OverlapBoxNonAlloc(center, halfExtents, orientation, results, layerMask);
}

void Physics::SetBroadPhase(BroadPhaseKind kind) { world().SetBroadPhase(kind); }

}  // namespace engine
