/*
 * Fills two tables: the registry it is given, with the tools' components and the one settings
 * asset, and the global method table, with the calls that data can make by class and method name.
 * The strings must match those in the data files.
 */
#include "game/tools/RegisterToolsTypes.h"

#include "data/ComponentRegistry.h"
#include "game/framework/signalry/MethodRegistry.h"
#include "game/tools/AdminPanel.h"
#include "game/tools/FPSContainer.h"
#include "game/tools/FPSDisplay.h"
#include "game/tools/Screenshot.h"
#include "game/tools/ScreenshotsManager.h"

void RegisterToolsTypes(data::ComponentRegistry& registry) {
    registry.Register<AdminPanel>("AdminPanel");
    registry.Register<FPSContainer>("FPSContainer");
    registry.Register<FPSDisplay>("FPSDisplay");
    registry.Register<ScreenshotsManager>("ScreenshotsManager");
    registry.RegisterAsset<Screenshot>("Screenshot");

    auto& methods = Signalry::MethodRegistry::Global();
    methods.Add("FPSContainer", "ActivateFPS", +[](FPSContainer& c) { c.ActivateFPS(); });
    // The wrapper drops TakeScreenshot's result.
    methods.Add("ScreenshotsManager", "TakeScreenshot", +[](ScreenshotsManager& m) { m.TakeScreenshot(); });
}
