#pragma once
// Makes the track objects known to data files by class name.
namespace data {
class ComponentRegistry;
}

void RegisterTrackTypes(data::ComponentRegistry& registry);
