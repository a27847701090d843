#pragma once
// WiredCall: one call of a response, described in a scene or asset file: a target, the
// type whose method is called (registered in the MethodRegistry) and the method's name.
//
//   {"target": {"ref": "door"}, "type": "SceneObject", "method": "SetActive", "argument": false}
//   {"target": {"ref": "hud"},  "type": "Text",       "method": "SetText"}
//   {"asset": {"asset": "OnLevelStart"}, "type": "GameEvent", "method": "Raise"}
//
// "target" names a scene object of the same file (for a scene-object type the object
// itself, for a component type the first component of that type on it, so the reference
// takes no "component" selector); "asset" names a data asset. The names are resolved
// once, when the file is read: what the call keeps is the target's handle and the
// method's function pointer. A method taking the values the response carries gets them;
// one taking a constant reads it from "argument", which exists only for such a method;
// the rest take nothing.
#include <typeinfo>

#include "engine/scene/FieldVisitor.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "game/framework/signalry/MethodRegistry.h"

namespace Signalry {

class WiredCall {
public:
    // Aims the call at `target` (a scene object, a component or an asset) from code.
    // False, leaving it unbound, when the type or method is unknown or the target does
    // not fit the type.
    bool Wire(engine::Object& target, std::string_view type, std::string_view method,
              const std::type_info& responseSignature);

    bool bound() const { return entry_ != nullptr; }
    // Null when unbound or the target is gone.
    engine::Object* target() const { return entry_ ? engine::Object::Resolve(bound_) : nullptr; }
    const MethodEntry* entry() const { return entry_; }
    // The constant of a method that takes one from the data.
    CallConstant& argument() { return argument_; }

    // Switched off, the call is skipped (a random response switches all but one off).
    bool enabled = true;

    // `args` holds one pointer per value of the response. Nothing when unbound, off, or
    // the target was destroyed.
    void Invoke(void* const* args) const {
        if (!enabled || !entry_) return;
        engine::Object* t = engine::Object::Resolve(bound_);
        if (!t) return;
        if (mode_ == Mode::Constant) entry_->callConstant(*t, entry_->function, argument_);
        else entry_->call(*t, entry_->function, mode_ == Mode::Values ? args : nullptr);
    }

    void FieldsFor(engine::FieldVisitor& v, const std::type_info& responseSignature);

private:
    enum class Mode { Values, Constant, Nothing };

    // Resolves type, method and target; leaves the call unbound when any is missing.
    void Bind(const std::type_info& responseSignature, bool report);

    engine::Ref<engine::SceneObject> target_;
    engine::Object* asset_ = nullptr;
    int type_ = -1;    // index among the registry's type names
    int method_ = -1;  // index among the type's method names
    CallConstant argument_;

    const MethodEntry* entry_ = nullptr;
    engine::Handle bound_;
    Mode mode_ = Mode::Nothing;
};

}  // namespace Signalry
