/*
 * Registers the types and methods of StoreOnlyValueTypes with the family fixed to Stores, which is
 * why these functions take no families argument.
 */
#include "game/framework/raisers/ValueTypeRegistration.h"

namespace FrameworkRegistration {

void RegisterStoreOnlyValueTypes(data::ComponentRegistry& registry) {
    RegisterTypes(Signalry::StoreOnlyValueTypes{}, registry, Families::Stores);
}

void RegisterStoreOnlyValueMethods(Signalry::MethodRegistry& methods) {
    RegisterMethods(Signalry::StoreOnlyValueTypes{}, methods, Families::Stores);
}

}  // namespace FrameworkRegistration
