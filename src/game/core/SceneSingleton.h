#pragma once
// SceneSingleton<T>: access to the one component of type T in the loaded scenes (the
// managers). Instance() returns the cached component while it lives; once it is
// destroyed (its scene reloaded) the next call finds the new one. It never creates a
// component: with none active in the loaded scenes the result is null.
//
//   class PoolManager final : public SceneSingleton<PoolManager> { ... };
//   PoolManager::Instance()->GetFromPool("Bullet", position);
#include "engine/loop/Engine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

template <class T>
class SceneSingleton : public engine::Component {
public:
    static T* Instance();

    // Set the first time Instance() finds this component.
    bool isInitialized() const { return isInitialized_; }

protected:
    SceneSingleton() = default;

private:
    void Initialize() { isInitialized_ = true; }

    // A weak handle, one per T: it reads empty once the component is gone, across scene
    // reloads and across engines alike.
    static inline engine::Ref<T> instance_;
    bool isInitialized_ = false;
};

template <class T>
T* SceneSingleton<T>::Instance() {
    if (T* cached = instance_.Get()) return cached;
    engine::Engine* engine = engine::Engine::TryCurrent();
    T* found = engine ? engine->FindObjectOfType<T>() : nullptr;
    instance_ = engine::Ref<T>(found);
    if (found) {
        SceneSingleton& base = *found;
        if (!base.isInitialized_) base.Initialize();
    }
    return found;
}
