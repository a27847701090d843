#pragma once
// GameContentRules: what the game needs of its content to play, checked when the files
// load instead of failing in the middle of play: the build order ("Game" at position 0,
// "Level" + k at position k, at least one level), the main scene's event bus with an
// entry per event type and its level manager, an EnvironmentRoot on a root object of
// every level scene, and a LevelLoader that names its progression. `chamber-run validate`
// checks with the same rules, and adds those of content that plays but plays wrong.
#include <string_view>

namespace data {
class ContentRules;
}

namespace app {

void AddGameContentRules(data::ContentRules& rules);
// "Level" followed by a number from 1 up, as the loader names level scenes.
bool IsLevelSceneName(std::string_view name);

}  // namespace app
