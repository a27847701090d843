#pragma once
// PhysicsWorld: the per-engine physics service (engine.Service<PhysicsWorld>()). It runs
// in the frame's Physics phase, once per fixed step: integrate the rigid bodies, then find
// the contacts and deliver their callbacks.
//
// Contacts: every enabled collider on an active object holds a proxy slot. Each step the
// proxies whose transform (or a parent), collider fields or layer changed since their last
// step take their shape anew (the rest keep theirs: static gates and bricks cost a check),
// the broad phase proposes the pairs whose
// bounds overlap and whose layers collide, the exact shape test keeps the touching ones,
// and the resulting pair list, sorted by (lower slot, higher slot) so that it is every
// collider's sorted overlap list in turn, is merged with the previous step's in one pass:
// pairs only in the new list enter, pairs in both stay, pairs only in the old list exit.
// A pair with a trigger on either side calls OnTriggerEnter/Stay/Exit, otherwise
// OnCollisionEnter/Stay/Exit, on both sides: every enabled component of the collider's
// object, then of its rigidbody's object when that is a parent. Exits go first, then
// enters, then stays, each in pair order, so leaving one volume and entering the next in
// the same step reads in that order. Enter comes on the first step of an overlap, Stay on
// each later one, Exit on the first step without it; a collider that leaves the world
// (disabled, deactivated) ends its pairs with an Exit on the next step, delivered to both
// sides while both colliders still exist. A destroyed collider (its component, object or a
// parent destroyed, its scene unloaded) is freed before the next step, so its pairs end at
// its OnDestroy instead: the partners that stay hear the Exit then, naming it while it still
// exists; it and any partner going in the same destruction hear nothing. A collider freed
// without that (never awoken) can be neither told nor named, so its pairs just end. Two
// colliders of one object, or of one rigidbody, never touch.
//
// Callbacks may disable, deactivate or destroy anything: the events of a step are fixed
// before the first call; a call is skipped when its receiver was disabled meanwhile, and
// an Enter or Stay when either collider left the world during the pass (an Enter that
// reached nobody this way is forgotten, so no lone Exit follows).
//
// No allocation in a steady step: the proxy arrays, pair lists and event lists keep their
// capacity.
#include <cstdint>
#include <span>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics/BroadPhase.h"
#include "engine/physics/Collider.h"
#include "engine/physics/WorldShape.h"
#include "engine/scene/Object.h"

namespace engine {

class Collider;
class Collision;
class Engine;
class Rigidbody;
class SceneObject;
class Transform;

class PhysicsWorld {
public:
    explicit PhysicsWorld(Engine& engine);
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    Vector3 gravity() const { return gravity_; }
    void SetGravity(Vector3 g) { gravity_ = g; }

    // The collision matrix; symmetric, every pair of layers collides at first.
    void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    bool GetIgnoreLayerCollision(int layerA, int layerB) const;

    BroadPhaseKind broadPhase() const { return broadPhase_.kind(); }
    void SetBroadPhase(BroadPhaseKind kind) { broadPhase_.SetKind(kind); }
    // The axis the sweep ran on in the last step (0 x, 1 y, 2 z).
    int sweepAxis() const { return broadPhase_.axis(); }

    // Colliders touching the shape, on the layers of layerMask, triggers included, from the
    // transforms as they are now; in slot order. The vector forms clear `results` first and
    // return its size; the span forms fill at most results.size() and return the count.
    int OverlapSphere(Vector3 center, float radius, std::vector<Collider*>& results, int layerMask);
    int OverlapSphereNonAlloc(Vector3 center, float radius, std::span<Collider*> results, int layerMask);
    int OverlapBox(Vector3 center, Vector3 halfExtents, Quaternion orientation, std::vector<Collider*>& results,
                   int layerMask);
    int OverlapBoxNonAlloc(Vector3 center, Vector3 halfExtents, Quaternion orientation,
                           std::span<Collider*> results, int layerMask);

    // One fixed step of dt seconds: Integrate, then UpdateContacts.
    void Step(float dt);
    void Integrate(float dt);
    void UpdateContacts();

    int colliderCount() const { return static_cast<int>(broadPhase_.size()); }
    int bodyCount() const { return static_cast<int>(bodies_.size()); }
    // Room for `more` bodies besides the present ones: enabling that many later
    // allocates nothing.
    void ReserveBodies(std::size_t more) { bodies_.reserve(bodies_.size() + more); }
    // Touching pairs found by the last step.
    int contactCount() const { return static_cast<int>(contacts_.size()); }

    // Internal, for Collider and Rigidbody.
    // The collider's bounds from the shape the last step made, while nothing it was made
    // from has changed since (then it is exactly what the transform gives now).
    bool CachedBounds(const Collider& collider, Bounds& out) const;
    int AddCollider(Collider& collider);
    void RemoveCollider(int proxy);
    // From the collider's OnDisable: RemoveCollider, noting whether it leaves because it is
    // being destroyed, so the pairs it shares with others going too end without a look at it.
    void ColliderDisabled(Collider& collider);
    // From the collider's OnDestroy: its pairs end now, with Exits for the partners that stay.
    void ColliderDestroyed(Collider& collider);
    int AddBody(Rigidbody& body);
    void RemoveBody(int index);

private:
    static constexpr uint32_t kNoSlot = ~0u;
    enum class ProxyState : uint8_t { Free, Live, Left };
    enum class Phase : uint8_t { Enter, Stay, Exit };
    struct Proxy {
        Collider* collider = nullptr;
        Handle handle;
        const SceneObject* owner = nullptr;
        const Transform* transform = nullptr;
        ProxyState state = ProxyState::Free;
        bool trigger = false;
        // While Left: the slot its collider left before this one since the last step.
        uint32_t previousLeft = kNoSlot;
        // While Left: its collider was being destroyed when it left (it hears nothing more).
        bool going = false;
        // What the shape was made from: the transforms' change clock then, the collider's
        // own inputs and the object's layer.
        uint64_t syncedAt = 0;
        Collider::ShapeInputs inputs;
        int layer = 0;
    };
    struct ContactEvent {
        uint32_t a, b;  // proxy slots, a < b
        Handle colliderA, colliderB;
        bool trigger;
    };

    void Sync(uint32_t id);
    bool Stale(const Proxy& p) const;
    bool Touching(uint32_t a, uint32_t b) const;
    void Merge();
    ContactEvent MakeEvent(uint64_t key) const;
    void Dispatch(const ContactEvent& e, Phase phase);
    Collider* SideCollider(const ContactEvent& e, Phase phase, bool sideA) const;
    int DeliverSide(const ContactEvent& e, Phase phase, bool sideA);
    int DeliverToObject(SceneObject& object, bool heldByPair, const ContactEvent& e, Phase phase, Handle otherHandle,
                        Collider* other, Collision* collision, uint32_t& seen);
    bool PairLive(const ContactEvent& e) const;
    void Forget(const ContactEvent& e);
    void EndPairsOf(uint32_t slot);
    bool EndPair(std::size_t contact, bool partnerIsA);
    void IndexPairsBySlot();
    float LowestPoint(Rigidbody& body);
    template <class Out>
    int Query(const WorldShape& shape, int layerMask, Out&& out);

    Engine& engine_;
    int hookId_ = 0;
    Vector3 gravity_{0.f, -9.81f, 0.f};
    uint32_t collides_[32];  // bit b of collides_[a]: layers a and b collide
    bool matrixChanged_ = false;  // every proxy re-syncs its layer bits at the next step

    std::vector<Proxy> proxies_;
    std::vector<WorldShape> shapes_;
    std::vector<ProxyBox> boxes_;
    std::vector<uint32_t> freeSlots_;
    std::vector<uint32_t> leftSinceStep_;  // freed once the next step has found their exits
    uint64_t epoch_ = 1;                   // counts the steps that freed leftSinceStep_
    uint32_t removals_ = 0;                // counts RemoveCollider calls
    BroadPhase broadPhase_;

    std::vector<uint64_t> found_;     // this step's touching pairs, sorted
    std::vector<uint64_t> contacts_;  // the pairs of the last step, sorted
    std::vector<uint8_t> forgotten_;  // parallel to contacts_: ends without an Exit
    // Where each slot's pairs are in contacts_, so that a destroyed collider finds them
    // without a walk over all of them; by slot, valid while its epoch is epoch_ (which
    // spares clearing the array each step).
    struct SlotPairs {
        uint64_t epoch = 0;
        uint32_t firstAsLower = kNoSlot;   // its pairs as the lower slot run from here
        uint32_t firstAsHigher = kNoSlot;  // as the higher: a list through nextAsHigher_
    };
    std::vector<SlotPairs> slotPairs_;
    std::vector<uint32_t> nextAsHigher_;  // parallel to contacts_
    std::vector<ContactEvent> exits_, enters_, stays_;

    std::vector<Rigidbody*> bodies_;
};

}  // namespace engine
