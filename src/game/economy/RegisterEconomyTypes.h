#pragma once
// Makes the currency asset and its presentation components known to data files by
// class name, with the entry points scene wiring may call.
namespace data {
class ComponentRegistry;
}

void RegisterEconomyTypes(data::ComponentRegistry& registry);
