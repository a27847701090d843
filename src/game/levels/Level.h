#pragma once
// Level: one entry of the level progression, a data asset. It names a scene, but the
// loader finds level scenes by their position in the build instead, so the name is only
// informative.
#include <string>

#include "data/Asset.h"

namespace CorvelFramework::Game::LevelSystem {

class Level : public data::Asset {
public:
    virtual const std::string& SceneNameToLoad() const { return sceneNameToLoad; }

    void Fields(engine::FieldVisitor& v) override;

    // Editor data.
    std::string sceneNameToLoad;
};

}  // namespace CorvelFramework::Game::LevelSystem
