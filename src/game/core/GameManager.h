#pragma once
// GameManager: the game-state asset. Turns start, win and loss into bus events and
// keeps whether the game has ended. The asset lives for the whole run, so the flag
// survives reloads of the main scene; it is not stored in the asset file.
#include <string_view>

#include "game/core/GameEventType.h"
#include "game/core/SingletonAsset.h"

class GameManager final : public SingletonAsset<GameManager> {
public:
    static constexpr std::string_view FULL_TYPE_NAME = "GameManager";

    // Raises GameStart, then clears the flag. Not guarded: each call raises again.
    void StartGame();
    // Unless ended: raises GameWon, then GameEnd, then sets the flag. What their
    // listeners store reaches the save in one commit.
    void WinGame();
    // Unless ended: raises GameLost, then GameEnd, then sets the flag (one commit too).
    void LoseGame();

    bool IsGameEnded() const { return isGameEnded; }

private:
    // Events first, flag after: a subscriber of GameWon/GameLost/GameEnd still sees the
    // game as not ended.
    void End(GameEventType outcome);

    bool isGameEnded = false;
};
