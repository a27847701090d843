/*
 * Turns the declared fields of a component or asset into JSON in the shapes FieldReader takes.
 * Each visit makes one Json value and hands it to Put, which adds it to the container on top of
 * stack_. Lists and structs push a local container, visit their contents into it, pop it and then
 * Put it into the one below. The two static Write functions add the type name first and return the
 * finished root.
 */
#include "data/FieldWriter.h"

#include <algorithm>
#include <cmath>

#include "data/Resources.h"
#include "engine/math/NumberText.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace data {
namespace {

// Walks up the parents and puts each name in front: "Leaf" becomes "Child/Leaf", then
// "Root/Child/Leaf".
std::string NamesFromRoot(const engine::SceneObject& object) {
    std::string path = object.name();
    for (const engine::Transform* t = object.transform().parent(); t; t = t->parent())
        path = t->gameObject().name() + "/" + path;
    return path;
}

// True when the channel is exactly a byte value over 255, as "#RRGGBB" reads it.
bool IsByte(float c) {
    // Written as a negated test so that NaN, which fails both comparisons, is refused before
    // lround sees it.
    if (!(c >= 0.f && c <= 1.f)) return false;
    // 0.2 gives 51, and 51 / 255 is the same float, so it passes. 0.5 gives 127.5, rounded to 128,
    // and 128 / 255 is not 0.5, so it fails.
    return static_cast<float>(std::lround(c * 255.f)) / 255.f == c;
}

// Euler degrees from eulerAngles() lie in [0, 360); files read better in (-180, 180],
// with the noise of the conversion rounded off.
float TidyAngle(float degrees) {
    // 270 becomes -90 and 180 stays. 359.9999 becomes about -0.0001, which rounds to negative
    // zero; the last line turns that into plain 0.
    if (degrees > 180.f) degrees -= 360.f;
    float rounded = std::round(degrees * 1000.f) / 1000.f;
    return rounded == 0.f ? 0.f : rounded;
}

}  // namespace

FieldWriter::FieldWriter(const Resources* resources, PathOf pathOf)
    : resources_(resources), pathOf_(std::move(pathOf)) {
    // The bottom of the stack is the address of this writer's own root_, so a copied or moved
    // writer would still point into the old one.
    stack_.push_back(&root_);
}

FieldWriter::Json FieldWriter::Number(float value) {
    if (!std::isfinite(value)) return Json(nullptr);
    // The double nearest to the float's shortest decimal prints as that decimal.
    // Parse reads every finite Shortest; the float itself stands in should it not.
    double nearest = static_cast<double>(value);
    // For 0.1f the text "0.1" is read back as the double 0.1. A direct cast would print as
    // 0.10000000149011612.
    if (engine::NumberText::Parse(engine::NumberText::Shortest(value), nearest) != engine::NumberText::Parsed::Ok)
        nearest = static_cast<double>(value);
    return Json(nearest);
}

std::string FieldWriter::ToText(const Json& json) {
    // The replace handler swaps invalid UTF-8 for the replacement character, where the default one
    // would throw.
    return json.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
}

// In an array the name is ignored and the order of the calls gives the position; in an object a
// repeated name overwrites the earlier value.
void FieldWriter::Put(std::string_view name, Json value) {
    Json& top = *stack_.back();
    if (top.is_array()) {
        top.push_back(std::move(value));
    } else {
        top[std::string(name)] = std::move(value);
    }
}

void FieldWriter::Visit(std::string_view name, bool& value) { Put(name, value); }
void FieldWriter::Visit(std::string_view name, int& value) { Put(name, value); }
void FieldWriter::Visit(std::string_view name, std::int64_t& value) { Put(name, value); }
void FieldWriter::Visit(std::string_view name, std::uint64_t& value) { Put(name, value); }
void FieldWriter::Visit(std::string_view name, float& value) { Put(name, Number(value)); }
// Non-finite values have no JSON form and are written as null, as for floats.
void FieldWriter::Visit(std::string_view name, double& value) {
    Put(name, std::isfinite(value) ? Json(value) : Json(nullptr));
}
void FieldWriter::Visit(std::string_view name, std::string& value) { Put(name, value); }

void FieldWriter::Visit(std::string_view name, engine::Vector2& value) {
    Put(name, Json::array({Number(value.x), Number(value.y)}));
}
void FieldWriter::Visit(std::string_view name, engine::Vector3& value) {
    Put(name, Json::array({Number(value.x), Number(value.y), Number(value.z)}));
}
void FieldWriter::Visit(std::string_view name, engine::Vector4& value) {
    Put(name, Json::array({Number(value.x), Number(value.y), Number(value.z), Number(value.w)}));
}

void FieldWriter::Visit(std::string_view name, engine::Quaternion& value) {
    engine::Vector3 e = value.eulerAngles();
    Put(name, Json::array({Number(TidyAngle(e.x)), Number(TidyAngle(e.y)), Number(TidyAngle(e.z))}));
}

void FieldWriter::Visit(std::string_view name, engine::Color& value) {
    // The short form is used only when all four channels survive it exactly. Otherwise the floats
    // are written, with alpha included even when it is 1.
    if (IsByte(value.r) && IsByte(value.g) && IsByte(value.b) && IsByte(value.a)) {
        Put(name, "#" + (value.a == 1.f ? value.ToHtml() : value.ToHtmlRGBA()));
        return;
    }
    Put(name, Json::array({Number(value.r), Number(value.g), Number(value.b), Number(value.a)}));
}

void FieldWriter::VisitEnum(std::string_view name, int& value, std::span<const std::string_view> names) {
    // A value outside the names is written as its number, which also keeps the index in range.
    if (value >= 0 && static_cast<std::size_t>(value) < names.size()) {
        Put(name, std::string(names[static_cast<std::size_t>(value)]));
    } else {
        Put(name, value);
    }
}

// A component is written through the object that owns it. A handle that leads to neither an object
// nor a component becomes null.
void FieldWriter::VisitRef(std::string_view name, engine::ObjectRefField field) {
    engine::Object* target = engine::Object::Resolve(*field.handle);
    engine::SceneObject* object = dynamic_cast<engine::SceneObject*>(target);
    if (auto* c = dynamic_cast<engine::Component*>(target)) object = &c->gameObject();
    if (!object) return Put(name, nullptr);
    Json ref{{"ref", pathOf_ ? pathOf_(*object) : NamesFromRoot(*object)}};
    // What the reader takes from the object's name alone: the object when the field
    // takes one, else its first component that fits.
    const engine::Object* plain = field.accepts(object) ? object : nullptr;
    for (std::size_t i = 0; !plain && i < object->components().size(); ++i)
        if (field.accepts(object->components()[i].get())) plain = object->components()[i].get();
    // The selector is added only when the plain reference would lead elsewhere. If the field fits
    // components A and B in that order and holds B, `plain` is A, so B's type name is written. The
    // name comes from the registry, hence the need for resources_.
    if (plain != target && resources_) ref["component"] = resources_->registry().NameOf(typeid(*target));
    Put(name, std::move(ref));
}

void FieldWriter::VisitAsset(std::string_view name, engine::AssetRefField field) {
    if (!*field.slot) return Put(name, nullptr);
    Put(name, Json{{"asset", field.toObject(*field.slot)->name()}});
}

void FieldWriter::VisitTemplate(std::string_view name, const engine::ObjectTemplate*& value) {
    if (!value) return Put(name, nullptr);
    Put(name, Json{{"template", value->name()}});
}

void FieldWriter::VisitList(std::string_view name, engine::ListField& list) {
    Json array = Json::array();
    // The pointer to the local is popped before Put, so that the finished array lands in the
    // enclosing container and not in itself.
    stack_.push_back(&array);
    for (std::size_t i = 0; i < list.Size(); ++i) list.VisitElement(i, *this);
    stack_.pop_back();
    Put(name, std::move(array));
}

void FieldWriter::VisitStruct(std::string_view name, engine::StructField& fields) {
    Json object = Json::object();
    stack_.push_back(&object);
    fields.VisitFields(*this);
    stack_.pop_back();
    Put(name, std::move(object));
}

FieldWriter::Json FieldWriter::WriteComponent(engine::Component& component, const Resources& resources,
                                              PathOf pathOf) {
    FieldWriter writer(&resources, std::move(pathOf));
    writer.root_["type"] = resources.registry().NameOf(typeid(component));
    // Written only when false, so a missing "enabled" stands for an enabled component.
    if (!component.enabled()) writer.root_["enabled"] = false;
    component.Fields(writer);
    return writer.root_;
}

FieldWriter::Json FieldWriter::WriteAsset(engine::Object& asset, const Resources& resources) {
    FieldWriter writer(&resources);
    writer.root_["type"] = resources.registry().NameOf(typeid(asset));
    // An asset is passed as a plain Object, so the registry finds the fields to visit.
    resources.registry().VisitAssetFields(asset, writer);
    return writer.root_;
}

}  // namespace data
