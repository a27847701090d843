#pragma once
// Managers: a designer-kept list of manager assets. Nothing in the game reads it.
#include <vector>

#include "data/Asset.h"

namespace CorvelFramework::Game {

class Managers final : public data::Asset {
public:
    const std::vector<data::Asset*>& GetManagers() const { return managers; }

    void Fields(engine::FieldVisitor& v) override;

private:
    std::vector<data::Asset*> managers;
};

}  // namespace CorvelFramework::Game
