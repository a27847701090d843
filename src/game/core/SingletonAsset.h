#pragma once
// SingletonAsset<T>: access to the one data asset of type T in the content's assets
// folder. The first access loads every asset of type T; the first one found is cached
// and used from then on, with an error logged when there were several. Nothing found
// logs an error on every access, since nothing is cached.
//
// The cache is a weak handle: assets belong to the engine's Resources, so when that
// engine goes away (tests run many engines one after another) the cache reads empty and
// the next access loads from the current engine instead of pointing at freed memory.
//
//   class GameConfig final : public SingletonAsset<GameConfig> {
//   public:
//       static constexpr std::string_view FULL_TYPE_NAME = "GameAssets.Scripts.GameConfig";
//   };
#include <string>
#include <string_view>
#include <vector>

#include "data/Asset.h"
#include "data/Resources.h"
#include "engine/log/Log.h"
#include "engine/loop/Engine.h"
#include "engine/scene/Ref.h"

// The dotted type name, namespace included, that the singleton messages print
// ("GameAssets.Scripts.GameConfig", or just "GameManager" in the global namespace).
// Reads T::FULL_TYPE_NAME; specialise it for a type that cannot declare the member.
template <class T>
struct FullTypeName {
    static constexpr std::string_view value = T::FULL_TYPE_NAME;
};

template <class T>
class SingletonAsset : public data::Asset {
public:
    // The cached asset, or the first one loaded; null when the content has none.
    static T* Instance();

protected:
    SingletonAsset() = default;

private:
    static inline engine::Ref<T> instance_;
};

template <class T>
T* SingletonAsset<T>::Instance() {
    if (T* cached = instance_.Get()) return cached;
    std::vector<T*> found;
    if (engine::Engine::TryCurrent()) found = data::Resources::LoadAll<T>();
    if (!found.empty() && found.front()) instance_ = engine::Ref<T>(found.front());
    const std::string_view name = FullTypeName<T>::value;
    if (found.size() > 1)
        engine::Log::Error("You have more than 1 object of type - " + std::string(name) + ". Choosing first.");
    if (found.empty())
        engine::Log::Error("Something is wrong. Can't find the object - " + std::string(name) +
                           ". Make sure it's on the Resources folder.");
    return instance_.Get();
}
