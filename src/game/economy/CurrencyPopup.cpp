/*
 * Connects the balance label to two sources set up in Awake: a per-frame watch on the currency
 * asset, which redraws the text, and the game-end event, which hides it. Either source may be
 * absent without affecting the other.
 */
#include "game/economy/CurrencyPopup.h"

#include "engine/ui/UiText.h"
#include "game/core/EventManager.h"
#include "game/economy/Currency.h"
#include "game/services/Utils.h"
#include "rx/Observable.h"

namespace GameAssets::Scripts::UI {

void CurrencyPopup::Awake() {
    if (currency) {
        // The watch shows the balance at once, then once per frame when it differs; it
        // ends when this component goes.
        Currency* watched = currency;
        rx::ObserveEveryValueChanged(*this, [watched] { return watched->CurrentCurrency(); })
            .Subscribe([this](float balance) { Show(balance); })
            .AddTo(*this);
    }
    if (EventManager* bus = EventManager::Instance()) {
        // The bus may outlive this popup, so the handler holds a weak handle and does nothing once
        // the popup is gone.
        engine::Ref<CurrencyPopup> self(this);
        bus->SubscribeEvent(GameEventType::GameEnd, [self] {
            if (CurrencyPopup* popup = self.Get(); popup && popup->currencyText)
                popup->currencyText->gameObject().SetActive(false);
        });
    }
}

void CurrencyPopup::Show(float balance) {
    // Asks for one decimal, the same format arguments as the money effect uses.
    if (currencyText) currencyText->SetText(Utils::LimitedFloatWithDot(balance, 1, true));
}

void CurrencyPopup::Fields(engine::FieldVisitor& v) {
    engine::Field(v, "currency", currency);
    engine::Field(v, "currencyText", currencyText);
}

}  // namespace GameAssets::Scripts::UI
