#pragma once
// SundraReporter: the reporter of a publisher whose build reports nothing.
#include "game/publisher/Reporter.h"

class SundraReporter final : public Reporter {
public:
    void OnGameStart() override {}
    void OnGameLost() override {}
    void OnGameWon() override {}
};
