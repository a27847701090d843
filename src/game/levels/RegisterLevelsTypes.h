#pragma once
// Makes the level components and assets known to data files by class name.
namespace data {
class ComponentRegistry;
}

void RegisterLevelsTypes(data::ComponentRegistry& registry);
