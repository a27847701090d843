#pragma once
// SceneManager: the build list (scenes known by name and position) and the loaded
// scenes. Loads requested during a frame happen at the start of a later frame: single
// mode unloads every open scene first (OnDisable for all, then OnDestroy for all), then
// builds the new one. Asynchronous loads never complete inside the call that starts them.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Ref.h"
#include "engine/scene/Scene.h"

namespace engine {

class Engine;

enum class LoadSceneMode { Single, Additive };

// Fills a fresh scene with its objects. Returns false (after reporting why) when the
// scene cannot be built; the half-built scene is then dropped whole.
using SceneBuilder = std::function<bool(Scene&)>;

// The progress of one load or unload; completes in a later frame.
class AsyncOperation {
public:
    bool isDone() const { return isDone_; }
    float progress() const { return isDone_ ? 1.f : 0.f; }
    // Runs when the operation completes (at once if it already has).
    void OnCompleted(std::function<void(AsyncOperation&)> callback);
    bool succeeded() const { return succeeded_; }

private:
    friend class SceneManager;
    void Complete(bool succeeded);
    bool isDone_ = false;
    bool succeeded_ = false;
    std::vector<std::function<void(AsyncOperation&)>> callbacks_;
};

class SceneManager {
public:
    explicit SceneManager(Engine& engine);
    ~SceneManager();

    // Build list.
    void AddToBuild(std::string name, SceneBuilder builder);
    void ClearBuild();
    int sceneCountInBuildSettings() const { return static_cast<int>(build_.size()); }
    int BuildIndexOf(std::string_view name) const;  // -1 when not in the build
    const std::string& NameAtBuildIndex(int index) const;

    // Loaded scenes, in load order.
    int sceneCount() const { return static_cast<int>(loaded_.size()); }
    Scene* GetSceneAt(int index) const;
    Scene* GetSceneByName(std::string_view name) const;
    Scene* GetSceneByBuildIndex(int buildIndex) const;
    Scene* GetActiveScene() const;
    void SetActiveScene(Scene& scene) { active_ = &scene; }

    // Requests; all complete at the start of the next frame at the earliest.
    std::shared_ptr<AsyncOperation> LoadScene(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
    std::shared_ptr<AsyncOperation> LoadScene(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
    std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
    std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
    std::shared_ptr<AsyncOperation> UnloadSceneAsync(Scene& scene);
    std::shared_ptr<AsyncOperation> UnloadSceneAsync(int buildIndex);

    // Loads a scene right now, outside the frame (start-up, tests).
    [[nodiscard]] Scene* LoadImmediately(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
    // A scene made in code, outside the build list; empty and ready.
    Scene& CreateScene(std::string name);

    // Listeners of finished loads and unloads. Returns an id to remove it with.
    int AddSceneLoadedListener(std::function<void(Scene&, LoadSceneMode)> listener);
    void RemoveSceneLoadedListener(int id);
    int AddSceneUnloadedListener(std::function<void(Scene&)> listener);
    void RemoveSceneUnloadedListener(int id);

    // Internal: step 1 of the frame.
    void ProcessPending();
    bool HasPending() const { return !pending_.empty(); }
    void UnloadAll();

private:
    struct Request {
        enum class Kind { Load, Unload } kind;
        int buildIndex;
        LoadSceneMode mode;
        Ref<Scene> scene;  // unload target
        long readyFrame;
        std::shared_ptr<AsyncOperation> operation;
    };
    struct BuildEntry {
        std::string name;
        SceneBuilder builder;
    };
    template <class F>
    struct Listener {
        int id;
        F callback;
    };

    std::shared_ptr<AsyncOperation> Enqueue(Request::Kind kind, int buildIndex, LoadSceneMode mode, Scene* scene);
    Scene* DoLoad(int buildIndex, LoadSceneMode mode);
    void DoUnload(Scene& scene);
    void DestroyScenes(const std::vector<Scene*>& scenes);

    Engine& engine_;
    std::vector<BuildEntry> build_;
    std::vector<std::unique_ptr<Scene>> loaded_;
    Scene* active_ = nullptr;
    std::vector<Request> pending_;
    std::vector<Listener<std::function<void(Scene&, LoadSceneMode)>>> loadedListeners_;
    std::vector<Listener<std::function<void(Scene&)>>> unloadedListeners_;
    int nextListenerId_ = 1;
};

}  // namespace engine
