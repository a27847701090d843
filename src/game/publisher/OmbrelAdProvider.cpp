/*
 * Both requests record only their kind; level, status and name are written as null.
 */
#include "game/publisher/OmbrelAdProvider.h"

#include "game/publisher/AnalyticsRecord.h"

void OmbrelAdProvider::ShowInterstitial() { AnalyticsRecord::Append("showInterstitial"); }

void OmbrelAdProvider::ShowRewarded(std::function<void()>) { AnalyticsRecord::Append("showRewarded"); }
