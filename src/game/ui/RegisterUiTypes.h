#pragma once
// Makes the panels and the settings drawer known to data files by class name, with the
// entry points their buttons call.
namespace data {
class ComponentRegistry;
}

void RegisterUiTypes(data::ComponentRegistry& registry);
