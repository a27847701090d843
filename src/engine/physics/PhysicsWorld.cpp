#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <limits>
#include <optional>

#include "engine/log/Assert.h"
#include "engine/loop/Engine.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace engine {
namespace {

constexpr uint32_t kAllLayers = ~0u;

int ClampLayer(int layer) { return layer & 31; }

Collider* ResolveCollider(Handle h) { return Ref<Collider>::FromHandle(h).Get(); }

uint8_t StayBit(bool trigger) {
    return trigger ? Component::LifecycleState::kTriggerStay : Component::LifecycleState::kCollisionStay;
}

// Whether a Stay would reach a component of the object: an enabled one whose class
// handles the hook (or has not yet been found not to).
bool HearsStay(const SceneObject& object, uint8_t bit) {
    const auto& components = object.components();
    for (std::size_t i = 1; i < components.size(); ++i)
        if (components[i]->isActiveAndEnabled() && !(components[i]->lifecycle().staysUnheard & bit)) return true;
    return false;
}

// Asked to be destroyed, or inside a subtree or scene being torn down: by the first
// OnDestroy of a destruction every object in it is marked.
bool BeingDestroyed(Collider& c) {
    if (c.lifecycle().destroyPending || c.lifecycle().destroyed) return true;
    for (const Transform* t = &c.transform(); t; t = t->parent())
        if (t->gameObject().destroyPending()) return true;
    return false;
}

}  // namespace

PhysicsWorld::PhysicsWorld(Engine& engine) : engine_(engine) {
    std::fill(std::begin(collides_), std::end(collides_), kAllLayers);
    // Room for the contacts of a busy level from the start: a step that sees more pairs at
    // once than any before must not reallocate in the middle of play.
    constexpr std::size_t kContactRoom = 512;
    for (auto* v : {&found_, &contacts_}) v->reserve(kContactRoom);
    for (auto* v : {&enters_, &exits_, &stays_}) v->reserve(kContactRoom);
    forgotten_.reserve(kContactRoom);
    hookId_ = engine_.AddPhaseHook(FramePhase::Physics, [this] { Step(engine_.time().fixedDeltaTime); });
}

PhysicsWorld::~PhysicsWorld() {
    engine_.RemovePhaseHook(hookId_);
    // Scenes unload before services go, so this only matters for colliders kept alive
    // elsewhere: they must not call back into a dead world.
    for (Proxy& p : proxies_)
        if (p.state == ProxyState::Live && p.collider) {
            p.collider->world_ = nullptr;
            p.collider->proxy_ = -1;
        }
    for (Rigidbody* body : bodies_) {
        body->world_ = nullptr;
        body->bodyIndex_ = -1;
    }
}

void PhysicsWorld::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    if (layerA < 0 || layerA > 31 || layerB < 0 || layerB > 31) return;
    matrixChanged_ = true;
    if (ignore) {
        collides_[layerA] &= ~(1u << layerB);
        collides_[layerB] &= ~(1u << layerA);
    } else {
        collides_[layerA] |= 1u << layerB;
        collides_[layerB] |= 1u << layerA;
    }
}

bool PhysicsWorld::GetIgnoreLayerCollision(int layerA, int layerB) const {
    if (layerA < 0 || layerA > 31 || layerB < 0 || layerB > 31) return false;
    return (collides_[layerA] & (1u << layerB)) == 0;
}

// --- registration -------------------------------------------------------------------

int PhysicsWorld::AddCollider(Collider& collider) {
    uint32_t id;
    if (!freeSlots_.empty()) {
        id = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        id = static_cast<uint32_t>(proxies_.size());
        proxies_.emplace_back();
        shapes_.emplace_back();
        boxes_.emplace_back();
        // Any slot may be waiting or free at once: room for all of them now, so that more
        // colliders leaving in one step than ever before do not allocate in play.
        leftSinceStep_.reserve(proxies_.capacity());
        freeSlots_.reserve(proxies_.capacity());
    }
    Proxy& p = proxies_[id];
    p.collider = &collider;
    p.handle = collider.handle();
    p.owner = &collider.gameObject();
    p.transform = &collider.transform();
    p.state = ProxyState::Live;
    p.trigger = collider.isTrigger;
    Sync(id);  // a query before the next step sees it where it is
    broadPhase_.Insert(id);
    return static_cast<int>(id);
}

void PhysicsWorld::RemoveCollider(int proxy) {
    CHAMBER_ASSERT(proxy >= 0 && static_cast<std::size_t>(proxy) < proxies_.size());
    if (proxy < 0 || static_cast<std::size_t>(proxy) >= proxies_.size()) return;
    Proxy& p = proxies_[proxy];
    if (p.state != ProxyState::Live) return;
    // The slot keeps its handle and flags until the next step has turned its pairs into
    // exits; only then can it be reused.
    p.state = ProxyState::Left;
    p.going = false;
    Collider& c = *p.collider;
    p.previousLeft = c.leftEpoch_ == epoch_ ? c.leftSlot_ : kNoSlot;
    c.leftSlot_ = static_cast<uint32_t>(proxy);
    c.leftEpoch_ = epoch_;
    p.collider = nullptr;
    ++removals_;
    broadPhase_.Erase(static_cast<uint32_t>(proxy));
    leftSinceStep_.push_back(static_cast<uint32_t>(proxy));
}

void PhysicsWorld::ColliderDisabled(Collider& collider) {
    const int slot = collider.proxy_;
    if (slot < 0 || static_cast<std::size_t>(slot) >= proxies_.size()) return;
    const bool going = BeingDestroyed(collider);
    RemoveCollider(slot);
    proxies_[static_cast<std::size_t>(slot)].going = going;
}

void PhysicsWorld::ColliderDestroyed(Collider& collider) {
    if (collider.proxy_ >= 0) {  // its OnDisable has normally taken it out already
        RemoveCollider(collider.proxy_);
        collider.proxy_ = -1;
    }
    // The engine runs every OnDisable of a destruction (of a whole unload too) before the
    // first OnDestroy, so a partner going with this collider is switched off by now and its
    // components hear nothing. Its slots since the last step hold the pairs to end: one per
    // time it left, usually just one, chained from the last. A callback may take colliders
    // out or add some (growing proxies_), so slots are read again after each call; one that
    // runs a step (freeing the slots) ends the walk.
    if (collider.leftEpoch_ != epoch_) return;
    const uint64_t epoch = epoch_;
    for (uint32_t slot = collider.leftSlot_; slot != kNoSlot && epoch_ == epoch; slot = proxies_[slot].previousLeft)
        EndPairsOf(slot);
}

// The pairs of the last step that hold the slot, in pair order: those where it is the
// higher slot, then those where it is the lower.
void PhysicsWorld::EndPairsOf(uint32_t slot) {
    if (slot >= slotPairs_.size() || slotPairs_[slot].epoch != epoch_) return;  // it had none
    for (uint32_t i = slotPairs_[slot].firstAsHigher; i != kNoSlot; i = nextAsHigher_[i])
        if (!EndPair(i, true)) return;
    const uint32_t lower = slotPairs_[slot].firstAsLower;
    for (std::size_t i = lower; lower != kNoSlot && i < contacts_.size() && (contacts_[i] >> 32) == slot; ++i)
        if (!EndPair(i, false)) return;
}

// Ends one pair, with an Exit for the partner when it stays. False when a callback ran a
// step meanwhile, so that contacts_ is no longer the list being walked.
bool PhysicsWorld::EndPair(std::size_t contact, bool partnerIsA) {
    if (forgotten_[contact]) return true;
    forgotten_[contact] = 1;  // ends here: the next step must not repeat it
    const uint64_t epoch = epoch_;
    const ContactEvent e = MakeEvent(contacts_[contact]);
    // A partner that left while being destroyed goes too: no need to look it up (in a
    // whole scene's unload, that look would miss the cache for every pair).
    const Proxy& slot = proxies_[partnerIsA ? e.a : e.b];
    if (slot.state == ProxyState::Left && slot.going) return true;
    Collider* partner = ResolveCollider(partnerIsA ? e.colliderA : e.colliderB);
    if (!partner || BeingDestroyed(*partner)) return true;
    DeliverSide(e, Phase::Exit, partnerIsA);
    return epoch_ == epoch;
}

void PhysicsWorld::IndexPairsBySlot() {
    if (slotPairs_.size() < proxies_.size()) slotPairs_.resize(proxies_.size());
    nextAsHigher_.resize(contacts_.size());
    auto fresh = [this](uint32_t slot) -> SlotPairs& {
        SlotPairs& p = slotPairs_[slot];
        if (p.epoch != epoch_) p = SlotPairs{epoch_, kNoSlot, kNoSlot};
        return p;
    };
    for (std::size_t i = contacts_.size(); i-- > 0;) {  // backwards, so each list runs forwards
        const uint32_t index = static_cast<uint32_t>(i);
        fresh(static_cast<uint32_t>(contacts_[i] >> 32)).firstAsLower = index;
        SlotPairs& higher = fresh(static_cast<uint32_t>(contacts_[i]));
        nextAsHigher_[i] = higher.firstAsHigher;
        higher.firstAsHigher = index;
    }
}

int PhysicsWorld::AddBody(Rigidbody& body) {
    bodies_.push_back(&body);
    return static_cast<int>(bodies_.size()) - 1;
}

void PhysicsWorld::RemoveBody(int index) {
    CHAMBER_ASSERT(index >= 0 && static_cast<std::size_t>(index) < bodies_.size());
    if (index < 0 || static_cast<std::size_t>(index) >= bodies_.size()) return;
    // Swap-remove: integration makes no calls into game code, so no pass can be running.
    bodies_[index] = bodies_.back();
    bodies_[index]->bodyIndex_ = index;
    bodies_.pop_back();
}

// --- the step -----------------------------------------------------------------------

void PhysicsWorld::Step(float dt) {
    Integrate(dt);
    UpdateContacts();
}

void PhysicsWorld::Integrate(float dt) {
    for (Rigidbody* body : bodies_) {
        body->Integrate(dt, gravity_);
        if (body->isKinematic || body->sleeping_) continue;
        float low = LowestPoint(*body);
        if (low < 0.f) body->RestOnGround(-low, dt, gravity_);
    }
}

float PhysicsWorld::LowestPoint(Rigidbody& body) {
    if (body.collidersVersion_ != SceneObject::structureVersion()) {
        body.colliders_.clear();
        body.gameObject().GetComponentsInChildren<Collider>(body.colliders_, true);
        body.collidersVersion_ = SceneObject::structureVersion();
    }
    float low = std::numeric_limits<float>::infinity();
    for (Collider* c : body.colliders_)
        if (c->isActiveAndEnabled() && c->attachedRigidbody() == &body) low = std::min(low, c->bounds().min().y);
    return low == std::numeric_limits<float>::infinity() ? body.transform().position().y : low;
}

void PhysicsWorld::Sync(uint32_t id) {
    Proxy& p = proxies_[id];
    const Collider& c = *p.collider;
    p.trigger = c.isTrigger;
    p.syncedAt = Transform::changeClock();
    p.inputs = c.shapeInputs();
    p.layer = p.owner->layer();
    const Bounds b = c.WriteWorldShape(shapes_[id], *p.transform);
    const Vector3 lo = b.min(), hi = b.max();
    const int layer = ClampLayer(p.layer);
    boxes_[id] = ProxyBox{lo.x, hi.x, lo.y, hi.y, lo.z, hi.z, 1u << layer, collides_[layer]};
}

bool PhysicsWorld::CachedBounds(const Collider& collider, Bounds& out) const {
    const int id = collider.proxy_;
    if (id < 0 || static_cast<std::size_t>(id) >= proxies_.size()) return false;
    const Proxy& p = proxies_[static_cast<std::size_t>(id)];
    if (p.state != ProxyState::Live || p.collider != &collider || Stale(p)) return false;
    out = shapes_[static_cast<std::size_t>(id)].bounds();
    return true;
}

bool PhysicsWorld::Stale(const Proxy& p) const {
    return p.transform->ChangedSince(p.syncedAt) || p.layer != p.owner->layer() ||
           !(p.inputs == p.collider->shapeInputs());
}

bool PhysicsWorld::Touching(uint32_t a, uint32_t b) const {
    const Proxy& pa = proxies_[a];
    const Proxy& pb = proxies_[b];
    if (pa.owner == pb.owner) return false;
    const WorldShape& sa = shapes_[a];
    const WorldShape& sb = shapes_[b];
    // Unrotated boxes are their bounds, which the broad phase has already compared.
    const bool exact = sa.kind == ShapeKind::Box && sa.axisAligned && sb.kind == ShapeKind::Box && sb.axisAligned;
    if (!exact && !WorldShape::Overlaps(sa, sb)) return false;
    const Rigidbody* body = pa.collider->attachedRigidbody();
    return !body || body != pb.collider->attachedRigidbody();
}

void PhysicsWorld::UpdateContacts() {
    const uint32_t slots = static_cast<uint32_t>(proxies_.size());
    const bool all = matrixChanged_;
    matrixChanged_ = false;
    for (uint32_t id = 0; id < slots; ++id)
        if (proxies_[id].state == ProxyState::Live && (all || Stale(proxies_[id]))) Sync(id);

    found_.clear();
    for (uint64_t key : broadPhase_.FindPairs(boxes_))
        if (Touching(static_cast<uint32_t>(key >> 32), static_cast<uint32_t>(key))) found_.push_back(key);
    std::sort(found_.begin(), found_.end());

    Merge();
    contacts_.swap(found_);
    forgotten_.assign(contacts_.size(), 0);

    // The slots that left before this step have had their exits made: reuse them.
    for (uint32_t id : leftSinceStep_) {
        proxies_[id] = Proxy{};
        freeSlots_.push_back(id);
    }
    leftSinceStep_.clear();
    ++epoch_;
    IndexPairsBySlot();

    for (const ContactEvent& e : exits_) Dispatch(e, Phase::Exit);
    for (const ContactEvent& e : enters_) Dispatch(e, Phase::Enter);
    for (const ContactEvent& e : stays_) Dispatch(e, Phase::Stay);
}

PhysicsWorld::ContactEvent PhysicsWorld::MakeEvent(uint64_t key) const {
    const uint32_t a = static_cast<uint32_t>(key >> 32), b = static_cast<uint32_t>(key);
    const Proxy& pa = proxies_[a];
    const Proxy& pb = proxies_[b];
    return ContactEvent{a, b, pa.handle, pb.handle, pa.trigger || pb.trigger};
}

// One pass over the previous and the current sorted pair lists.
void PhysicsWorld::Merge() {
    exits_.clear();
    enters_.clear();
    stays_.clear();
    std::size_t i = 0, j = 0;
    const std::size_t n = contacts_.size(), m = found_.size();
    while (i < n || j < m) {
        if (j == m || (i < n && contacts_[i] < found_[j])) {
            if (!forgotten_[i]) exits_.push_back(MakeEvent(contacts_[i]));  // ended
            ++i;
        } else if (i == n || found_[j] < contacts_[i]) {
            enters_.push_back(MakeEvent(found_[j]));  // began
            ++j;
        } else {
            stays_.push_back(MakeEvent(found_[j]));  // goes on
            ++i;
            ++j;
        }
    }
}

// --- delivery -----------------------------------------------------------------------

bool PhysicsWorld::PairLive(const ContactEvent& e) const {
    const Proxy& pa = proxies_[e.a];
    const Proxy& pb = proxies_[e.b];
    return pa.state == ProxyState::Live && pb.state == ProxyState::Live && pa.handle == e.colliderA &&
           pb.handle == e.colliderB;
}

void PhysicsWorld::Forget(const ContactEvent& e) {
    const uint64_t key = (uint64_t{e.a} << 32) | e.b;
    auto it = std::lower_bound(contacts_.begin(), contacts_.end(), key);
    if (it != contacts_.end() && *it == key) forgotten_[it - contacts_.begin()] = 1;
}

void PhysicsWorld::Dispatch(const ContactEvent& e, Phase phase) {
    int calls = DeliverSide(e, phase, true);
    calls += DeliverSide(e, phase, false);
    if (phase == Phase::Enter && calls == 0 && !PairLive(e)) Forget(e);
}

// While both slots of an Enter or Stay are live, both colliders and their objects are
// alive: a collider leaves its slot before it can be freed. An Exit's colliders may
// already be gone, so they are looked up by handle.
Collider* PhysicsWorld::SideCollider(const ContactEvent& e, Phase phase, bool sideA) const {
    if (phase != Phase::Exit) return PairLive(e) ? proxies_[sideA ? e.a : e.b].collider : nullptr;
    return ResolveCollider(sideA ? e.colliderA : e.colliderB);
}

int PhysicsWorld::DeliverSide(const ContactEvent& e, Phase phase, bool sideA) {
    Collider* self = SideCollider(e, phase, sideA);
    Collider* other = SideCollider(e, phase, !sideA);
    if (!self || !other) return 0;  // a destroyed collider has nothing left to pass or receive

    SceneObject& object = self->gameObject();
    Rigidbody* body = self->attachedRigidbody();
    SceneObject* bodyObject = body && &body->gameObject() != &object ? &body->gameObject() : nullptr;
    // Most pairs that stay reach nobody who listens (static gates, bricks, hexagons).
    if (phase == Phase::Stay && !HearsStay(object, StayBit(e.trigger)) &&
        !(bodyObject && HearsStay(*bodyObject, StayBit(e.trigger))))
        return 0;
    const Ref<SceneObject> bodyRef(bodyObject);

    Collision* collision = nullptr;
    std::optional<Collision> record;
    if (!e.trigger) {
        Rigidbody* otherBody = other->attachedRigidbody();
        const Vector3 relative =
            (body ? body->velocity : Vector3::zero()) - (otherBody ? otherBody->velocity : Vector3::zero());
        // A point between the two shapes as of this step's poses.
        const WorldShape& mine = shapes_[sideA ? e.a : e.b];
        const WorldShape& theirs = shapes_[sideA ? e.b : e.a];
        const Vector3 onMine = mine.ClosestPoint(theirs.center);
        const Vector3 point = (onMine + theirs.ClosestPoint(onMine)) * 0.5f;
        collision = &record.emplace(*other, otherBody, relative, point);
    }
    const Handle otherHandle = sideA ? e.colliderB : e.colliderA;
    uint32_t seen = removals_;  // the pair was live when this was taken
    int calls = DeliverToObject(object, phase != Phase::Exit, e, phase, otherHandle, other, collision, seen);
    if (bodyObject && bodyRef.Get())
        calls += DeliverToObject(*bodyObject, false, e, phase, otherHandle, other, collision, seen);
    return calls;
}

int PhysicsWorld::DeliverToObject(SceneObject& object, bool heldByPair, const ContactEvent& e, Phase phase,
                                  Handle otherHandle, Collider* other, Collision* collision, uint32_t& seen) {
    // A callback may add components, disable them, or take colliders out of the world.
    // Components are walked by index; an object that the live pair does not vouch for,
    // and the other collider of an Exit, are looked up again before every call, and an
    // Enter or Stay stops once either collider has left.
    const Ref<SceneObject> guard(heldByPair ? nullptr : &object);
    int calls = 0;
    for (std::size_t i = 1;; ++i) {  // 0 is the Transform
        if (removals_ != seen) {
            if (phase != Phase::Exit && !PairLive(e)) break;  // and stays unseen for the next object
            seen = removals_;
        }
        if (!heldByPair && !guard.Get()) break;
        if (phase == Phase::Exit && !(other = ResolveCollider(otherHandle))) break;
        const auto& components = object.components();
        if (i >= components.size()) break;
        Component& c = *components[i];
        if (!c.isActiveAndEnabled()) continue;
        if (phase == Phase::Stay && (c.lifecycle().staysUnheard & StayBit(e.trigger))) continue;
        ++calls;
        if (collision) {
            switch (phase) {
                case Phase::Enter: c.OnCollisionEnter(*collision); break;
                case Phase::Stay: c.OnCollisionStay(*collision); break;
                case Phase::Exit: c.OnCollisionExit(*collision); break;
            }
        } else {
            switch (phase) {
                case Phase::Enter: c.OnTriggerEnter(*other); break;
                case Phase::Stay: c.OnTriggerStay(*other); break;
                case Phase::Exit: c.OnTriggerExit(*other); break;
            }
        }
    }
    return calls;
}

// --- queries ------------------------------------------------------------------------

template <class Out>
int PhysicsWorld::Query(const WorldShape& shape, int layerMask, Out&& out) {
    const Bounds qb = shape.bounds();
    int count = 0;
    const uint32_t mask = static_cast<uint32_t>(layerMask);
    for (Proxy& p : proxies_) {
        if (p.state != ProxyState::Live) continue;
        if (!(mask & (1u << ClampLayer(p.owner->layer())))) continue;
        const WorldShape s = p.collider->worldShape();
        if (!qb.Intersects(s.bounds()) || !WorldShape::Overlaps(shape, s)) continue;
        ++count;
        if (!out(p.collider)) break;  // the caller's buffer is full
    }
    return count;
}

int PhysicsWorld::OverlapSphere(Vector3 center, float radius, std::vector<Collider*>& results, int layerMask) {
    results.clear();
    return Query(WorldShape::Sphere(center, radius), layerMask, [&](Collider* c) {
        results.push_back(c);
        return true;
    });
}

int PhysicsWorld::OverlapSphereNonAlloc(Vector3 center, float radius, std::span<Collider*> results, int layerMask) {
    std::size_t n = 0;
    if (results.empty()) return 0;
    return Query(WorldShape::Sphere(center, radius), layerMask, [&](Collider* c) {
        results[n++] = c;
        return n < results.size();
    });
}

int PhysicsWorld::OverlapBox(Vector3 center, Vector3 halfExtents, Quaternion orientation,
                             std::vector<Collider*>& results, int layerMask) {
    results.clear();
    return Query(WorldShape::Box(center, halfExtents, orientation), layerMask, [&](Collider* c) {
        results.push_back(c);
        return true;
    });
}

int PhysicsWorld::OverlapBoxNonAlloc(Vector3 center, Vector3 halfExtents, Quaternion orientation,
                                     std::span<Collider*> results, int layerMask) {
    std::size_t n = 0;
    if (results.empty()) return 0;
    return Query(WorldShape::Box(center, halfExtents, orientation), layerMask, [&](Collider* c) {
        results[n++] = c;
        return n < results.size();
    });
}

}  // namespace engine
