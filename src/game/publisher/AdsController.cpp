/*
 * Forwards interstitial requests to the wired provider; with none wired, a request is silently
 * dropped.
 */
#include "game/publisher/AdsController.h"

#include "game/publisher/AdProvider.h"

void AdsController::ShowInterstitial() {
    if (adProvider) adProvider->ShowInterstitial();
}

void AdsController::ShowRewarded(std::function<void()>) {}

void AdsController::Fields(engine::FieldVisitor& v) { engine::Field(v, "adProvider", adProvider); }
