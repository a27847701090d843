#include "engine/scene/SceneObject.h"

#include <algorithm>

#include "engine/loop/Engine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Scene.h"

namespace engine {

SceneObject::SceneObject(Scene& scene, std::string name) : scene_(&scene) {
    NoteArrival();
    SetName(std::move(name));
    auto transform = std::make_unique<Transform>();
    transform->owner_ = this;
    transform->state_.awoken = true;  // a transform has no behaviour to wake
    transform_ = transform.get();
    // Room for the transform and what most objects add to it (a renderer, a collider, a
    // behaviour), made in one allocation.
    components_.reserve(4);
    components_.push_back(std::move(transform));
}

// std::vector promises no order for destroying its elements, hence the explicit loop.
SceneObject::~SceneObject() {
    // Components die in reverse order of addition; the transform (first) goes last.
    while (!components_.empty()) components_.pop_back();
}

Engine& SceneObject::engine() const { return scene_->engine(); }

bool SceneObject::IsGone(const Component& c) const { return c.state_.destroyed && &c != transform_; }

void SceneObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    engine().lifecycle().RefreshActive(*this);
}

Component& SceneObject::AddComponent(std::unique_ptr<Component> component) {
    Component& ref = *component;
    ref.owner_ = this;
    components_.push_back(std::move(component));
    NoteStructureChanged();
    NoteArrival();
    if (!constructing_) engine().lifecycle().ComponentAdded(ref);
    return ref;
}

std::unique_ptr<Component> SceneObject::ReleaseComponent(Component& component) {
    auto it = std::find_if(components_.begin(), components_.end(),
                           [&](const auto& c) { return c.get() == &component; });
    if (it == components_.end()) return nullptr;
    std::unique_ptr<Component> owned = std::move(*it);
    components_.erase(it);
    NoteStructureChanged();
    NoteArrival();
    return owned;
}

}  // namespace engine
