/*
 * Binds the IntegerValueTypes list to the shared registration helpers, one function for the types
 * and one for their methods, both limited to the given families.
 */
#include "game/framework/raisers/ValueTypeRegistration.h"

namespace FrameworkRegistration {

void RegisterIntegerValueTypes(data::ComponentRegistry& registry, Families families) {
    RegisterTypes(IntegerValueTypes{}, registry, families);
}

void RegisterIntegerValueMethods(Signalry::MethodRegistry& methods, Families families) {
    RegisterMethods(IntegerValueTypes{}, methods, families);
}

}  // namespace FrameworkRegistration
