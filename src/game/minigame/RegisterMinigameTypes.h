#pragma once
// Makes the stations, their fill stacks, the band and the minigame areas known to data
// files by class name.
namespace data {
class ComponentRegistry;
}

void RegisterMinigameTypes(data::ComponentRegistry& registry);
