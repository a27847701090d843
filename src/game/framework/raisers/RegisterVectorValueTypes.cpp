/*
 * Binds the VectorValueTypes list to the shared registration helpers, passing the caller's
 * families through to both types and methods.
 */
#include "game/framework/raisers/ValueTypeRegistration.h"

namespace FrameworkRegistration {

void RegisterVectorValueTypes(data::ComponentRegistry& registry, Families families) {
    RegisterTypes(VectorValueTypes{}, registry, families);
}

void RegisterVectorValueMethods(Signalry::MethodRegistry& methods, Families families) {
    RegisterMethods(VectorValueTypes{}, methods, families);
}

}  // namespace FrameworkRegistration
