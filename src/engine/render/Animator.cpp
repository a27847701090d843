/*
 * Keeps named parameters in a small list searched linearly, each value held as a float whatever
 * its type. The setters go through Set, which updates or creates the parameter, then pass the name
 * it returns to Record. Play does the same with the state name through Intern. Parameters, log
 * entries and the current state all hold views into names_, so its strings must outlive them and
 * never move.
 */
#include "engine/render/Animator.h"

#include <algorithm>

namespace engine {

Animator::Animator() {
    params_.reserve(8);
    calls_.reserve(kCallLogCapacity);
}

std::string_view Animator::Intern(std::string_view name) {
    for (const std::string& n : names_)
        if (n == name) return n;
    // A deque keeps its elements in place when it grows at the end, so views handed out earlier
    // stay valid, even for short strings stored inside the string object.
    return names_.emplace_back(name);
}

const Animator::Param* Animator::Find(std::string_view name) const {
    for (const Param& p : params_)
        if (p.name == name) return &p;
    return nullptr;
}

Animator::Param& Animator::Set(std::string_view name, ParamType type, float value) {
    for (Param& p : params_)
        if (p.name == name) {
            // The last setter decides the type: SetFloat on an existing trigger turns it into a
            // float parameter.
            p.type = type;
            p.value = value;
            return p;
        }
    return params_.emplace_back(Param{Intern(name), type, value});
}

void Animator::Record(AnimatorCallKind kind, std::string_view name, float value) {
    // Drops the oldest entry when full, so the 65th call pushes out the first and the reserved
    // storage never has to grow.
    if (calls_.size() == kCallLogCapacity) calls_.erase(calls_.begin());
    calls_.push_back(AnimatorCall{kind, name, value});
}

void Animator::SetTrigger(std::string_view name) {
    Record(AnimatorCallKind::SetTrigger, Set(name, ParamType::Trigger, 1.f).name, 0.f);
}

void Animator::ResetTrigger(std::string_view name) {
    Record(AnimatorCallKind::ResetTrigger, Set(name, ParamType::Trigger, 0.f).name, 0.f);
}

bool Animator::GetTrigger(std::string_view name) const {
    const Param* p = Find(name);
    // Only this getter checks the type: after SetBool(name, true) it returns false, while GetBool
    // accepts any nonzero value, such as a float of 0.5.
    return p && p->type == ParamType::Trigger && p->value != 0.f;
}

void Animator::SetBool(std::string_view name, bool value) {
    const float v = value ? 1.f : 0.f;
    Record(AnimatorCallKind::SetBool, Set(name, ParamType::Bool, v).name, v);
}

bool Animator::GetBool(std::string_view name) const {
    const Param* p = Find(name);
    return p && p->value != 0.f;
}

void Animator::SetFloat(std::string_view name, float value) {
    Record(AnimatorCallKind::SetFloat, Set(name, ParamType::Float, value).name, value);
}

float Animator::GetFloat(std::string_view name) const {
    const Param* p = Find(name);
    return p ? p->value : 0.f;
}

void Animator::SetInteger(std::string_view name, int value) {
    const float v = static_cast<float>(value);
    Record(AnimatorCallKind::SetInteger, Set(name, ParamType::Int, v).name, v);
}

int Animator::GetInteger(std::string_view name) const {
    const Param* p = Find(name);
    // The cast drops the fraction, so a parameter set to 2.7 by SetFloat reads as 2.
    return p ? static_cast<int>(p->value) : 0;
}

bool Animator::HasParameter(std::string_view name) const { return Find(name) != nullptr; }

void Animator::Play(std::string_view stateName) {
    currentState_ = Intern(stateName);
    ++playCount_;
    Record(AnimatorCallKind::Play, currentState_, 0.f);
}

int Animator::CountCalls(AnimatorCallKind kind, std::string_view name) const {
    return static_cast<int>(std::count_if(calls_.begin(), calls_.end(), [&](const AnimatorCall& c) {
        return c.kind == kind && c.name == name;
    }));
}

void Animator::Fields(FieldVisitor& v) {
    Field(v, "speed", speed);
    Field(v, "controller", controller);
}

}  // namespace engine
