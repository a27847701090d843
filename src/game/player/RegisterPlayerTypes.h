#pragma once
// Makes the player's stats and the upgrade parts known to data files by class name.
namespace data {
class ComponentRegistry;
}

void RegisterPlayerTypes(data::ComponentRegistry& registry);
