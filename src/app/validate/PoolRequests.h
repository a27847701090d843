#pragma once
// PoolRequests: the pool names a component of the game takes objects from while it
// plays, effects included (an effect kind's pool is its name followed by "FX"). Only
// requests that game code makes are listed: the pools of operations nothing calls (the
// Brick effect, the evolve object's flying pieces) need not exist.
#include <string>
#include <vector>

namespace engine {
class Component;
}

namespace app {

class PoolRequests {
public:
    PoolRequests() = delete;

    // Appends the names `component` asks for, in no particular order.
    static void Append(const engine::Component& component, std::vector<std::string>& names);
};

}  // namespace app
