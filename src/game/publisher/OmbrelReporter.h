#pragma once
// OmbrelReporter: the one reporter that reports. When loaded it sets the analytics SDK
// up and connects ad-revenue tracking; each run's start, loss and win report the level
// number the player sees, first as the publisher's level event, then as the analytics
// SDK's progression event "Level<N>". The SDK calls go to AnalyticsRecord.
#include "game/publisher/Reporter.h"

class OmbrelReporter final : public Reporter {
public:
    void OnEnable() override;
    void OnGameStart() override;
    void OnGameLost() override;
    void OnGameWon() override;
};
