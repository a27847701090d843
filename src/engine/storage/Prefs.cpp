/*
 * Gives game code static access to the current engine's store, and flushes that store when the
 * application pauses or quits. Each static call looks the store up afresh, so one swapped in with
 * Use serves the very next call.
 */
#include "engine/storage/Prefs.h"

#include "engine/loop/Engine.h"

namespace engine {

// Starting with an in-memory store keeps store() valid before Use is called; values set until then
// are not carried over by the swap.
Prefs::Prefs(Engine& engine) : engine_(engine), store_(KeyValueStore::OpenInMemory()) {
    engine_.applicationEvents().AddListener(*this);
}

Prefs::~Prefs() { engine_.applicationEvents().RemoveListener(*this); }

// A Batch keeps the reference it got here, so the store must not be swapped while one is alive.
KeyValueStore& Prefs::Current() { return Engine::Current().Service<Prefs>().store(); }

// A background app may be killed without another word, and a quit is the last chance.
void Prefs::OnApplicationPause() { store_->Flush(); }
void Prefs::OnApplicationQuit() { store_->Flush(); }

int Prefs::GetInt(std::string_view key, int defaultValue) { return Current().GetInt(key, defaultValue); }
float Prefs::GetFloat(std::string_view key, float defaultValue) { return Current().GetFloat(key, defaultValue); }
std::string Prefs::GetString(std::string_view key, std::string_view defaultValue) {
    return Current().GetString(key, defaultValue);
}
bool Prefs::HasKey(std::string_view key) { return Current().HasKey(key); }
void Prefs::SetInt(std::string_view key, int value) { Current().SetInt(key, value); }
void Prefs::SetFloat(std::string_view key, float value) { Current().SetFloat(key, value); }
void Prefs::SetString(std::string_view key, std::string_view value) { Current().SetString(key, value); }
void Prefs::DeleteKey(std::string_view key) { Current().DeleteKey(key); }
void Prefs::DeleteAll() { Current().DeleteAll(); }
void Prefs::Save() { Current().Flush(); }

}  // namespace engine
