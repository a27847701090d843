#pragma once
// OnClick: invokes its response when the button on its object is clicked (pressed and
// released over it, see engine::Button), while the component is enabled.
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "game/framework/signalry/Response.h"

namespace CorvelFramework::Game::Input {

class OnClick : public engine::Component {
public:
    Signalry::Response<> onClicked;

    void OnEnable() override;
    void OnDisable() override;
    void Fields(engine::FieldVisitor& v) override;

private:
    engine::Ref<engine::Button> button_;
    int listener_ = 0;  // the button's listener id, 0 while not listening
};

}  // namespace CorvelFramework::Game::Input
