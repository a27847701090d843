/*
 * Binds the FloatAndTextValueTypes list to the shared RegisterTypes and RegisterMethods helpers,
 * with the caller choosing which families to enter.
 */
#include "game/framework/raisers/ValueTypeRegistration.h"

namespace FrameworkRegistration {

void RegisterFloatAndTextValueTypes(data::ComponentRegistry& registry, Families families) {
    RegisterTypes(FloatAndTextValueTypes{}, registry, families);
}

void RegisterFloatAndTextValueMethods(Signalry::MethodRegistry& methods, Families families) {
    RegisterMethods(FloatAndTextValueTypes{}, methods, families);
}

}  // namespace FrameworkRegistration
