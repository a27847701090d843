#pragma once
// Makes the debug panel, the frames-per-second read-out and the screenshot tools known
// to data files by class name, with the entry points their buttons call.
namespace data {
class ComponentRegistry;
}

void RegisterToolsTypes(data::ComponentRegistry& registry);
