#pragma once
// SignalryBehaviour: base of the framework's scene components (the listeners).
#include "engine/scene/Component.h"
#include "game/framework/signalry/DeveloperDescription.h"

namespace Signalry {

class SignalryBehaviour : public engine::Component {
public:
    Signalry::DeveloperDescription DeveloperDescription;

    void Fields(engine::FieldVisitor& v) override;
};

}  // namespace Signalry
