#pragma once
// Makes the panels, the settings drawer and the sound and vibration services known to
// data files by class name, with the entry points their buttons call.
namespace data {
class ComponentRegistry;
}

void RegisterUiTypes(data::ComponentRegistry& registry);
