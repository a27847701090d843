/*
 * Counts raises of a game event and, once the count has run out, writes a random entry of
 * randomTexts into the labels. The text is set within the raise itself, with no delayed call, so
 * raiseOnce can request the destruction straight away. OnEnable and OnDisable add and remove the
 * listener.
 */
#include "game/framework/raisers/RandomTextEventRaiser.h"

#include "engine/loop/Engine.h"
#include "engine/math/Random.h"

namespace EventRaisers::Callbacks {

Signalry::Action<> RandomTextEventRaiser::Callback() {
    return Signalry::Action<>::Of<&RandomTextEventRaiser::OnGameEvent>(*this);
}

void RandomTextEventRaiser::OnEnable() {
    if (gameEvent) gameEvent->AddListener(Callback());
}

void RandomTextEventRaiser::OnDisable() {
    if (gameEvent) gameEvent->RemoveListener(Callback());
}

void RandomTextEventRaiser::OnGameEvent() {
    eventRepeatCount -= 1;
    if (eventRepeatCount > 0) return;
    // An empty list leaves the labels as they are and avoids indexing into nothing; the raiseOnce
    // step below still runs.
    if (!randomTexts.empty()) {
        const std::string& text = randomTexts[static_cast<std::size_t>(
            engine::Random::Range(0, static_cast<int>(randomTexts.size())))];
        // One pick serves both labels, so they show the same text if both are set.
        if (engine::TextLabel* label = richTextField.Get()) label->SetText(text);
        if (engine::UiText* label = uiTextField.Get()) label->SetText(text);
    }
    if (raiseOnce) {
        // Listening ends here explicitly, so it does not depend on when the destruction leads to
        // OnDisable.
        if (gameEvent) gameEvent->RemoveListener(Callback());
        gameObject().engine().Destroy(gameObject());
    }
}

void RandomTextEventRaiser::Fields(engine::FieldVisitor& v) {
    engine::Field(v, "randomTexts", randomTexts);
    engine::Field(v, "richTextField", richTextField);
    engine::Field(v, "uiTextField", uiTextField);
    engine::Field(v, "raiseOnce", raiseOnce);
    engine::Field(v, "gameEvent", gameEvent);
    engine::Field(v, "eventRepeatCount", eventRepeatCount);
}

}  // namespace EventRaisers::Callbacks
