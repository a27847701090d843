#include "engine/scene/Component.h"

#include "engine/loop/Engine.h"
#include "engine/scene/Scene.h"

namespace engine {

Component::~Component() = default;

Transform& Component::transform() const { return owner_->transform(); }
Scene& Component::scene() const { return owner_->scene(); }

const std::string& Component::tag() const { return owner_->tag(); }
bool Component::CompareTag(std::string_view tag) const { return owner_->CompareTag(tag); }

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    owner_->engine().lifecycle().ComponentEnabledChanged(*this);
}

RoutineHandle Component::StartRoutine(Routine routine) {
    return owner_->engine().routines().Start(*this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle handle) { owner_->engine().routines().Stop(handle); }

void Component::StopAllRoutines() { owner_->engine().routines().StopAll(*this); }

}  // namespace engine
