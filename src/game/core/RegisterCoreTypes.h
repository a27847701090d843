#pragma once
// Makes the game-core components and assets known to data files by class name.
namespace data {
class ComponentRegistry;
}

void RegisterCoreTypes(data::ComponentRegistry& registry);
