#pragma once
// The value types for data files, one function pair per group of types, each defined in
// a file of its own (see ValueTypeRegistration.h). Events registers the typed events and
// listeners of the group, Stores its variables and collections; the store-only group
// has no events.
namespace data {
class ComponentRegistry;
}
namespace Signalry {
class MethodRegistry;
}

namespace FrameworkRegistration {

enum class Families { Events, Stores };

void RegisterSmallIntegerValueTypes(data::ComponentRegistry& registry, Families families);
void RegisterSmallIntegerValueMethods(Signalry::MethodRegistry& methods, Families families);
void RegisterIntegerValueTypes(data::ComponentRegistry& registry, Families families);
void RegisterIntegerValueMethods(Signalry::MethodRegistry& methods, Families families);
void RegisterFloatAndTextValueTypes(data::ComponentRegistry& registry, Families families);
void RegisterFloatAndTextValueMethods(Signalry::MethodRegistry& methods, Families families);
void RegisterVectorValueTypes(data::ComponentRegistry& registry, Families families);
void RegisterVectorValueMethods(Signalry::MethodRegistry& methods, Families families);
void RegisterReferenceValueTypes(data::ComponentRegistry& registry, Families families);
void RegisterReferenceValueMethods(Signalry::MethodRegistry& methods, Families families);
void RegisterStoreOnlyValueTypes(data::ComponentRegistry& registry);
void RegisterStoreOnlyValueMethods(Signalry::MethodRegistry& methods);

// Every group in the order of the event value types, as one call per family.
inline void RegisterValueTypes(data::ComponentRegistry& registry, Families families) {
    RegisterSmallIntegerValueTypes(registry, families);
    RegisterIntegerValueTypes(registry, families);
    RegisterFloatAndTextValueTypes(registry, families);
    RegisterVectorValueTypes(registry, families);
    RegisterReferenceValueTypes(registry, families);
}
inline void RegisterValueMethods(Signalry::MethodRegistry& methods, Families families) {
    RegisterSmallIntegerValueMethods(methods, families);
    RegisterIntegerValueMethods(methods, families);
    RegisterFloatAndTextValueMethods(methods, families);
    RegisterVectorValueMethods(methods, families);
    RegisterReferenceValueMethods(methods, families);
}

}  // namespace FrameworkRegistration
