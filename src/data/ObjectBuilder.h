#pragma once
// ObjectBuilder: turns the object descriptions of one data file (a scene's objects, a
// template's tree) into scene objects, collecting every mistake as a LoadError instead
// of stopping at the first. The objects are made while their scene is building, so no
// lifecycle runs; when errors were found the caller discards what was made.
//
// Object description:
//   {"id": "gun", "name": "Gun", "tag": "Player", "layer": "Gate" | 3, "active": true,
//    "transform": {"position": [x, y, z], "rotation": [ex, ey, ez], "scale": [x, y, z]},
//    "components": [{"type": "BoxCollider", "enabled": true, ...fields}],
//    "children": [...]}
// Template instance:
//   {"id": "g1", "template": "Gate", "name": "Gate (2)", "tag", "layer", "active",
//    "transform": {...}, "overrides": {".": {"Gate": {"value": 5}},
//                                      "Door": {"active": false, "MeshRenderer": {...}}}}
// Every key is optional; "name" defaults to the id (an instance's to its template
// root's name), "active" to true, "tag" to "Untagged", "layer" to 0, "enabled" to true.
// Override keys are object paths inside the instance ("." is its root); each names object
// properties (active, tag, layer, transform) and component types with fields to set
// (the first component of that type on the object).
//
// References {"ref": "id/Child"} (with an optional "component": "Type" selector, see
// FieldReader) resolve among the objects of the same file, after the whole file is
// built; a template copy is its own file, so its references point inside the copy,
// while an instance's overrides belong to the file that places the instance.
#include <initializer_list>
#include <string>
#include <unordered_map>
#include <vector>

#include "data/FieldReader.h"
#include "data/JsonValue.h"
#include "data/LoadError.h"
#include "data/ObjectPath.h"
#include "data/SceneReview.h"

namespace engine {
class Component;
class Scene;
class SceneObject;
class Transform;
}  // namespace engine

namespace data {

class Resources;
class Template;

class ObjectBuilder {
public:
    // Bounds on what one file may make, so a line of JSON cannot expand into millions of
    // objects: every object a build creates counts, template copies included. A long
    // level (finish rows, domino trains, a hundred gates) makes a few thousand objects;
    // 20,000 leaves ample room and caps a file at tens of megabytes.
    static constexpr int kMaxObjects = 20000;
    // Template instances inside template instances, this many deep at most.
    static constexpr int kMaxTemplateDepth = 16;

    ObjectBuilder(Resources& resources, std::vector<LoadError>& errors);
    ~ObjectBuilder();

    // The "objects" array of a scene document, as roots of `scene`; `made` receives the
    // roots that were created (also when errors were found, so they can be discarded).
    void BuildScene(const JsonValue& objects, const std::string& file, engine::Scene& scene,
                    std::vector<engine::SceneObject*>& made);
    // One independent copy of a template under `parent` (or as a root). Null when the
    // root itself could not be made; check the error list either way.
    engine::SceneObject* BuildTemplate(const Template& tmpl, engine::Scene& scene, engine::Transform* parent);

    // Every component made from a description so far, with where it was written.
    const SceneReview::PlacedList& placed() const { return placed_; }

    // Takes a tree made during building out of its scene and frees it; no callbacks run.
    static void Discard(engine::SceneObject& root);

private:
    class Scope;
    struct Pending {
        engine::Component* component;
        const JsonValue* json;
        ObjectPath objectPath;
        std::string_view typeName;  // in the file's parsed form, which outlives the build
    };

    engine::SceneObject* BuildObject(const JsonValue& json, engine::Scene& scene, engine::Transform* parent,
                                     Scope& scope, std::string_view parentPath);
    engine::SceneObject* BuildInstance(const JsonValue& json, engine::Scene& scene, engine::Transform* parent,
                                       Scope& scope, std::string_view parentPath);
    // Counts one more object; false (reported once) past kMaxObjects.
    bool CountObject(const Scope& scope, std::string_view path, const JsonValue& json);
    void RegisterId(const JsonValue& json, engine::SceneObject& object, Scope& scope, std::string_view path);
    // tag, layer, active and transform, whichever the description has.
    void ApplyProperties(const JsonValue& json, engine::SceneObject& object, Scope& scope, std::string_view path);
    void AddComponent(const JsonValue& json, engine::SceneObject& object, Scope& scope, std::string_view path);
    void ReadComponent(const JsonValue& json, engine::Component& component, Scope& scope, std::string_view path,
                       std::string_view typeName);
    void ApplyOverrides(const JsonValue& overrides, engine::SceneObject& root, const Template& tmpl, Scope& scope,
                        std::string_view path);
    void ResolveReferences(Scope& scope);
    bool CheckKeys(const JsonValue& json, std::initializer_list<std::string_view> allowed, const char* what,
                   std::string_view file, std::string_view path);
    void Error(std::string_view file, std::string_view path, const JsonValue& at, std::string message,
               std::string component = {}, std::string field = {});

    Resources& resources_;
    std::vector<LoadError>& errors_;
    std::vector<const Template*> building_;  // templates being copied, outermost first
    SceneReview::PlacedList placed_;
    int objectsMade_ = 0;
    bool overLimit_ = false;  // reported once; nothing more is made after it
    // The instance of the builder's own file whose expansion is under way: where an
    // overflow inside template copies is reported.
    struct Outer {
        std::string_view file;  // both outlive the expansion
        std::string_view path;
        const JsonValue* at = nullptr;
    } outer_;
};

}  // namespace data
