/*
 * Ties a button listener to the enabled span of the component: OnEnable adds it and keeps its id,
 * and OnDisable removes it by that id, so the captured this is not used afterwards.
 */
#include "game/framework/raisers/OnClick.h"

namespace CorvelFramework::Game::Input {

void OnClick::OnEnable() {
    engine::Button* button = GetComponent<engine::Button>();
    // A button missing at this moment is not looked for again until the next enable.
    if (!button || listener_ != 0) return;
    button_ = button;
    listener_ = button->onClick.AddListener([this] { onClicked.Invoke(); });
}

void OnClick::OnDisable() {
    if (listener_ == 0) return;
    if (engine::Button* button = button_.Get()) button->onClick.RemoveListener(listener_);
    listener_ = 0;
    button_.Reset();
}

void OnClick::Fields(engine::FieldVisitor& v) { engine::Field(v, "onClicked", onClicked); }

}  // namespace CorvelFramework::Game::Input
