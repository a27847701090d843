/*
 * Maps the shop's class names to component types in the registry it is given, and pairs of class
 * and method names to small calls in the global method registry, so both can be reached by string.
 */
#include "game/shop/RegisterShopTypes.h"

#include "data/ComponentRegistry.h"
#include "game/framework/signalry/MethodRegistry.h"
#include "game/shop/UpgradeButton.h"
#include "game/shop/UpgradeObject.h"
#include "game/shop/UpgradePanel.h"

void RegisterShopTypes(data::ComponentRegistry& registry) {
    registry.Register<UpgradeButton>("UpgradeButton");
    registry.Register<UpgradePanel>("UpgradePanel");
    registry.Register<UpgradeObject>("UpgradeObject");

    // A button's tap, and the entry points without callers in code.
    auto& methods = Signalry::MethodRegistry::Global();
    // The unary plus turns each captureless lambda into a plain function pointer.
    methods.Add("UpgradeButton", "OnClick", +[](UpgradeButton& b) { b.OnClick(); });
    methods.Add("UpgradeButton", "UpdateContent", +[](UpgradeButton& b) { b.UpdateContent(); });
    methods.Add("UpgradePanel", "CheckWeaponIcons", +[](UpgradePanel& p) { p.CheckWeaponIcons(); });
    methods.Add("UpgradeObject", "OnLevelUp", +[](UpgradeObject& o) { o.OnLevelUp(); });
}
