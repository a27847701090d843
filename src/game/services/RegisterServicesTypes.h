#pragma once
// Makes the pool and effect components known to data files by class name.
namespace data {
class ComponentRegistry;
}

void RegisterServicesTypes(data::ComponentRegistry& registry);
