#pragma once
// Shared by the framework tests: a throwaway content folder with Resources that know the
// framework's types, components added with their fields set before they are enabled,
// and a call log that records who was called, with what, in which frame.
#include <optional>
#include <string>
#include <vector>

#include "data/Resources.h"
#include "data/SceneLoader.h"
#include "engine/loop/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "game/framework/raisers/RegisterFrameworkTypes.h"
#include "support/TempFolder.h"

namespace fwtest {

// One call log per test; Probe entries write into it.
struct CallLog {
    struct Entry {
        std::string who;
        std::string value;
        int frame;
        float time;
    };
    std::vector<Entry> entries;

    void Add(std::string who, std::string value = {}) {
        const engine::Engine* e = engine::Engine::TryCurrent();
        entries.push_back({std::move(who), std::move(value), e ? e->time().frameCount : -1, e ? static_cast<float>(e->time().time) : 0.f});
    }
    std::string Sequence() const {
        std::string out;
        for (const auto& e : entries)
            out += (out.empty() ? "" : " ") + e.who + (e.value.empty() ? "" : "(" + e.value + ")");
        return out;
    }
    std::size_t size() const { return entries.size(); }
};

// What a listener calls in a test: Signalry::Action<>::Of<&Counter::Hit>(counter).
struct Counter {
    int count = 0;
    void Hit() { ++count; }
};

// Adds T to a new object of `scene`, runs `set` on it while the object is still inactive,
// then activates the object, so OnEnable sees the fields.
template <class T, class Set>
T& AddConfigured(engine::Scene& scene, const std::string& name, Set set) {
    engine::SceneObject& object = scene.CreateObject(name);
    object.SetActive(false);
    T& component = object.AddComponent<T>();
    set(component);
    object.SetActive(true);
    return component;
}

// A content folder of its own, removed afterwards, with the engine's Resources pointed
// at it and knowing the framework's types.
class TempContent {
public:
    explicit TempContent(engine::Engine& engine) : resources_(engine.Service<data::Resources>()), folder_("chamber-framework") {
        resources_.SetContentRoot(folder_.root());
        RegisterFrameworkTypes(resources_.registry());
    }
    TempContent(const TempContent&) = delete;
    TempContent& operator=(const TempContent&) = delete;

    data::Resources& resources() { return resources_; }
    std::string Write(const std::string& relative, const std::string& text) const { return folder_.Write(relative, text); }
    void Asset(const std::string& name, const std::string& json) const { Write("assets/" + name + ".json", json); }
    // Loads `json` ({"objects": [...]}) into a fresh code scene; the first error, if any.
    std::optional<data::LoadError> LoadScene(engine::Scene& scene, const std::string& json) {
        const std::string path = Write("scenes/" + scene.name() + ".scene.json", json);
        return data::SceneLoader::Load(scene, path, resources_);
    }

private:
    data::Resources& resources_;
    support::TempFolder folder_;
};

}  // namespace fwtest
