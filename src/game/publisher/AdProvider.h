#pragma once
// AdProvider: shows a publisher's adverts when the game asks. One subclass per
// publisher; a build wires one into the scene's AdsController. Requests return at once
// and never wait for an advert.
#include <functional>

#include "data/Asset.h"

class AdProvider : public data::Asset {
public:
    virtual void ShowInterstitial() = 0;
    virtual void ShowRewarded(std::function<void()> onRewarded) = 0;
};
