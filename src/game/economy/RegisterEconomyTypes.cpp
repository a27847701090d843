/*
 * Registers the economy's types under string names in the registry passed in, then adds callable
 * methods to the global method registry under a class name and a method name. Both tables are
 * keyed by plain strings, so renaming a C++ class or method does not change the name that data
 * refers to. The two steps do not depend on each other.
 */
#include "game/economy/RegisterEconomyTypes.h"

#include "data/ComponentRegistry.h"
#include "game/economy/Currency.h"
#include "game/economy/CurrencyMovementHandler.h"
#include "game/economy/CurrencyPopup.h"
#include "game/economy/EarningsCounter.h"
#include "game/economy/MoneyParticle.h"
#include "game/economy/RunIncome.h"
#include "game/economy/UIHudSpawner.h"
#include "game/framework/signalry/MethodRegistry.h"

void RegisterEconomyTypes(data::ComponentRegistry& registry) {
    using GameAssets::Scripts::Currency;
    using AppAssets::Scripts::CurrencyMovementHandler;
    // Currency goes in through RegisterAsset, the six types below it through Register, as
    // components.
    registry.RegisterAsset<Currency>("Currency");
    registry.Register<GameAssets::Scripts::UI::CurrencyPopup>("CurrencyPopup");
    registry.Register<MoneyParticle>("MoneyParticle");
    registry.Register<CurrencyMovementHandler>("CurrencyMovementHandler");
    registry.Register<GameAssets::Scripts::UIHudSpawner>("UIHudSpawner");
    registry.Register<GameAssets::Scripts::RunIncome>("RunIncome");
    registry.Register<GameAssets::Scripts::EarningsCounter>("EarningsCounter");

    // Without callers in code: buttons and scene events end in these.
    auto& methods = Signalry::MethodRegistry::Global();
    // The unary plus turns each captureless lambda into a plain function pointer, whose first
    // parameter is the object the call acts on.
    methods.Add("Currency", "AddCurrency", +[](Currency& c, float amount) { c.AddCurrency(amount); });
    methods.Add("Currency", "SetCurrency", +[](Currency& c, float amount) { c.SetCurrency(amount); });
    methods.Add("Currency", "RaiseCurrencyEvent", +[](Currency& c) { c.RaiseCurrencyEvent(); });
    methods.Add("Currency", "SetMaxCurrency", +[](Currency& c) { c.SetMaxCurrency(); });
    methods.Add("Currency", "ResetCurrency", +[](Currency& c) { c.ResetCurrency(); });
    methods.Add("CurrencyMovementHandler", "AddCoins",
                +[](CurrencyMovementHandler& h, engine::Vector3 position, int amount) { h.AddCoins(position, amount); });
}
