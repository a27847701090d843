#include "data/SceneReview.h"

#include <typeinfo>

#include "data/ComponentRegistry.h"
#include "engine/scene/Component.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace data {

SceneReview::SceneReview(engine::Scene& scene, const std::string& file, const JsonValue& objects,
                         const PlacedList& placed, const ComponentRegistry& registry,
                         std::vector<LoadError>& errors)
    : scene_(scene), file_(file), objects_(objects), placed_(placed), registry_(registry), errors_(errors) {}

const std::string& SceneReview::sceneName() const { return scene_.name(); }

bool SceneReview::ActiveInHierarchy(const engine::Component& component) {
    // Worked out from the flags: nothing of a scene under review has been enabled yet.
    for (const engine::Transform* t = &component.gameObject().transform(); t; t = t->parent())
        if (!t->gameObject().activeSelf()) return false;
    return true;
}

void SceneReview::Fail(std::string message) {
    errors_.push_back(LoadError{file_, "", "", "", objects_.line, objects_.column, std::move(message)});
}

void SceneReview::Fail(const engine::Component& component, std::string_view field, std::string message) {
    for (const Placed& p : placed_) {
        if (p.component != &component) continue;
        const JsonValue& at = p.json->Deepest(field);
        errors_.push_back(LoadError{*p.file, std::string(p.objectPath), registry_.NameOf(typeid(component)), std::string(field),
                                    at.line, at.column, std::move(message)});
        return;
    }
    // A component the file did not place (added in code): the file as a whole.
    Fail(std::move(message));
}

}  // namespace data
