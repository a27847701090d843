#pragma once
// SceneReview: what a scene rule (see ContentRules) sees of a scene file that built
// without errors: the scene, its objects not yet alive, and where each component was
// written, so a rule's complaint points at the file like any other load error.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "data/JsonValue.h"
#include "data/LoadError.h"
#include "data/ObjectPath.h"

namespace engine {
class Component;
class Scene;
}  // namespace engine

namespace data {

class ComponentRegistry;

class SceneReview {
public:
    // Where one component of the scene was written (a template's components in the
    // template's file).
    struct Placed {
        engine::Component* component;
        const JsonValue* json;
        std::shared_ptr<const std::string> file;  // one for all the components of a file
        ObjectPath objectPath;
    };
    using PlacedList = std::vector<Placed, engine::ObjectStorageAllocator<Placed>>;

    SceneReview(engine::Scene& scene, const std::string& file, const JsonValue& objects,
                const PlacedList& placed, const ComponentRegistry& registry, std::vector<LoadError>& errors);

    engine::Scene& scene() const { return scene_; }
    // The scene's build name ("Game", "Level3").
    const std::string& sceneName() const;

    // The components of type T in the order they were built, which is hierarchy order.
    // `activeOnly`: only those whose object and every parent of it are active, as the
    // running game finds them.
    template <class T>
    std::vector<T*> Components(bool activeOnly) const {
        std::vector<T*> out;
        for (const Placed& p : placed_)
            if (T* c = dynamic_cast<T*>(p.component); c && (!activeOnly || ActiveInHierarchy(*c))) out.push_back(c);
        return out;
    }

    // About the scene file as a whole: at its "objects" list.
    void Fail(std::string message);
    // About a field of a component (a path such as "planks[2]"): at the field's value
    // when written, else at the nearest part of it written, else at the component's
    // description.
    void Fail(const engine::Component& component, std::string_view field, std::string message);

private:
    static bool ActiveInHierarchy(const engine::Component& component);

    engine::Scene& scene_;
    const std::string& file_;
    const JsonValue& objects_;
    const PlacedList& placed_;
    const ComponentRegistry& registry_;
    std::vector<LoadError>& errors_;
};

}  // namespace data
