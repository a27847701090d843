#pragma once
// Makes the finish line's components known to data files by class name.
namespace data {
class ComponentRegistry;
}

void RegisterFinishTypes(data::ComponentRegistry& registry);
