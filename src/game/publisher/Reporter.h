#pragma once
// Reporter: turns the run's start, loss and win into a publisher's analytics calls. One
// subclass per publisher; a build wires one into the scene's AnalyticsHandler. The
// asset's enable hook (data::Asset::OnEnable, run once when the asset is loaded) is
// where a publisher's SDK is set up; the base does nothing there.
#include "data/Asset.h"

class Reporter : public data::Asset {
public:
    virtual void OnGameStart() = 0;
    virtual void OnGameLost() = 0;
    virtual void OnGameWon() = 0;
};
