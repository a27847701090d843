#pragma once
// GameContentRules: what the game needs of its content to play, checked when the files
// load instead of failing in the middle of play: the build order ("Game" at position 0,
// "Level" + k at position k, at least one level), the main scene's event bus with an
// entry per event type and its level manager, an EnvironmentRoot on a root object of
// every level scene, and a LevelLoader that names its progression.
namespace data {
class ContentRules;
}

namespace app {

void AddGameContentRules(data::ContentRules& rules);

}  // namespace app
