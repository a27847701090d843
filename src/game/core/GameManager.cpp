#include "game/core/GameManager.h"

#include "engine/storage/Prefs.h"
#include "game/core/EventManager.h"

namespace {

void Raise(GameEventType type) {
    // Without a bus the event is dropped, yet the caller's flag still changes.
    if (EventManager* bus = EventManager::Instance()) bus->RaiseEvent(type);
}

}  // namespace

void GameManager::StartGame() {
    Raise(GameEventType::GameStart);
    isGameEnded = false;
}

void GameManager::WinGame() { End(GameEventType::GameWon); }

void GameManager::LoseGame() { End(GameEventType::GameLost); }

void GameManager::End(GameEventType outcome) {
    if (isGameEnded) return;
    // What the listeners store for the end of a run (the win's mark in the progression)
    // reaches the save in one commit.
    engine::Prefs::Batch batch;
    Raise(outcome);
    Raise(GameEventType::GameEnd);
    isGameEnded = true;
}
