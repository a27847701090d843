#pragma once
// Text: sets the text of a UI label, for wiring: SetText(int) writes the number in plain
// decimal, SetText(text) the text as given.
#include <string_view>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/UiText.h"

namespace CorvelFramework::Game::UI {

class Text : public engine::Component {
public:
    engine::Ref<engine::UiText> text;

    void SetText(int number);
    void SetText(std::string_view value);
    void Fields(engine::FieldVisitor& v) override;
};

}  // namespace CorvelFramework::Game::UI
