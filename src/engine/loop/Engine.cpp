#include "engine/loop/Engine.h"

#include <algorithm>
#include <utility>

#include "engine/log/Assert.h"
#include "engine/log/Log.h"
#include "engine/scene/Component.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/scene/Scene.h"

namespace engine {
namespace {

// Live engines, oldest first; the last one is current (a Tick makes its engine current
// for the frame).
std::vector<Engine*>& LiveEngines() {
    static std::vector<Engine*> engines;
    return engines;
}

Engine* g_current = nullptr;

}  // namespace

Engine::Engine() : scenes_(*this), lifecycle_(*this), routines_(*this) {
    LiveEngines().push_back(this);
    g_current = this;
    Random::SetSource([]() -> Rng* { return g_current ? &g_current->random_ : nullptr; });
}

Engine::~Engine() {
    Engine* outer = g_current;
    g_current = this;  // teardown callbacks act on this engine
    scenes_.UnloadAll();
    lifecycle_.DestroyPending();
    while (!services_.empty()) services_.pop_back();

    auto& live = LiveEngines();
    live.erase(std::remove(live.begin(), live.end(), this), live.end());
    g_current = outer != this ? outer : (live.empty() ? nullptr : live.back());
}

Engine& Engine::Current() {
    CHAMBER_ASSERT(g_current && "no engine is running");
    return *g_current;
}

Engine* Engine::TryCurrent() { return g_current; }

// One frame. The order matters and is the only place it is written:
// loads finish before anything runs so a new scene joins this frame; input before
// physics and Update so they see this frame's fingers; fixed steps before Update as
// game code reads the contacts they produced; tweens after Update so a tween started
// there moves this frame; deferred destruction last, so nothing dies under a caller.
void Engine::Tick(float dt) {
    Engine* outer = g_current;
    g_current = this;

    time_.BeginFrame(dt);

    // Components leaving the enabled list during the frame leave holes, cleaned once
    // when the frame is over.
    const auto hold = lifecycle_.HoldEnabledList();
    if (scenes_.HasPending()) scenes_.ProcessPending();  // 1
    RunPhase(FramePhase::Input);                         // 2
    FixedSteps();                                        // 3
    lifecycle_.RunStarts();                              // 4
    lifecycle_.RunUpdate();
    RunPhase(FramePhase::AfterUpdate);
    RunPhase(FramePhase::NetworkReplies);
    routines_.ResumeAfterUpdate();
    RunPhase(FramePhase::Tweens);                        // 5
    lifecycle_.RunLateUpdate();                          // 6
    RunPhase(FramePhase::EndOfFrame);
    routines_.ResumeEndOfFrame();
    lifecycle_.DestroyPending();                         // 7

    g_current = outer;
}

void Engine::NotifyPause() { Notify(&ApplicationEvents::Pause); }
void Engine::NotifyResume() { Notify(&ApplicationEvents::Resume); }
void Engine::NotifyQuit() { Notify(&ApplicationEvents::Quit); }

void Engine::Notify(void (ApplicationEvents::*report)()) {
    Engine* outer = std::exchange(g_current, this);
    (applicationEvents_.*report)();
    g_current = outer;
}

void Engine::FixedSteps() {
    // A long frame (a stall, a breakpoint) catches up at most maximumDeltaTime of
    // physics instead of spiralling.
    fixedAccumulator_ += std::min(time_.deltaTime, time_.maximumDeltaTime);
    const float step = time_.fixedDeltaTime;
    if (step <= 0.f) return;
    // The small slack keeps float rounding from dropping a step (1/60 frames add up to
    // 0.0199999 where 0.02 was meant).
    while (fixedAccumulator_ + 1e-6f >= step) {
        fixedAccumulator_ -= step;
        time_.fixedTime += step;
        time_.inFixedStep = true;
        lifecycle_.RunFixedUpdate();
        RunPhase(FramePhase::FixedStreams);
        RunPhase(FramePhase::Physics);
        routines_.ResumeAfterFixedStep();
        time_.inFixedStep = false;
    }
    if (fixedAccumulator_ < 0.f) fixedAccumulator_ = 0.f;
}

void Engine::RunPhase(FramePhase phase) {
    hooks_[static_cast<int>(phase)].Walk([](const std::unique_ptr<PhaseHook>& h) {
        PhaseHook* hook = h.get();
        hook->hook();
    });
}

int Engine::AddPhaseHook(FramePhase phase, std::function<void()> hook) {
    if (phase < FramePhase::Input || phase >= FramePhase::Count || !hook) return 0;
    hooks_[static_cast<int>(phase)].Add(std::make_unique<PhaseHook>(PhaseHook{nextHookId_, std::move(hook)}));
    return nextHookId_++;
}

void Engine::RemovePhaseHook(int id) {
    for (auto& list : hooks_) list.RemoveIf([id](const std::unique_ptr<PhaseHook>& h) { return h->id == id; });
}

SceneObject* Engine::Instantiate(const ObjectTemplate& tmpl, Transform* parent) {
    return Build(tmpl, parent, nullptr, nullptr);
}

SceneObject* Engine::Instantiate(const ObjectTemplate& tmpl, Vector3 position, Quaternion rotation,
                                 Transform* parent) {
    return Build(tmpl, parent, &position, &rotation);
}

SceneObject* Engine::Build(const ObjectTemplate& tmpl, Transform* parent, const Vector3* position,
                           const Quaternion* rotation) {
    Scene* scene = parent ? &parent->gameObject().scene() : scenes_.GetActiveScene();
    if (!scene) {
        Log::Error("Cannot instantiate '" + tmpl.name() + "': no scene is loaded.");
        return nullptr;
    }
    const bool nested = scene->building();  // a scene builder placing a template
    scene->SetBuilding(true);
    SceneObject* root = tmpl.Build(*scene, parent);
    // The pose is set before anything wakes, so Awake already sees it.
    if (root && position) root->transform().SetPositionAndRotation(*position, *rotation);
    scene->SetBuilding(nested);
    if (root && !nested) lifecycle_.FinishConstruction(*root);
    return root;
}

void Engine::Destroy(SceneObject& object) { lifecycle_.RequestDestroy(object); }

void Engine::Destroy(Component& component) { lifecycle_.RequestDestroy(component); }

SceneObject& Engine::CreateObject(std::string name, Transform* parent) {
    Scene* scene = parent ? &parent->gameObject().scene() : scenes_.GetActiveScene();
    if (!scene) scene = &scenes_.CreateScene("Untitled");
    SceneObject& object = scene->CreateObject(std::move(name), parent);
    if (!object.constructing()) lifecycle_.RefreshActive(object);
    return object;
}

void Engine::ForEachObject(const std::function<void(SceneObject&)>& visit) const {
    struct Walk {
        static void Tree(SceneObject& o, const std::function<void(SceneObject&)>& visit) {
            visit(o);
            for (Transform* c : o.transform().children()) Tree(c->gameObject(), visit);
        }
    };
    for (int i = 0; i < scenes_.sceneCount(); ++i)
        for (SceneObject* root : scenes_.GetSceneAt(i)->rootObjects()) Walk::Tree(*root, visit);
}

SceneObject* Instantiate(const ObjectTemplate& tmpl, Transform* parent) {
    return Engine::Current().Instantiate(tmpl, parent);
}
SceneObject* Instantiate(const ObjectTemplate& tmpl, Vector3 position, Quaternion rotation, Transform* parent) {
    return Engine::Current().Instantiate(tmpl, position, rotation, parent);
}
void Destroy(SceneObject& object) { Engine::Current().Destroy(object); }
void Destroy(Component& component) { Engine::Current().Destroy(component); }

}  // namespace engine
