#pragma once
// Makes the finish and minigame components known to data files by class name.
namespace data {
class ComponentRegistry;
}

void RegisterFinishTypes(data::ComponentRegistry& registry);
