#pragma once
// TavikAdProvider: a publisher whose build shows no adverts; both requests do nothing.
#include "game/publisher/AdProvider.h"

class TavikAdProvider final : public AdProvider {
public:
    void ShowInterstitial() override {}
    void ShowRewarded(std::function<void()>) override {}
};
