#pragma once
// Prefs: the current engine's save store, as game code reaches it
// (`Prefs::GetInt("level", 0)`). Each engine holds one store; it starts in memory and the
// app swaps in the file-backed one before the first scene loads. The store is
// checkpointed (made to survive a power cut) when the application goes to the
// background and when it quits; a purchase calls Save() itself.
#include <memory>
#include <string>
#include <string_view>

#include "engine/loop/ApplicationListener.h"
#include "engine/storage/KeyValueStore.h"

namespace engine {

class Engine;

class Prefs final : private ApplicationListener {
public:
    // Writes to the current store while it lives reach the file in one commit when it
    // ends: keys that only make sense together ("chapter" and "level") are never saved
    // one without the other.
    class Batch {
    public:
        Batch() : batch_(Current()) {}

    private:
        KeyValueStore::Batch batch_;
    };

    explicit Prefs(Engine& engine);
    ~Prefs();
    Prefs(const Prefs&) = delete;
    Prefs& operator=(const Prefs&) = delete;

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
    // Survives a power cut from here on (and retries writes that failed); call it at a
    // purchase.
    static void Save();

private:
    static KeyValueStore& Current();
    void OnApplicationPause() override;
    void OnApplicationQuit() override;

    Engine& engine_;
    std::unique_ptr<KeyValueStore> store_;
};

}  // namespace engine
