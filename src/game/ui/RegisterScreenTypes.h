#pragma once
// Makes the screen-fitting components and the tutorial hints known to data files by
// class name, with the entry points scene wiring calls.
namespace data {
class ComponentRegistry;
}

void RegisterScreenTypes(data::ComponentRegistry& registry);
