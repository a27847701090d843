#pragma once
// The engine's own component types, under their class names, so data files can name them.
namespace data {

class ComponentRegistry;

void RegisterEngineComponents(ComponentRegistry& registry);

}  // namespace data
