#pragma once
// AdsController: the scene's entry to adverts, through the provider the build wires in.
#include <functional>

#include "game/core/SceneSingleton.h"

class AdProvider;

class AdsController final : public SceneSingleton<AdsController> {
public:
    AdProvider* adProvider = nullptr;

    // Returns at once; the caller never waits for the advert.
    void ShowInterstitial();
    // Does nothing and never calls onComplete: the game offers no rewarded adverts.
    void ShowRewarded(std::function<void()> onComplete);

    void Fields(engine::FieldVisitor& v) override;
};
