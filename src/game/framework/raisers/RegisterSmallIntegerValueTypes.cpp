#include "game/framework/raisers/ValueTypeRegistration.h"

namespace FrameworkRegistration {

void RegisterSmallIntegerValueTypes(data::ComponentRegistry& registry, Families families) {
    RegisterTypes(SmallIntegerValueTypes{}, registry, families);
}

void RegisterSmallIntegerValueMethods(Signalry::MethodRegistry& methods, Families families) {
    RegisterMethods(SmallIntegerValueTypes{}, methods, families);
}

}  // namespace FrameworkRegistration
