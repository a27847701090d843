/*
 * Turns a call described by names into what Invoke needs: a method entry, a target handle and an
 * argument mode. Wire fills the description from code and FieldsFor from data; both then hand over
 * to Bind, which derives the rest from it. Type and method are kept as indexes into the global
 * registry's name lists, so they mean something only together with that registry.
 */
#include "game/framework/signalry/WiredCall.h"

#include <span>

#include "engine/log/Log.h"

namespace Signalry {
namespace {

// Null for a missing type or an index outside its method list, which covers the -1 of an unknown
// method. The sign is tested before the cast, since -1 as std::size_t would be a huge number.
const MethodEntry* Pick(const TargetType* type, int method, const std::type_info& signature) {
    if (!type || method < 0 || static_cast<std::size_t>(method) >= type->methodNames.size()) return nullptr;
    return MethodRegistry::Resolve(*type, type->methodNames[static_cast<std::size_t>(method)], signature);
}

// A signature equal to the response's wins over the constant: such a method gets the live values
// even if it could take a constant.
bool TakesConstant(const MethodEntry* entry, const std::type_info& signature) {
    return entry && entry->constant != ConstantKind::None && *entry->signature != signature;
}

}  // namespace

bool WiredCall::Wire(engine::Object& target, std::string_view type, std::string_view method,
                     const std::type_info& responseSignature) {
    MethodRegistry& registry = MethodRegistry::Global();
    const TargetType* t = registry.FindType(type);
    type_ = registry.IndexOf(t);
    method_ = -1;
    // Without a match method_ stays -1, which Pick turns into no entry, so the call ends up
    // unbound.
    if (t)
        for (std::size_t i = 0; i < t->methodNames.size(); ++i)
            if (t->methodNames[i] == method) method_ = static_cast<int>(i);
    // Both are cleared first, so that wiring again from an asset to a scene object, or back,
    // leaves no old target behind.
    target_.Reset();
    asset_ = nullptr;
    // A component is stored as its scene object, the same form the data uses; Bind then looks for
    // the component on that object.
    if (auto* component = dynamic_cast<engine::Component*>(&target)) {
        target_ = &component->gameObject();
    } else if (auto* object = dynamic_cast<engine::SceneObject*>(&target)) {
        target_ = object;
    } else {
        asset_ = &target;
    }
    // Nothing is logged on this path; the caller learns of a misfit from the returned false.
    Bind(responseSignature, false);
    // A component given directly is the target, also when an earlier one on its object
    // has the same type.
    if (entry_ && t->kind == TargetKind::Component && t->accepts(&target)) bound_ = target.handle();
    return entry_ != nullptr;
}

// The order of the visits matters: the method names depend on the type just visited, and whether
// there is an argument, and of which kind, depends on both.
void WiredCall::FieldsFor(engine::FieldVisitor& v, const std::type_info& responseSignature) {
    MethodRegistry& registry = MethodRegistry::Global();
    engine::Field(v, "target", target_);
    engine::Field(v, "asset", asset_);
    v.VisitEnum("type", type_, registry.TypeNames());
    const TargetType* type = registry.TypeAt(type_);
    v.VisitEnum("method", method_, type ? std::span<const std::string_view>(type->methodNames)
                                        : std::span<const std::string_view>());
    const MethodEntry* entry = Pick(type, method_, responseSignature);
    if (TakesConstant(entry, responseSignature)) {
        switch (entry->constant) {
            case ConstantKind::Bool: engine::Field(v, "argument", argument_.boolValue); break;
            case ConstantKind::Int: engine::Field(v, "argument", argument_.intValue); break;
            case ConstantKind::Float: engine::Field(v, "argument", argument_.floatValue); break;
            case ConstantKind::String: engine::Field(v, "argument", argument_.stringValue); break;
            case ConstantKind::None: break;
        }
    }
    Bind(responseSignature, true);
}

// The old binding is dropped before anything is looked up, so each early return leaves the call
// unbound.
void WiredCall::Bind(const std::type_info& responseSignature, bool report) {
    entry_ = nullptr;
    bound_ = {};
    mode_ = Mode::Nothing;
    const TargetType* type = MethodRegistry::Global().TypeAt(type_);
    const MethodEntry* entry = Pick(type, method_, responseSignature);
    if (!entry) return;
    engine::Object* found = nullptr;
    switch (type->kind) {
        case TargetKind::SceneObject: found = target_.Get(); break;
        case TargetKind::Component:
            // The first component the type accepts is taken; later ones of the same type on that
            // object are passed over.
            if (engine::SceneObject* object = target_.Get())
                for (const auto& c : object->components())
                    if (type->accepts(c.get())) {
                        found = c.get();
                        break;
                    }
            break;
        case TargetKind::Asset:
            if (asset_ && type->accepts(asset_)) found = asset_;
            break;
    }
    if (!found) {
        // A file names its target by reference, resolved in a later pass than the type and
        // method: only a target that is there and does not fit is a mistake.
        engine::Object* named = type->kind == TargetKind::Asset ? asset_ : target_.Get();
        if (report && named)
            engine::Log::Error("Response call " + type->name + "." + entry->name + ": '" + named->name() +
                               "' has no " + type->name);
        return;
    }
    entry_ = entry;
    bound_ = found->handle();
    // For a response carrying a bool, a method with that same signature gets the values. One with
    // another signature and a constant kind gets the stored argument, and one with neither is
    // called with null arguments.
    mode_ = *entry->signature == responseSignature ? Mode::Values
            : TakesConstant(entry, responseSignature) ? Mode::Constant
                                                       : Mode::Nothing;
}

}  // namespace Signalry
