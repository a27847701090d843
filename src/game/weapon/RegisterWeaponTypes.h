#pragma once
// Makes the weapon's components known to data files by class name.
namespace data {
class ComponentRegistry;
}

void RegisterWeaponTypes(data::ComponentRegistry& registry);
