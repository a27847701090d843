/*
 * Enabling the panel writes the level text once and subscribes the bar to EvolveValueIncreased,
 * whose handler pulls fresh values from the meter instead of receiving them with the event.
 */
#include "game/ui/InGamePanel.h"

#include <string>

#include "engine/loop/Engine.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiText.h"
#include "game/core/EventManager.h"
#include "game/levels/LevelManager.h"
#include "game/services/Utils.h"
#include "game/ui/EvolutionMeter.h"

namespace GameAssets::Scripts::UI {

void InGamePanel::OnEnable() {
    if (engine::UiText* text = levelText.Get()) {
        const auto* levels = Level::LevelManager::Instance();
        // Without a level manager the text falls back to level 1.
        const int shown = levels ? levels->GetCurrentLevelIndex() : 1;
        text->SetText("Level " + Utils::LimitedFloatWithDot(static_cast<float>(shown), 1, true));
    }
    // Each enable adds one more subscription, as every enable-time subscriber of the bus
    // does; redrawing the bar twice is harmless.
    if (EventManager* bus = EventManager::Instance()) {
        engine::Ref<InGamePanel> self(this);
        bus->SubscribeEvent(GameEventType::EvolveValueIncreased, [self] {
            if (InGamePanel* panel = self.Get()) panel->SetEvolveBar();
        });
    }
}

void InGamePanel::SetEvolveBar() {
    engine::Slider* bar = evolveBarFillImage.Get();
    // The meter is searched for at each redraw and not kept, so the panel holds no pointer that
    // could outlive it.
    const EvolutionMeter* meter = gameObject().engine().FindObjectOfType<EvolutionMeter>();
    // The slider gets a ratio: a value of 30 against a target of 120 sets 0.25. If the bar or the
    // meter is absent, nothing is redrawn.
    if (bar && meter) bar->SetValue(meter->EvolveValue() / meter->GetTargetEvolutionValue());
}

void InGamePanel::RestartLevel() {
    if (auto* levels = Level::LevelManager::Instance()) levels->RestartLevel();
}

void InGamePanel::Fields(engine::FieldVisitor& v) {
    engine::Field(v, "levelText", levelText);
    engine::Field(v, "evolveBarFillImage", evolveBarFillImage);
    engine::Field(v, "evolveBarHandle", evolveBarHandle);
}

}  // namespace GameAssets::Scripts::UI
