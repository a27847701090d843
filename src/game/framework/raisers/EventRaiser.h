#pragma once
// EventRaiser: base of the components that turn an engine happening into a response.
#include "engine/scene/Component.h"

namespace CorvelFramework::EventRaisers {

class EventRaiser : public engine::Component {
protected:
    EventRaiser() = default;
};

}  // namespace CorvelFramework::EventRaisers
