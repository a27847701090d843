/*
 * Both accessors go through the other collider, whose type the header only forward-declares.
 */
#include "engine/physics/Collision.h"

#include "engine/physics/Collider.h"

namespace engine {

SceneObject& Collision::gameObject() const { return collider_->gameObject(); }
Transform& Collision::transform() const { return collider_->transform(); }

}  // namespace engine
