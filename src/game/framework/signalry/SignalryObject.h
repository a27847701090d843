#pragma once
// SignalryObject: base of the framework's data assets (events, variables, collections).
#include "data/Asset.h"
#include "game/framework/signalry/DeveloperDescription.h"

namespace Signalry {

class SignalryObject : public data::Asset {
public:
    Signalry::DeveloperDescription DeveloperDescription;

    void Fields(engine::FieldVisitor& v) override;
};

}  // namespace Signalry
