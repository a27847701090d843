#pragma once
// RandomTextEventRaiser: while enabled, hears `gameEvent`; once `eventRepeatCount`
// raises have counted it down (as RandomGameEventProxy), each raise writes one of
// `randomTexts`, chosen at random (engine::Random), into whichever of the two labels is
// set. With `raiseOnce` it stops hearing the event and destroys its scene object.
#include <string>
#include <vector>

#include "engine/render/TextLabel.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/UiText.h"
#include "game/framework/signalry/GameEventBase.h"

namespace EventRaisers::Callbacks {

class RandomTextEventRaiser : public engine::Component {
public:
    std::vector<std::string> randomTexts;
    engine::Ref<engine::TextLabel> richTextField;
    engine::Ref<engine::UiText> uiTextField;
    bool raiseOnce = false;
    Signalry::GameEventBase* gameEvent = nullptr;
    int eventRepeatCount = 0;  // raises still to wait for; never reset

    void OnEnable() override;
    void OnDisable() override;
    void Fields(engine::FieldVisitor& v) override;

private:
    Signalry::Action<> Callback();
    void OnGameEvent();
};

}  // namespace EventRaisers::Callbacks
