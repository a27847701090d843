/*
 * Binds publisher classes to the names that data files use for them. Reporters, ad providers and
 * the identifier config are registered as assets, while AnalyticsHandler and AdsController go in
 * as components. The call by name at the end goes to the global MethodRegistry instead of the
 * registry passed in.
 */
#include "game/publisher/RegisterPublisherTypes.h"

#include "data/ComponentRegistry.h"
#include "game/framework/signalry/MethodRegistry.h"
#include "game/publisher/AdsController.h"
#include "game/publisher/AnalyticsHandler.h"
#include "game/publisher/OmbrelAdProvider.h"
#include "game/publisher/OmbrelReporter.h"
#include "game/publisher/PellionReporter.h"
#include "game/publisher/SundraIDConfig.h"
#include "game/publisher/SundraReporter.h"
#include "game/publisher/TavikAdProvider.h"
#include "game/publisher/TavikReporter.h"

void RegisterPublisherTypes(data::ComponentRegistry& registry) {
    registry.RegisterAsset<Reporter>("Reporter");
    registry.RegisterAsset<OmbrelReporter>("OmbrelReporter");
    registry.RegisterAsset<SundraReporter>("SundraReporter");
    registry.RegisterAsset<TavikReporter>("TavikReporter");
    registry.RegisterAsset<PellionReporter>("PellionReporter");
    registry.RegisterAsset<AdProvider>("AdProvider");
    registry.RegisterAsset<OmbrelAdProvider>("OmbrelAdProvider");
    registry.RegisterAsset<TavikAdProvider>("TavikAdProvider");
    registry.RegisterAsset<SundraIDConfig>("SundraIDConfig");
    registry.Register<AnalyticsHandler>("AnalyticsHandler");
    registry.Register<AdsController>("AdsController");

    // The unary plus turns the captureless lambda into a plain function pointer. Both names are
    // bare strings, so renaming the C++ method does not change the name registered here.
    Signalry::MethodRegistry::Global().Add("AdsController", "ShowInterstitial",
                                           +[](AdsController& a) { a.ShowInterstitial(); });
}
