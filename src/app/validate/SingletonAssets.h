#pragma once
// SingletonAssets: the game reaches GameConfig, GameManager, Currency and the publisher
// and screenshot settings as the one asset of their type, taking the first by file name
// when there are several; a second one is never read, so its edits do nothing. The
// first three the game needs to play at all.
#include <vector>

#include "data/LoadError.h"

namespace data {
class Resources;
}

namespace app {

class SingletonAssets {
public:
    SingletonAssets() = delete;

    // After every asset was loaded.
    [[nodiscard]] static std::vector<data::LoadError> Check(data::Resources& resources);
};

}  // namespace app
