#pragma once
// FieldWriter: the writing visitor. Serialises what a component, asset or struct
// declares to JSON in declaration order, in the same value formats the reader takes, so
// a written file reads back to the same values. Floats are written in their shortest
// round-tripping form and rotations as Euler degrees in (-180, 180], to keep hand-edited
// files diff-clean; 64-bit integers are written exactly. A reference gets a "component"
// selector only when the object's name alone would read back as something else.
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/scene/FieldVisitor.h"

namespace engine {
class Component;
class Object;
class SceneObject;
}  // namespace engine

namespace data {

class Resources;

class FieldWriter final : public engine::FieldVisitor {
public:
    using Json = nlohmann::ordered_json;
    // Names a scene object in {"ref": ...}. Without one, a reference is written as the
    // names from its root ("Root/Child"), which reads back where roots' ids are their names.
    using PathOf = std::function<std::string(const engine::SceneObject&)>;

    // `resources` names asset references and component selectors (null writes such
    // assets as null and leaves selectors out).
    explicit FieldWriter(const Resources* resources = nullptr, PathOf pathOf = {});

    // The fields written so far, as one object.
    const Json& result() const { return root_; }

    // {"type": "Gate", ...fields}; the type name comes from the resources' registry. A
    // field named like a key of the component object ("type", "enabled") is written
    // as "$type", as the reader expects.
    static Json WriteComponent(engine::Component& component, const Resources& resources, PathOf pathOf = {});
    static Json WriteAsset(engine::Object& asset, const Resources& resources);

    void Visit(std::string_view name, bool& value) override;
    void Visit(std::string_view name, int& value) override;
    void Visit(std::string_view name, std::int64_t& value) override;
    void Visit(std::string_view name, std::uint64_t& value) override;
    void Visit(std::string_view name, float& value) override;
    void Visit(std::string_view name, double& value) override;
    void Visit(std::string_view name, std::string& value) override;
    void Visit(std::string_view name, engine::Vector2& value) override;
    void Visit(std::string_view name, engine::Vector3& value) override;
    void Visit(std::string_view name, engine::Vector4& value) override;
    void Visit(std::string_view name, engine::Quaternion& value) override;
    void Visit(std::string_view name, engine::Color& value) override;
    void VisitEnum(std::string_view name, int& value, std::span<const std::string_view> names) override;
    void VisitRef(std::string_view name, engine::ObjectRefField field) override;
    void VisitAsset(std::string_view name, engine::AssetRefField field) override;
    void VisitTemplate(std::string_view name, const engine::ObjectTemplate*& value) override;
    void VisitList(std::string_view name, engine::ListField& list) override;
    void VisitStruct(std::string_view name, engine::StructField& fields) override;

    // A file's text: two-space indent, members in declaration order, a final newline.
    // Invalid UTF-8 in strings is replaced rather than thrown about.
    static std::string ToText(const Json& json);

    // The shortest decimal that reads back as the same float, as a JSON number.
    static Json Number(float value);

private:
    void Put(std::string_view name, Json value);

    const Resources* resources_;
    PathOf pathOf_;
    Json root_ = Json::object();
    std::vector<Json*> stack_;  // innermost container last
};

}  // namespace data
