#pragma once
// Physics: the static face of the current engine's PhysicsWorld, for game code.
// Queries see the colliders' transforms as they are now and include triggers; layerMask
// selects the colliders' layers (LayerMask::GetMask). The collision matrix only affects
// contacts, never queries.
#include <span>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics/BroadPhase.h"
#include "engine/physics/LayerMask.h"

namespace engine {

class Collider;
class PhysicsWorld;

class Physics {
public:
    static PhysicsWorld& world();

    static Vector3 gravity();  // (0, -9.81, 0) m/s² unless changed
    static void SetGravity(Vector3 gravity);

    static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layerA, int layerB);

    // Clears results, fills it, returns its size; allocation-free once results has grown.
    static int OverlapSphere(Vector3 center, float radius, std::vector<Collider*>& results,
                             int layerMask = LayerMask::AllLayers);
    static std::vector<Collider*> OverlapSphere(Vector3 center, float radius, int layerMask = LayerMask::AllLayers);
    // At most results.size() colliders; returns how many were written.
    static int OverlapSphereNonAlloc(Vector3 center, float radius, std::span<Collider*> results,
                                     int layerMask = LayerMask::AllLayers);

    static int OverlapBox(Vector3 center, Vector3 halfExtents, Quaternion orientation, std::vector<Collider*>& results,
                          int layerMask = LayerMask::AllLayers);
    static std::vector<Collider*> OverlapBox(Vector3 center, Vector3 halfExtents,
                                             Quaternion orientation = Quaternion::identity(),
                                             int layerMask = LayerMask::AllLayers);
    static int OverlapBoxNonAlloc(Vector3 center, Vector3 halfExtents, Quaternion orientation,
                                  std::span<Collider*> results, int layerMask = LayerMask::AllLayers);

    // For tests and the benchmark: the sweep (default) or the every-pair oracle.
    static void SetBroadPhase(BroadPhaseKind kind);
};

}  // namespace engine
