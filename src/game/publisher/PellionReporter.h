#pragma once
// PellionReporter: the reporter of a publisher whose build reports nothing.
#include "game/publisher/Reporter.h"

class PellionReporter final : public Reporter {
public:
    void OnGameStart() override {}
    void OnGameLost() override {}
    void OnGameWon() override {}
};
