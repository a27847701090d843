#pragma once
// FieldReader: the reading visitor. Sets the fields a component, asset or struct
// declares from one JSON object, and reports every mistake as a LoadError: keys the type
// does not declare, values of the wrong type or out of range, unknown enum names, and
// references that name nothing. Fields missing from the JSON keep their current value
// (the constructor default on a fresh object).
//
// A scene reference {"ref": "id/Child"} names an object: the field gets the object
// itself when its type takes one, else the object's first component that fits the field.
// {"ref": "id/Child", "component": "Text"} picks the object's first component of that
// registered type instead, for fields that take more than one kind of component.
//
// References to scene objects can only be resolved once every object of the file
// exists, so a file is read in two passes over the same JSON: Values sets everything
// except scene references (and checks their shape), References then resolves only them.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "data/JsonValue.h"
#include "data/LoadError.h"
#include "data/ObjectPath.h"
#include "engine/scene/FieldVisitor.h"

namespace engine {
class Object;
class ObjectTemplate;
class SceneObject;
}  // namespace engine

namespace data {

class ComponentRegistry;

// The lookups a reading pass needs from the file and the run it belongs to. On failure
// each returns null and says why in `why` (completing "reference 'x': ...").
class ReadScope {
public:
    virtual ~ReadScope() = default;
    virtual engine::SceneObject* FindObject(std::string_view path, std::string& why) = 0;
    virtual engine::Object* FindAsset(std::string_view name, std::string& why) = 0;
    virtual const engine::ObjectTemplate* FindTemplate(std::string_view name, std::string& why) = 0;
    virtual const ComponentRegistry& registry() const = 0;
};

class FieldReader final : public engine::FieldVisitor {
public:
    enum class Pass {
        Values,      // everything but scene references
        References,  // only scene references
        All,         // both at once, for targets that cannot hold scene references (assets)
    };

    // The file, object path and component every error names; views of strings that
    // outlive the reader (an error copies them).
    struct Where {
        std::string_view file;
        std::string_view objectPath;
        std::string_view component;
    };

    // Errors are appended to `errors`. `object` must be a JSON object (the caller checks).
    FieldReader(const JsonValue& object, ReadScope& scope, Pass pass, std::vector<LoadError>& errors, Where where);
    ~FieldReader() override;
    FieldReader(const FieldReader&) = delete;
    FieldReader& operator=(const FieldReader&) = delete;

    // A key of the object that the caller reads itself ("type", "enabled"). A declared
    // field of the same name is read from "$<name>" instead ("$type" for Image's type).
    void Reserve(std::string_view key);
    // After the target's Fields(): one error per key it did not declare. Values/All only.
    void ReportUnknownFields();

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
    void VisitInteger(std::string_view name, std::int64_t& value, std::int64_t min, std::int64_t max) override;

private:
    // One JSON object being read: the component itself or a nested struct.
    struct Frame {
        const JsonValue* object = nullptr;
        FieldPath prefix;                 // field path of the struct, "" at the top
        std::vector<bool> used;           // per member: read by a declared field or ignored
        // The names the target's Fields() declared, for the unknown-field message: views of
        // the names it passes, which are string literals (or views of them).
        std::vector<std::string_view> declared;
    };

    // A frame for `object` with the storage of one a finished reader gave back (so a scene
    // rebuilt again reads its fields without allocating), and the giving back.
    static Frame TakeFrame(const JsonValue& object, std::string_view prefix);
    static void GiveBack(Frame&& frame);

    // Where a value was read. Its field path ("stats.damage", "items[2]", "offset[1]") is
    // put together only for an error or a nested struct, not for every field read.
    struct At {
        std::string_view prefix;  // the enclosing struct's path, or a list's for its element
        std::string_view name;    // empty for a list element
        int index = -1;           // the list element's, or -1
        int item = -1;            // an item of the value itself ([x, y, z]), or -1
    };
    static FieldPath PathOf(const At& at);

    // The JSON value for the field `name` (null when absent) and where it is.
    const JsonValue* Take(std::string_view name, At& path);
    bool ReadsValues() const { return pass_ != Pass::References; }
    bool ReadsReferences() const { return pass_ != Pass::Values; }
    void Error(const JsonValue& at, const At& path, std::string message);
    void ReportUnknown(const Frame& frame);
    bool ReadFloats(const JsonValue& json, const At& path, float* out, std::size_t count,
                    const char* shape);
    bool ReadFloat(const JsonValue& json, const At& path, float& out);
    // An integer of type I within [min, max].
    template <class I>
    void ReadInteger(std::string_view name, I& value, I min, I max);
    // {"<key>": "<name>"}; false after reporting a malformed value.
    bool ReadNamed(const JsonValue& json, const At& path, const char* key, std::string& out);
    // The "ref" string of a well-formed scene reference whose selector, if any, names a
    // component type; null otherwise (reported when `report`).
    const JsonValue* ReadRef(const JsonValue& json, const At& path, bool report);

    ReadScope& scope_;
    Pass pass_;
    std::vector<LoadError>& errors_;
    Where where_;
    LoadError ErrorAt(int line, int column) const;
    Frame top_;                  // the target's own object
    std::vector<Frame> nested_;  // the structs being read inside it, innermost last
    Frame& Current() { return nested_.empty() ? top_ : nested_.back(); }
    // Set while a list element is visited: the element, its list's path and its index.
    const JsonValue* element_ = nullptr;
    std::string_view elementList_;
    int elementIndex_ = -1;
};

}  // namespace data
