/*
 * Owns a scene's objects in one flat list and keeps those without a parent in a second, ordered
 * list of plain pointers. The tree itself lives in the transforms, so the order of ownership says
 * nothing about the hierarchy. An object changes scene by being released from one owner and
 * adopted by the next, which also repoints its scene.
 */
#include "engine/scene/Scene.h"

#include <algorithm>

#include "engine/scene/Transform.h"

namespace engine {

Scene::Scene(Engine& engine, std::string name, int buildIndex) : engine_(&engine), buildIndex_(buildIndex) {
    SetName(std::move(name));
}

Scene::~Scene() {
    // Children before parents would need the hierarchy; unlinking everything first lets
    // objects die in any order.
    for (auto& o : objects_) o->transform().DetachForDestroy();
    roots_.clear();
    objects_.clear();
}

SceneObject& Scene::CreateObject(std::string name, Transform* parent) {
    auto owned = std::make_unique<SceneObject>(*this, std::move(name));
    SceneObject& object = *owned;
    object.SetConstructing(building_);
    objects_.push_back(std::move(owned));
    if (parent) {
        // Needs the object in objects_ already, as a parent from another scene makes SetParent
        // release it from here. It is not among the roots yet, which RemoveRoot tolerates.
        object.transform().SetParent(parent, false);
    } else {
        roots_.push_back(&object);
    }
    return object;
}

void Scene::AddRoot(SceneObject& object, int index) {
    SceneObject::NoteArrival();
    if (index < 0 || index >= static_cast<int>(roots_.size())) {
        roots_.push_back(&object);
    } else {
        roots_.insert(roots_.begin() + index, &object);
    }
}

void Scene::RemoveRoot(SceneObject& object) {
    SceneObject::NoteArrival();
    auto it = std::find(roots_.begin(), roots_.end(), &object);
    if (it != roots_.end()) roots_.erase(it);
}

std::unique_ptr<SceneObject> Scene::ReleaseObject(SceneObject& object) {
    auto it = std::find_if(objects_.begin(), objects_.end(), [&](const auto& o) { return o.get() == &object; });
    if (it == objects_.end()) return nullptr;
    // The last object fills the gap, so the order changes: releasing A from [A, B, C] leaves [C,
    // B].
    std::unique_ptr<SceneObject> owned = std::move(*it);
    *it = std::move(objects_.back());
    objects_.pop_back();
    return owned;
}

void Scene::AdoptObject(std::unique_ptr<SceneObject> object) {
    SceneObject::NoteArrival();
    object->SetScene(*this);
    objects_.push_back(std::move(object));
}

}  // namespace engine
