#pragma once
// Makes the character's contact components known to data files by class name.
namespace data {
class ComponentRegistry;
}

void RegisterContactsTypes(data::ComponentRegistry& registry);
