/*
 * Records a Reference for each object, asset or template field met while a target hands its fields
 * to the visitor. prefix_ and element_ hold the current place; lists and structs change them for
 * their contents and put them back afterwards, so paths come out right at any depth.
 */
#include "app/validate/ReferenceFields.h"

#include "engine/scene/Object.h"

namespace app {

std::string ReferenceFields::PathOf(std::string_view name) const {
    if (name.empty()) return element_;
    return prefix_.empty() ? std::string(name) : prefix_ + "." + std::string(name);
}

void ReferenceFields::Add(std::string_view name, bool set, const engine::ObjectTemplate* tmpl) {
    // True for a bare element alone: a named field of a struct in a list, as in pools[3].Template,
    // gives false.
    found_.push_back(Reference{PathOf(name), set, name.empty() && !element_.empty(), tmpl});
}

void ReferenceFields::VisitRef(std::string_view name, engine::ObjectRefField field) {
    Add(name, engine::Object::Resolve(*field.handle) != nullptr);
}

void ReferenceFields::VisitAsset(std::string_view name, engine::AssetRefField field) {
    Add(name, *field.slot != nullptr);
}

void ReferenceFields::VisitTemplate(std::string_view name, const engine::ObjectTemplate*& value) {
    Add(name, value != nullptr, value);
}

void ReferenceFields::VisitList(std::string_view name, engine::ListField& list) {
    const std::string base = PathOf(name);
    const std::string outer = element_;
    for (std::size_t i = 0; i < list.Size(); ++i) {
        element_ = base + "[" + std::to_string(i) + "]";
        list.VisitElement(i, *this);
    }
    element_ = outer;
}

void ReferenceFields::VisitStruct(std::string_view name, engine::StructField& fields) {
    const std::string outerPrefix = prefix_;
    const std::string outerElement = element_;
    // Must come before element_ is cleared, since a struct in a list has no name and takes its
    // path, such as pools[3], from there.
    prefix_ = PathOf(name);
    element_.clear();
    fields.VisitFields(*this);
    prefix_ = outerPrefix;
    element_ = outerElement;
}

}  // namespace app
