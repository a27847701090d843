/*
 * Exposes the listener's two drawing settings to field visitors, after those of the base class.
 */
#include "game/framework/signalry/DebuggableGameEventListener.h"

namespace Signalry {

void DebuggableGameEventListener::Fields(engine::FieldVisitor& v) {
    SignalryBehaviour::Fields(v);
    engine::Field(v, "_enableGizmoDebugging", _enableGizmoDebugging);
    engine::Field(v, "_debugColor", _debugColor);
}

}  // namespace Signalry
