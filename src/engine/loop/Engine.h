#pragma once
// Engine: one running game. Owns the scenes, the clock, the component lifecycle and the
// per-engine services (physics, input, tweens, streams ...), and runs the frame.
// The most recently constructed live engine is the current one; the static facades
// (Time, Instantiate, Destroy, FindObjectOfType) act on it.
#include <functional>
#include <memory>
#include <typeindex>
#include <vector>

#include "engine/loop/ApplicationEvents.h"
#include "engine/loop/Lifecycle.h"
#include "engine/loop/RoutineScheduler.h"
#include "engine/loop/Time.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Random.h"
#include "engine/math/Vector3.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/WalkList.h"

namespace engine {

class ObjectTemplate;

// The calls services hook into the frame, one service each, in the order Tick runs
// them (the number is the step of the frame). Where two share a step, this order is
// theirs, never the order in which their services were made.
enum class FramePhase : int {
    Input,           // 2: fingers and keys for this frame
    FixedStreams,    // 3: per-physics-step streams, after FixedUpdate
    Physics,         // 3: integrate bodies, then contacts
    AfterUpdate,     // 4: per-frame streams, due timers and delayed calls, after Update
    NetworkReplies,  // 4: finished requests handed back, after this frame's timers
    Tweens,          // 5
    EndOfFrame,      // 6: end-of-frame streams, after LateUpdate
    Count
};

class Engine {
public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& Current();
    static Engine* TryCurrent();

    // Runs one frame of dt seconds (unscaled).
    void Tick(float dt);

    TimeState& time() { return time_; }
    const TimeState& time() const { return time_; }
    SceneManager& scenes() { return scenes_; }
    Lifecycle& lifecycle() { return lifecycle_; }
    RoutineScheduler& routines() { return routines_; }
    // What engine::Random draws from while this engine is current; starts from
    // Random::kDefaultSeed.
    Rng& random() { return random_; }

    // The frame rate the window paces itself to; -1 means as fast as it can.
    int targetFrameRate() const { return targetFrameRate_; }
    void SetTargetFrameRate(int fps) { targetFrameRate_ = fps; }

    // The platform reports the application going to the background, coming back and
    // quitting here, between frames; the listeners run with this engine current.
    ApplicationEvents& applicationEvents() { return applicationEvents_; }
    void NotifyPause();
    void NotifyResume();
    void NotifyQuit();

    // Per-engine services, made on first use and destroyed with the engine in reverse
    // order of creation (after every scene has been unloaded).
    template <class T>
    T& Service() {
        if (T* found = FindService<T>()) return *found;
        auto owned = std::make_unique<ServiceBox<T>>(*this);
        T& ref = owned->value;
        services_.push_back(std::move(owned));
        return ref;
    }
    template <class T>
    T* FindService() const {
        for (const auto& s : services_)
            if (s->type() == typeid(T)) return &static_cast<ServiceBox<T>*>(s.get())->value;
        return nullptr;
    }

    // Registers the call of a service at its place in the frame. Set up once (when the
    // service is made), not per frame. Calls sharing a place (tests, tools) run in the
    // order they were added; one added while its place runs waits for the next frame.
    int AddPhaseHook(FramePhase phase, std::function<void()> hook);
    void RemovePhaseHook(int id);

    // Objects.
    SceneObject* Instantiate(const ObjectTemplate& tmpl, Transform* parent = nullptr);
    SceneObject* Instantiate(const ObjectTemplate& tmpl, Vector3 position, Quaternion rotation,
                             Transform* parent = nullptr);
    void Destroy(SceneObject& object);
    void Destroy(Component& component);
    // A new empty object in the active scene.
    SceneObject& CreateObject(std::string name, Transform* parent = nullptr);

    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        T* found = nullptr;
        ForEachObject([&](SceneObject& o) {
            if (found || (!includeInactive && !o.activeInHierarchy())) return;
            found = o.GetComponent<T>();
        });
        return found;
    }
    template <class T>
    void FindObjectsOfType(std::vector<T*>& out, bool includeInactive = false) const {
        ForEachObject([&](SceneObject& o) {
            if (includeInactive || o.activeInHierarchy()) o.GetComponents<T>(out);
        });
    }
    // Every object of every loaded scene, in load order then hierarchy order.
    void ForEachObject(const std::function<void(SceneObject&)>& visit) const;

private:
    struct ServiceBase {
        virtual ~ServiceBase() = default;
        virtual const std::type_info& type() const = 0;
    };
    template <class T>
    struct ServiceBox final : ServiceBase {
        explicit ServiceBox(Engine& e) : value(e) {}
        const std::type_info& type() const override { return typeid(T); }
        T value;
    };
    // Boxed: a hook may make a service whose constructor adds hooks while it runs.
    struct PhaseHook {
        int id;
        std::function<void()> hook;
    };

    // Both Instantiate forms; the pose is optional (both or neither).
    SceneObject* Build(const ObjectTemplate& tmpl, Transform* parent, const Vector3* position,
                       const Quaternion* rotation);
    void RunPhase(FramePhase phase);
    void Notify(void (ApplicationEvents::*report)());
    void FixedSteps();

    TimeState time_;
    int targetFrameRate_ = -1;
    float fixedAccumulator_ = 0.f;
    SceneManager scenes_;
    Lifecycle lifecycle_;
    RoutineScheduler routines_;
    Rng random_{Random::kDefaultSeed};
    WalkList<std::unique_ptr<PhaseHook>> hooks_[static_cast<int>(FramePhase::Count)];
    int nextHookId_ = 1;
    // Before the services: they listen to it and unsubscribe when they are destroyed.
    ApplicationEvents applicationEvents_;
    std::vector<std::unique_ptr<ServiceBase>> services_;
};

// Facades on the current engine.
SceneObject* Instantiate(const ObjectTemplate& tmpl, Transform* parent = nullptr);
SceneObject* Instantiate(const ObjectTemplate& tmpl, Vector3 position, Quaternion rotation,
                         Transform* parent = nullptr);
void Destroy(SceneObject& object);
void Destroy(Component& component);
template <class T>
T* FindObjectOfType(bool includeInactive = false) {
    return Engine::Current().FindObjectOfType<T>(includeInactive);
}

}  // namespace engine
