#pragma once
// OmbrelAdProvider: shows no advert. Each request is written to the developer record
// (AnalyticsRecord) so a developer can see when the publisher would have been asked;
// the rewarded callback is never called, since nothing was watched.
#include "game/publisher/AdProvider.h"

class OmbrelAdProvider final : public AdProvider {
public:
    void ShowInterstitial() override;
    void ShowRewarded(std::function<void()> onRewarded) override;
};
