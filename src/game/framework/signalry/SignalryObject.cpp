/*
 * Exposes an asset's note as a plain string, bypassing its wrapper type.
 */
#include "game/framework/signalry/SignalryObject.h"

namespace Signalry {

void SignalryObject::Fields(engine::FieldVisitor& v) {
    engine::Field(v, "DeveloperDescription", DeveloperDescription.value());
}

}  // namespace Signalry
