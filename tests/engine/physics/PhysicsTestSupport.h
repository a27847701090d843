#pragma once
// Shared by the physics suites: a scene with a helper to place collider objects, and a
// component that writes every contact callback it gets into a journal.
#include <functional>
#include <string>
#include <vector>

#include "engine/loop/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/Scene.h"

namespace engine::physics_test {

using Journal = std::vector<std::string>;

// "<own object>.<Callback>(<other object>)" per call; onEnter etc. run after the note.
class ContactRecorder : public Component {
public:
    explicit ContactRecorder(Journal* journal) : journal_(journal) {}

    void OnTriggerEnter(Collider& o) override { Note("TriggerEnter", o, onEnter); }
    void OnTriggerStay(Collider& o) override { Note("TriggerStay", o, onStay); }
    void OnTriggerExit(Collider& o) override { Note("TriggerExit", o, onExit); }
    void OnCollisionEnter(Collision& c) override { Note("CollisionEnter", c.collider(), onEnter); }
    void OnCollisionStay(Collision& c) override { Note("CollisionStay", c.collider(), onStay); }
    void OnCollisionExit(Collision& c) override { Note("CollisionExit", c.collider(), onExit); }

    std::function<void(Collider&)> onEnter, onStay, onExit;

private:
    void Note(const char* what, Collider& other, const std::function<void(Collider&)>& then) {
        journal_->push_back(gameObject().name() + "." + what + "(" + other.gameObject().name() + ")");
        if (then) then(other);
    }
    Journal* journal_;
};

class PhysicsScene {
public:
    PhysicsScene() : scene(engine.scenes().CreateScene("Physics")) {}

    template <class C>
    C& Place(const std::string& name, Vector3 position, bool trigger = false, bool record = true) {
        SceneObject& o = scene.CreateObject(name);
        o.transform().SetPosition(position);
        if (record) o.AddComponent<ContactRecorder>(&journal);
        C& c = o.AddComponent<C>();
        c.isTrigger = trigger;
        return c;
    }
    // One frame of exactly one fixed step.
    void Step() { engine.Tick(engine.time().fixedDeltaTime); }
    Journal Take() { return std::exchange(journal, {}); }
    PhysicsWorld& world() { return engine.Service<PhysicsWorld>(); }

    Journal journal;  // declared before the engine: teardown may still write to it
    Engine engine;
    Scene& scene;
};

}  // namespace engine::physics_test
