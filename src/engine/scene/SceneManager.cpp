/*
 * Turns requests to load and unload into changes of the set of loaded scenes. A request is queued
 * with an operation and the frame it becomes due; ProcessPending takes out the due ones, runs
 * DoLoad or DoUnload for each and completes its operation. A load runs the builder first, then in
 * single mode tears down the open scenes, then finishes the new objects and tells the listeners.
 * Callbacks can call back into the manager, so the lists they might change are copied or moved out
 * before they are walked.
 */
#include "engine/scene/SceneManager.h"

#include <algorithm>

#include "engine/log/Log.h"
#include "engine/loop/Engine.h"

namespace engine {

void AsyncOperation::OnCompleted(std::function<void(AsyncOperation&)> callback) {
    if (isDone_) {
        callback(*this);
        return;
    }
    callbacks_.push_back(std::move(callback));
}

// Both results are set before the callbacks run, so a callback that registers another gets it
// called at once instead of adding to a list that has been dealt with.
void AsyncOperation::Complete(bool succeeded) {
    isDone_ = true;
    succeeded_ = succeeded;
    auto callbacks = std::move(callbacks_);
    callbacks_.clear();
    for (auto& cb : callbacks) cb(*this);
}

SceneManager::SceneManager(Engine& engine) : engine_(engine) {}

SceneManager::~SceneManager() = default;

void SceneManager::AddToBuild(std::string name, SceneBuilder builder) {
    build_.push_back(BuildEntry{std::move(name), std::move(builder)});
}

void SceneManager::ClearBuild() { build_.clear(); }

// If two entries share a name, the first one added wins.
int SceneManager::BuildIndexOf(std::string_view name) const {
    for (std::size_t i = 0; i < build_.size(); ++i)
        if (build_[i].name == name) return static_cast<int>(i);
    return -1;
}

// An index outside the build gives the empty string, which is static so that the returned
// reference outlives the call.
const std::string& SceneManager::NameAtBuildIndex(int index) const {
    static const std::string empty;
    return index >= 0 && index < static_cast<int>(build_.size()) ? build_[index].name : empty;
}

Scene* SceneManager::GetSceneAt(int index) const {
    return index >= 0 && index < static_cast<int>(loaded_.size()) ? loaded_[index].get() : nullptr;
}

Scene* SceneManager::GetSceneByName(std::string_view name) const {
    for (const auto& s : loaded_)
        if (s->name() == name) return s.get();
    return nullptr;
}

Scene* SceneManager::GetSceneByBuildIndex(int buildIndex) const {
    for (const auto& s : loaded_)
        if (s->buildIndex() == buildIndex) return s.get();
    return nullptr;
}

// Without a scene set as active, the one loaded longest stands in. During a single-mode load this
// can be a scene that is not in loaded_ yet.
Scene* SceneManager::GetActiveScene() const {
    if (active_) return active_;
    return loaded_.empty() ? nullptr : loaded_.front().get();
}

std::shared_ptr<AsyncOperation> SceneManager::LoadScene(std::string_view name, LoadSceneMode mode) {
    return LoadSceneAsync(name, mode);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadScene(int buildIndex, LoadSceneMode mode) {
    return LoadSceneAsync(buildIndex, mode);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name, LoadSceneMode mode) {
    int index = BuildIndexOf(name);
    if (index < 0) {
        Log::Error("Scene '" + std::string(name) + "' couldn't be loaded because it is not in the build list.");
        return nullptr;
    }
    return LoadSceneAsync(index, mode);
}

// A bad index is refused at once with null rather than with a failed operation, so callers must
// test the result before using it.
std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex, LoadSceneMode mode) {
    if (buildIndex < 0 || buildIndex >= sceneCountInBuildSettings()) {
        Log::Error("Scene with build index " + std::to_string(buildIndex) + " couldn't be loaded: the build has " +
                   std::to_string(sceneCountInBuildSettings()) + " scenes.");
        return nullptr;
    }
    return Enqueue(Request::Kind::Load, buildIndex, mode, nullptr);
}

// The unload goes by the scene itself, not by its index, so it also works for scenes made in code,
// which all share index -1.
std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(Scene& scene) {
    return Enqueue(Request::Kind::Unload, scene.buildIndex(), LoadSceneMode::Additive, &scene);
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(int buildIndex) {
    Scene* scene = GetSceneByBuildIndex(buildIndex);
    if (!scene) return nullptr;
    return UnloadSceneAsync(*scene);
}

std::shared_ptr<AsyncOperation> SceneManager::Enqueue(Request::Kind kind, int buildIndex, LoadSceneMode mode,
                                                      Scene* scene) {
    // The queue and the caller share the operation, so a caller may drop its copy and the request
    // still runs.
    auto op = std::make_shared<AsyncOperation>();
    // Never within this frame: the earliest is the start of the next one.
    pending_.push_back(Request{kind, buildIndex, mode, Ref<Scene>(scene), engine_.time().frameCount + 1, op});
    return op;
}

void SceneManager::ProcessPending() {
    const long frame = engine_.time().frameCount;
    // Requests made by completion callbacks wait for a later frame, as they were made now.
    std::vector<Request> due;
    // Due requests leave the queue, in the order they were made, before any of them runs;
    // callbacks can then enqueue without disturbing this loop. A request made in frame 10 is due
    // from frame 11 on.
    for (auto it = pending_.begin(); it != pending_.end();) {
        if (it->readyFrame <= frame) {
            due.push_back(std::move(*it));
            it = pending_.erase(it);
        } else {
            ++it;
        }
    }
    for (Request& r : due) {
        if (r.kind == Request::Kind::Load) {
            Scene* scene = DoLoad(r.buildIndex, r.mode);
            r.operation->Complete(scene != nullptr);
        } else {
            // The scene may have gone since the request, for example through a single-mode load
            // earlier in this batch. The Ref then reads empty and the unload still counts as
            // succeeded, since the scene is no longer there.
            if (Scene* scene = r.scene.Get()) DoUnload(*scene);
            r.operation->Complete(true);
        }
    }
}

Scene* SceneManager::LoadImmediately(std::string_view name, LoadSceneMode mode) {
    int index = BuildIndexOf(name);
    if (index < 0) {
        Log::Error("Scene '" + std::string(name) + "' couldn't be loaded because it is not in the build list.");
        return nullptr;
    }
    return DoLoad(index, mode);
}

// No builder runs and the loaded listeners are not told. The active scene stays as it was, and the
// index -1 matches no build entry.
Scene& SceneManager::CreateScene(std::string name) {
    loaded_.push_back(std::make_unique<Scene>(engine_, std::move(name), -1));
    Scene& scene = *loaded_.back();
    scene.SetLoaded(true);
    return scene;
}

// The index must be valid, as the callers check it. Returns null only when the builder fails.
Scene* SceneManager::DoLoad(int buildIndex, LoadSceneMode mode) {
    // Built before the open scenes go: a scene that fails to build leaves what was
    // running untouched, and its half-built objects go without a single callback.
    auto owned = std::make_unique<Scene>(engine_, build_[buildIndex].name, buildIndex);
    Scene& scene = *owned;
    scene.SetBuilding(true);
    if (!build_[buildIndex].builder(scene)) return nullptr;
    if (mode == LoadSceneMode::Single) {
        // An object made while the open scenes go (an OnDisable spawning an effect)
        // belongs to the scene that is coming: it is created into it, still building,
        // and wakes with that scene's own objects once the old ones are gone.
        active_ = &scene;
        // The new scene is not in loaded_ yet, so it survives this. UnloadAll also clears active_,
        // which is why it is set again below.
        UnloadAll();
    }
    scene.SetBuilding(false);
    scene.SetLoaded(true);
    // Listed before its objects are finished, so that code run by them can already find the scene
    // by name or index.
    loaded_.push_back(std::move(owned));
    if (mode == LoadSceneMode::Single || !active_) active_ = &scene;

    // Walks a copy, since finishing one root may add, remove or reorder roots.
    std::vector<SceneObject*> roots = scene.rootObjects();
    for (SceneObject* root : roots) {
        Ref<SceneObject> alive(root);
        if (alive) engine_.lifecycle().FinishConstruction(*root);
    }

    // A listener added during this walk waits for the next load, and one removed by an earlier
    // listener is skipped.
    auto listeners = loadedListeners_;
    for (auto& l : listeners) {
        bool stillThere = std::any_of(loadedListeners_.begin(), loadedListeners_.end(),
                                      [&](const auto& x) { return x.id == l.id; });
        if (stillThere) l.callback(scene, mode);
    }
    return &scene;
}

// The order matters: the objects are torn down first, the listeners then see a scene that still
// exists but is no longer loaded, and only the erase at the end frees it.
void SceneManager::DoUnload(Scene& scene) {
    engine_.lifecycle().Teardown({&scene});
    scene.SetLoaded(false);
    // Read after the first teardown, so a later difference means something was made or moved
    // since, and a second teardown is needed.
    const std::uint64_t arrivals = SceneObject::arrivalVersion();
    auto listeners = unloadedListeners_;
    for (auto& l : listeners) l.callback(scene);
    // What the listeners made there goes too.
    if (SceneObject::arrivalVersion() != arrivals) engine_.lifecycle().Teardown({&scene});
    // Looked up only now, because a listener may have created a scene, and growing loaded_ would
    // invalidate an earlier iterator.
    auto it = std::find_if(loaded_.begin(), loaded_.end(), [&](const auto& s) { return s.get() == &scene; });
    if (active_ == &scene) active_ = nullptr;
    if (it != loaded_.end()) loaded_.erase(it);
}

// Tears down all scenes in one call before any listener hears of it, and frees none until the end,
// so a listener told about the first scene can still reach the others.
void SceneManager::UnloadAll() {
    // Plain pointers stay good if loaded_ grows meanwhile, as the scenes themselves do not move.
    std::vector<Scene*> scenes;
    for (const auto& s : loaded_) scenes.push_back(s.get());
    engine_.lifecycle().Teardown(scenes);
    const std::uint64_t arrivals = SceneObject::arrivalVersion();
    for (Scene* s : scenes) {
        s->SetLoaded(false);
        auto listeners = unloadedListeners_;
        for (auto& l : listeners) l.callback(*s);
    }
    // What the listeners made goes too, and so does a scene made meanwhile.
    if (SceneObject::arrivalVersion() != arrivals) {
        // Collected afresh from loaded_ to take in scenes the listeners created.
        scenes.clear();
        for (const auto& s : loaded_) scenes.push_back(s.get());
        engine_.lifecycle().Teardown(scenes);
    }
    loaded_.clear();
    active_ = nullptr;
}

// Both kinds of listener draw ids from one counter, so an id given to the wrong remove call
// matches nothing.
int SceneManager::AddSceneLoadedListener(std::function<void(Scene&, LoadSceneMode)> listener) {
    loadedListeners_.push_back({nextListenerId_, std::move(listener)});
    return nextListenerId_++;
}

void SceneManager::RemoveSceneLoadedListener(int id) {
    std::erase_if(loadedListeners_, [id](const auto& l) { return l.id == id; });
}

int SceneManager::AddSceneUnloadedListener(std::function<void(Scene&)> listener) {
    unloadedListeners_.push_back({nextListenerId_, std::move(listener)});
    return nextListenerId_++;
}

void SceneManager::RemoveSceneUnloadedListener(int id) {
    std::erase_if(unloadedListeners_, [id](const auto& l) { return l.id == id; });
}

}  // namespace engine
