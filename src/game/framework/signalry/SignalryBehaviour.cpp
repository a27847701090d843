/*
 * Exposes the designer's note as a plain string through value()'s reference.
 */
#include "game/framework/signalry/SignalryBehaviour.h"

namespace Signalry {

void SignalryBehaviour::Fields(engine::FieldVisitor& v) {
    engine::Field(v, "DeveloperDescription", DeveloperDescription.value());
}

}  // namespace Signalry
