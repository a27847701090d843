/*
 * Binds the ReferenceValueTypes list to the shared registration helpers; types and methods are
 * entered separately, each for the families the caller names.
 */
#include "game/framework/raisers/ValueTypeRegistration.h"

namespace FrameworkRegistration {

void RegisterReferenceValueTypes(data::ComponentRegistry& registry, Families families) {
    RegisterTypes(ReferenceValueTypes{}, registry, families);
}

void RegisterReferenceValueMethods(Signalry::MethodRegistry& methods, Families families) {
    RegisterMethods(ReferenceValueTypes{}, methods, families);
}

}  // namespace FrameworkRegistration
