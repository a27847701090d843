#pragma once
// Prefs: the current engine's save store, as game code reaches it
// (`Prefs::GetInt("level", 0)`). Each engine holds one store; it starts in memory and the
// app swaps in the file-backed one before the first scene loads.
#include <memory>
#include <string>
#include <string_view>

#include "engine/storage/KeyValueStore.h"

namespace engine {

class Engine;

class Prefs {
public:
    explicit Prefs(Engine& engine);

    void Use(std::unique_ptr<KeyValueStore> store) { store_ = std::move(store); }
    KeyValueStore& store() { return *store_; }

    static int GetInt(std::string_view key, int defaultValue = 0);
    static float GetFloat(std::string_view key, float defaultValue = 0.f);
    static std::string GetString(std::string_view key, std::string_view defaultValue = {});
    static bool HasKey(std::string_view key);
    static void SetInt(std::string_view key, int value);
    static void SetFloat(std::string_view key, float value);
    static void SetString(std::string_view key, std::string_view value);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();
    static void Save();  // survives a power cut from here on

private:
    static KeyValueStore& Current();
    std::unique_ptr<KeyValueStore> store_;
};

}  // namespace engine
