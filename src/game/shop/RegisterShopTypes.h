#pragma once
// Makes the upgrade shop's buttons and panel and the track's upgrade object known to
// data files by class name, with the entry points scene wiring may call.
namespace data {
class ComponentRegistry;
}

void RegisterShopTypes(data::ComponentRegistry& registry);
