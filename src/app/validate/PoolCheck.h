#pragma once
// PoolCheck: every pool a scene can ask for exists in the main scene's PoolManager, the
// one the game's requests reach (it is the first loaded). A scene asks through its
// components and through the templates they hold (a pool's own template, a spawner's),
// copies of which are made to see what they would ask for. One problem per scene and
// missing name, at the first component that asks.
#include <map>
#include <set>
#include <string>
#include <vector>

namespace data {
class SceneReview;
}
namespace engine {
class Component;
class Engine;
class ObjectTemplate;
}  // namespace engine

namespace app {

class PoolCheck {
public:
    // Takes the pools of the main scene, then checks its requests against them.
    void ReviewMainScene(data::SceneReview& review);
    // Against the main scene's pools; nothing when the main scene had none to take.
    void ReviewLevelScene(data::SceneReview& review);

private:
    struct Request {
        std::string pool;
        std::string asker;  // the type that asks, for the message
    };

    void CheckRequests(data::SceneReview& review);
    void CheckRequest(data::SceneReview& review, const engine::Component& at, const std::string& field,
                      const std::string& via, const Request& request, std::set<std::string>& reported) const;
    // What a copy of `tmpl` asks for, templates it holds included; worked out once.
    const std::vector<Request>& RequestsOf(const engine::ObjectTemplate& tmpl, engine::Engine& engine);

    bool havePools_ = false;
    std::set<std::string> pools_;
    std::map<const engine::ObjectTemplate*, std::vector<Request>> templates_;
};

}  // namespace app
