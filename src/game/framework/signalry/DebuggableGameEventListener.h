#pragma once
// DebuggableGameEventListener: base of the listener components. The colour and the
// switch are for drawing the wiring while designing and have no effect in play.
#include "engine/math/Color.h"
#include "game/framework/signalry/GameEventBase.h"
#include "game/framework/signalry/SignalryBehaviour.h"

namespace Signalry {

class DebuggableGameEventListener : public SignalryBehaviour {
public:
    bool _enableGizmoDebugging = true;
    engine::Color _debugColor{0.f, 1.f, 1.f, 1.f};

    // The event asset this listener hears.
    virtual GameEventBase* GetGameEvent() const = 0;

    void Fields(engine::FieldVisitor& v) override;
};

}  // namespace Signalry
