/*
 * Turns the parsed JSON of scenes and templates into live objects, adding mistakes to an error
 * list and carrying on with what can still be built. The first pass creates objects, registers ids
 * and reads plain values; the second fills in references, once the ids they may name are known. A
 * "template" key makes BuildObject recurse through BuildInstance and BuildTemplate, and each
 * template copy gets a Scope of its own for ids and waiting references. The stack of open
 * templates, the object count and the outermost instance belong to the builder, so they span these
 * nested scopes. The parsed JSON must outlive the build, because names, ids and waiting components
 * point into it.
 */
#include "data/ObjectBuilder.h"

#include <algorithm>

#include "data/ComponentRegistry.h"
#include "data/Resources.h"
#include "data/Template.h"
#include "engine/physics/LayerMask.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace data {
namespace {

// An empty parent adds no slash: "" and "Root" give "Root", then "Root" and "Child" give
// "Root/Child".
ObjectPath JoinPath(std::string_view parent, std::string_view name) {
    ObjectPath path;
    path.reserve(parent.size() + 1 + name.size());
    if (!parent.empty()) path.append(parent).append(1, '/');
    path.append(name);
    return path;
}

std::string Position(int line, int column) { return std::to_string(line) + ":" + std::to_string(column); }

// Whether a component's description holds a scene reference ({"ref": ...}) anywhere: only
// those have anything for the reference pass, which reads nothing else.
bool HoldsReference(const JsonValue& json) {
    // The key is matched by name at any depth, so a field that merely happens to be called "ref"
    // costs a second pass, but no reference nested in lists or structs is missed.
    if (json.IsObject()) {
        for (const JsonMember& m : json.members)
            if (SameKey(m.key, "ref") || HoldsReference(m.value)) return true;
    } else if (json.IsArray()) {
        for (const JsonValue& item : json.items)
            if (HoldsReference(item)) return true;
    }
    return false;
}

}  // namespace

// The objects of one file being built: its ids and the reference passes still to run.
class ObjectBuilder::Scope final : public ReadScope {
public:
    // The view is taken before the pointer is moved, which relies on `file` being declared before
    // `sharedFile`. Moving the pointer leaves the string where it is, so the view stays valid as
    // long as the scope.
    Scope(ObjectBuilder& builder, std::shared_ptr<const std::string> file)
        : builder_(builder), file(*file), sharedFile(std::move(file)) {}

    // Resolves "gate/Arm/Tip" by looking up the id "gate" in this scope and then searching
    // "Arm/Tip" below that object. Names of root objects are not tried, and ids inside a template
    // copy are out of reach, though its children can be found by path from the instance's id.
    engine::SceneObject* FindObject(std::string_view path, std::string& why) override {
        const std::size_t slash = path.find('/');
        const std::string_view id = path.substr(0, slash);
        auto it = ids.find(id);
        if (it == ids.end()) {
            why = "no object with id " + Quoted(id) + " in this file";
            return nullptr;
        }
        engine::SceneObject* object = it->second.object;
        if (slash == std::string_view::npos) return object;
        const std::string_view rest = path.substr(slash + 1);
        engine::Transform* child = object->transform().Find(rest);
        // A trailing slash, as in "gate/", leaves an empty rest and is an error rather than
        // another way to write "gate".
        if (!child || rest.empty()) {
            why = Quoted(id) + " has no child " + Quoted(std::string(rest));
            return nullptr;
        }
        return &child->gameObject();
    }

    engine::Object* FindAsset(std::string_view name, std::string& why) override {
        return builder_.resources_.LoadAsset(name, &why);
    }

    const engine::ObjectTemplate* FindTemplate(std::string_view name, std::string& why) override {
        return builder_.resources_.LoadTemplate(name, &why);
    }

    const ComponentRegistry& registry() const override { return builder_.resources_.registry(); }

    // The position is that of the id's value, kept so that a later duplicate can say where the
    // first one stands.
    struct IdEntry {
        engine::SceneObject* object;
        int line;
        int column;
    };

    ObjectBuilder& builder_;
    std::string_view file;
    std::shared_ptr<const std::string> sharedFile;  // the same, for what outlives the scope
    // Keyed by the ids in the file's parsed form, which outlives the build.
    std::unordered_map<std::string_view, IdEntry, std::hash<std::string_view>, std::equal_to<>,
                       engine::ObjectStorageAllocator<std::pair<const std::string_view, IdEntry>>>
        ids;
    // Components whose references are still to be read, in the order their values were read;
    // ResolveReferences empties it.
    std::vector<Pending, engine::ObjectStorageAllocator<Pending>> pending;
};

ObjectBuilder::ObjectBuilder(Resources& resources, std::vector<LoadError>& errors)
    : resources_(resources), errors_(errors) {}

ObjectBuilder::~ObjectBuilder() = default;

// Takes the position from a value. Problems with a key itself are pushed directly with the
// member's own line and column, so that they point at the key.
void ObjectBuilder::Error(std::string_view file, std::string_view path, const JsonValue& at, std::string message,
                          std::string component, std::string field) {
    errors_.push_back(LoadError{std::string(file), std::string(path), std::move(component), std::move(field), at.line, at.column,
                                std::move(message)});
}

// Reports every unknown key, not just the first. BuildObject and BuildInstance go on regardless of
// the result, so a misspelt key costs an error but not the object.
bool ObjectBuilder::CheckKeys(const JsonValue& json, std::initializer_list<std::string_view> allowed,
                              const char* what, std::string_view file, std::string_view path) {
    bool ok = true;
    for (const JsonMember& m : json.members) {
        if (std::any_of(allowed.begin(), allowed.end(), [&](std::string_view k) { return SameKey(k, m.key); }))
            continue;
        std::string list;
        for (std::string_view k : allowed) list += (list.empty() ? "" : ", ") + std::string(k);
        errors_.push_back(LoadError{std::string(file), std::string(path), "", "", m.line, m.column,
                                    "unknown key " + Quoted(m.key) + " (" + what + " takes: " + list + ")"});
        ok = false;
    }
    return ok;
}

// All roots share one scope, and references wait until the last root is built, so an object may
// refer to one that comes later in the file or under another root. Roots that could not be built
// are left out of `made`.
void ObjectBuilder::BuildScene(const JsonValue& objects, const std::string& file, engine::Scene& scene,
                               std::vector<engine::SceneObject*>& made) {
    Scope scope(*this, std::make_shared<const std::string>(file));
    for (const JsonValue& json : objects.items)
        if (engine::SceneObject* root = BuildObject(json, scene, nullptr, scope, "")) made.push_back(root);
    ResolveReferences(scope);
}

// The fresh scope keeps the ids of one copy apart from those of other copies and of the enclosing
// file. The template's own references are resolved before this returns, and so before the caller
// applies any overrides. Paths in errors start again at the template's root. `building_` is popped
// even when no root was made, otherwise the next use of this template would look like a
// self-reference.
engine::SceneObject* ObjectBuilder::BuildTemplate(const Template& tmpl, engine::Scene& scene,
                                                  engine::Transform* parent) {
    building_.push_back(&tmpl);
    Scope scope(*this, tmpl.sharedFile());
    engine::SceneObject* root = BuildObject(tmpl.root(), scene, parent, scope, "");
    ResolveReferences(scope);
    building_.pop_back();
    return root;
}

// Returns null when the value is not an object, the object limit is reached or a template instance
// fails. Other mistakes are reported and the object is still built, with the faulty part left out.
engine::SceneObject* ObjectBuilder::BuildObject(const JsonValue& json, engine::Scene& scene,
                                                engine::Transform* parent, Scope& scope,
                                                std::string_view parentPath) {
    if (!json.IsObject()) {
        Error(scope.file, parentPath, json, "expected an object, got " + json.Describe());
        return nullptr;
    }
    if (json.Find("template")) return BuildInstance(json, scene, parent, scope, parentPath);

    std::string_view name = "GameObject";  // in the parsed form or a literal: both outlive the build
    // The name falls back from "name" to "id" to "GameObject", so {"id": "gate"} makes an object
    // called "gate". An invalid "name" is reported and the fallback is kept.
    if (const JsonValue* id = json.Find("id"); id && id->IsString() && !id->string.empty()) name = id->string;
    if (const JsonValue* n = json.Find("name")) {
        if (n->IsString() && !n->string.empty()) {
            name = n->string;
        } else {
            Error(scope.file, JoinPath(parentPath, name), *n, "expected a non-empty string, got " + n->Describe());
        }
    }
    const ObjectPath path = JoinPath(parentPath, name);
    // Counting comes before creation, so an object beyond the limit is not made and its children
    // are not visited.
    if (!CountObject(scope, path, json)) return nullptr;
    CheckKeys(json, {"id", "name", "tag", "layer", "active", "transform", "components", "children"}, "an object",
              scope.file, path);

    engine::SceneObject& object = scene.CreateObject(std::string(name), parent);
    RegisterId(json, object, scope, path);
    ApplyProperties(json, object, scope, path);

    if (const JsonValue* components = json.Find("components")) {
        if (!components->IsArray()) {
            Error(scope.file, path, *components, "expected an array of components, got " + components->Describe());
        } else {
            for (const JsonValue& c : components->items) AddComponent(c, object, scope, path);
        }
    }
    if (const JsonValue* children = json.Find("children")) {
        if (!children->IsArray()) {
            Error(scope.file, path, *children, "expected an array of objects, got " + children->Describe());
        } else {
            // The result is not needed: a child that fails has already reported why, and its
            // siblings are still built.
            for (const JsonValue& child : children->items) BuildObject(child, scene, &object.transform(), scope, path);
        }
    }
    return &object;
}

// Builds a plain copy of the template first, then lays the instance's name, id, properties and
// overrides over it. The errors found here belong to the enclosing file, while those inside the
// copy are reported against the template's file.
engine::SceneObject* ObjectBuilder::BuildInstance(const JsonValue& json, engine::Scene& scene,
                                                  engine::Transform* parent, Scope& scope,
                                                  std::string_view parentPath) {
    const JsonValue& nameJson = *json.Find("template");
    if (!nameJson.IsString() || nameJson.string.empty()) {
        Error(scope.file, JoinPath(parentPath, "<instance>"), nameJson,
              "expected a template name, got " + nameJson.Describe());
        return nullptr;
    }
    std::string_view name = nameJson.string;
    if (const JsonValue* n = json.Find("name"); n && n->IsString() && !n->string.empty()) name = n->string;
    ObjectPath path = JoinPath(parentPath, name);
    CheckKeys(json, {"id", "template", "name", "tag", "layer", "active", "transform", "overrides"},
              "a template instance", scope.file, path);

    std::string why;
    const Template* tmpl = resources_.LoadTemplate(nameJson.string, &why);
    if (!tmpl) {
        Error(scope.file, path, nameJson, "template " + Quoted(nameJson.string) + ": " + why);
        return nullptr;
    }
    // `building_` holds just the templates currently open. A that contains B that contains A is
    // caught at the inner A, while two instances of A side by side are fine because the first was
    // popped before the second starts.
    if (std::find(building_.begin(), building_.end(), tmpl) != building_.end()) {
        Error(scope.file, path, nameJson, "template " + Quoted(tmpl->name()) + " contains an instance of itself");
        return nullptr;
    }
    if (building_.size() >= static_cast<std::size_t>(kMaxTemplateDepth)) {
        Error(scope.file, path, nameJson,
              "templates nest more than " + std::to_string(kMaxTemplateDepth) + " deep here (the limit)");
        return nullptr;
    }
    // Only the outermost instance is remembered, so that a breach of the object limit deep inside
    // nested templates is reported at the line of the enclosing file that started them. It is
    // reset as soon as the copy is done, whether or not that succeeded.
    const bool outermost = !outer_.at;
    if (outermost) outer_ = Outer{scope.file, path, &nameJson};
    engine::SceneObject* root = BuildTemplate(*tmpl, scene, parent);
    if (outermost) outer_ = Outer{};
    if (!root) return nullptr;

    if (const JsonValue* n = json.Find("name")) {
        if (n->IsString() && !n->string.empty()) {
            root->SetName(n->string);
        } else {
            Error(scope.file, path, *n, "expected a non-empty string, got " + n->Describe());
        }
    }
    // Without a "name" on the instance, the root keeps the name it got in the template, which may
    // differ from the template's name used in the path so far.
    path = JoinPath(parentPath, root->name());
    // The id goes into the enclosing file's scope, where that file's references can find the
    // instance's root.
    RegisterId(json, *root, scope, path);
    ApplyProperties(json, *root, scope, path);
    // Overrides come last, so a "tag" under "." wins over a "tag" written directly on the
    // instance.
    if (const JsonValue* overrides = json.Find("overrides")) ApplyOverrides(*overrides, *root, *tmpl, scope, path);
    return root;
}

// Admits objects up to and including number kMaxObjects. The next one sets `overLimit_` and
// reports the error once; later calls are refused without another message, which keeps one runaway
// file from flooding the list.
bool ObjectBuilder::CountObject(const Scope& scope, std::string_view path, const JsonValue& json) {
    if (overLimit_) return false;
    if (++objectsMade_ <= kMaxObjects) return true;
    overLimit_ = true;
    const std::string message = "this file makes more than " + std::to_string(kMaxObjects) +
                                " objects, template copies included (the limit for one file)";
    if (outer_.at) {
        Error(outer_.file, outer_.path, *outer_.at, message);
    } else {
        Error(scope.file, path, json, message);
    }
    return false;
}

// A slash is refused because FindObject cuts a reference at its first slash, so an id containing
// one could not be found.
void ObjectBuilder::RegisterId(const JsonValue& json, engine::SceneObject& object, Scope& scope,
                               std::string_view path) {
    const JsonValue* id = json.Find("id");
    if (!id) return;
    if (!id->IsString() || id->string.empty() || id->string.find('/') != std::string::npos) {
        Error(scope.file, path, *id, "expected an id without '/', got " + id->Describe());
        return;
    }
    // emplace leaves an existing entry alone, so with a duplicate the first object keeps the id.
    // The second object still exists, but no reference reaches it by that id.
    auto [it, inserted] = scope.ids.emplace(id->string, Scope::IdEntry{&object, id->line, id->column});
    if (!inserted)
        Error(
            scope.file, path, *id,
            "duplicate id " + Quoted(id->string) + " (first at " + Position(it->second.line, it->second.column) + ")");
}

// Serves new objects, template instances and override targets alike. Keys that are absent change
// nothing, which is how an instance keeps the template's settings, and an invalid value is
// reported with the old setting left in place.
void ObjectBuilder::ApplyProperties(const JsonValue& json, engine::SceneObject& object, Scope& scope,
                                    std::string_view path) {
    const BuildSettings& settings = resources_.settings();
    if (const JsonValue* tag = json.Find("tag")) {
        if (!tag->IsString() || tag->string.empty()) {
            Error(scope.file, path, *tag, "expected a tag name, got " + tag->Describe());
        } else if (!settings.IsKnownTag(tag->string)) {
            std::string list;
            for (const std::string& t : settings.tags) list += (list.empty() ? "" : ", ") + t;
            Error(scope.file, path, *tag,
                  "unknown tag " + Quoted(tag->string) + " (tags: Untagged" + (list.empty() ? "" : ", " + list) + ")");
        } else {
            object.SetTag(tag->string);
        }
    }
    // A layer is given by name or by number. The number must be written as an integer, so 3 is
    // accepted and 3.0 is not, and its range is checked as a double before the cast, so that a
    // huge value cannot overflow the int.
    if (const JsonValue* layer = json.Find("layer")) {
        if (layer->IsString()) {
            const int index = engine::LayerMask::NameToLayer(layer->string);
            if (index < 0) {
                Error(scope.file, path, *layer, "unknown layer " + Quoted(layer->string));
            } else {
                object.SetLayer(index);
            }
        } else if (layer->IsNumber() && layer->isInteger && layer->number >= 0 &&
                   layer->number < BuildSettings::kLayerCount) {
            object.SetLayer(static_cast<int>(layer->number));
        } else {
            Error(scope.file, path, *layer, "expected a layer name or a number 0..31, got " + layer->Describe());
        }
    }
    if (const JsonValue* active = json.Find("active")) {
        if (!active->IsBool()) {
            Error(scope.file, path, *active, "expected true or false, got " + active->Describe());
        } else {
            object.SetActive(active->boolean);
        }
    }
    if (const JsonValue* transform = json.Find("transform")) {
        if (!transform->IsObject()) {
            Error(scope.file, path, *transform, "expected an object, got " + transform->Describe(), "Transform");
        } else {
            // A transform holds no references: one pass reads it all.
            FieldReader reader(*transform, scope, FieldReader::Pass::All, errors_,
                               FieldReader::Where{scope.file, path, "Transform"});
            object.transform().Fields(reader);
            reader.ReportUnknownFields();
        }
    }
}

// Everything that can rule the component out is checked before it is attached, so a refused entry
// leaves the object without a trace of it.
void ObjectBuilder::AddComponent(const JsonValue& json, engine::SceneObject& object, Scope& scope,
                                 std::string_view path) {
    if (!json.IsObject()) {
        Error(scope.file, path, json, "expected a component {\"type\": ...}, got " + json.Describe());
        return;
    }
    const JsonValue* type = json.Find("type");
    if (!type || !type->IsString() || type->string.empty()) {
        // Points at the bad "type" value when there is one, else at the component as a whole.
        Error(scope.file, path, type ? *type : json, "a component needs a \"type\"");
        return;
    }
    if (type->string == "Transform") {
        Error(scope.file, path, *type, "the transform is set by the object's \"transform\" key", "Transform");
        return;
    }
    std::unique_ptr<engine::Component> made = resources_.registry().CreateComponent(type->string);
    if (!made) {
        Error(scope.file, path, *type, "unknown component type " + Quoted(type->string));
        return;
    }
    engine::Component& component = object.AddComponent(std::move(made));
    // This record is kept beyond the current scope, hence the shared file name and a copy of the
    // path. The JSON is held by pointer, so the parsed document has to live as long as the record
    // is used.
    placed_.push_back(SceneReview::Placed{&component, &json, scope.sharedFile, ObjectPath(path)});
    ReadComponent(json, component, scope, path, type->string);
}

// Reads the plain values of a component, either one just added or one already in a template copy
// that an override changes. References are left for ResolveReferences.
void ObjectBuilder::ReadComponent(const JsonValue& json, engine::Component& component, Scope& scope,
                                  std::string_view path, std::string_view typeName) {
    FieldReader reader(json, scope, FieldReader::Pass::Values, errors_, FieldReader::Where{scope.file, path, typeName});
    // These two keys belong to the component entry itself and are reserved before the fields are
    // visited; a field of the same name is written as "$type" or "$enabled".
    reader.Reserve("type");
    reader.Reserve("enabled");
    if (const JsonValue* enabled = json.Find("enabled")) {
        if (!enabled->IsBool()) {
            Error(scope.file, path, *enabled, "expected true or false, got " + enabled->Describe(),
                  std::string(typeName), "enabled");
        } else {
            // The object is still being built, so this delivers nothing yet.
            component.SetEnabled(enabled->boolean);
        }
    }
    component.Fields(reader);
    reader.ReportUnknownFields();
    // The component waits in the scope of the file that holds this JSON. A reference written in an
    // override therefore looks up ids of the file containing the instance, not those of the
    // template.
    if (HoldsReference(json)) scope.pending.push_back(Pending{&component, &json, ObjectPath(path), typeName});
}

// Each key is a path below the instance's root, or "." for the root, and its value mixes object
// properties with component types: {"Arm/Tip": {"active": false, "Gate": {"value": 3}}} switches
// Tip off and sets one field of its Gate. A faulty entry is reported and skipped, and the others
// still apply.
void ObjectBuilder::ApplyOverrides(const JsonValue& overrides, engine::SceneObject& root, const Template& tmpl,
                                   Scope& scope, std::string_view path) {
    if (!overrides.IsObject()) {
        Error(scope.file, path, overrides, "expected an object of overrides, got " + overrides.Describe());
        return;
    }
    const ComponentRegistry& registry = resources_.registry();
    for (const JsonMember& entry : overrides.members) {
        engine::SceneObject* target = &root;
        if (entry.key != ".") {
            // An empty key is treated as not found instead of being passed to the search; the root
            // has to be addressed as ".".
            engine::Transform* t = entry.key.empty() ? nullptr : root.transform().Find(entry.key);
            if (!t) {
                errors_.push_back(LoadError{std::string(scope.file), std::string(path), "", "", entry.line, entry.column,
                                            "template " + Quoted(tmpl.name()) + " has no object " + Quoted(entry.key) +
                                                " (\".\" is the instance itself)"});
                continue;
            }
            target = &t->gameObject();
        }
        const ObjectPath targetPath = entry.key == "." ? ObjectPath(path) : JoinPath(path, entry.key);
        const JsonValue& body = entry.value;
        if (!body.IsObject()) {
            Error(scope.file, targetPath, body, "expected an object, got " + body.Describe());
            continue;
        }
        ApplyProperties(body, *target, scope, targetPath);
        for (const JsonMember& m : body.members) {
            // ApplyProperties has just dealt with these four keys, so they must not be looked up
            // as component types. A property added there needs adding here too, or it would be
            // reported as unknown.
            if (m.key == "active" || m.key == "tag" || m.key == "layer" || m.key == "transform") continue;
            engine::Component* component = nullptr;
            // Compares the registered name of each component's actual type, and the first match
            // takes the override when an object has two of the same type.
            for (const auto& c : target->components()) {
                const engine::Component& each = *c;  // typeid of a plain reference: no side effects
                if (registry.NameOf(typeid(each)) == m.key) {
                    component = c.get();
                    break;
                }
            }
            if (!component) {
                // Tells a real component type that this object lacks from a key that is no
                // component type at all, which is more likely a spelling mistake.
                std::string message = registry.IsComponent(m.key)
                                          ? "object has no component " + m.key
                                          : "unknown key " + Quoted(m.key) +
                                                " (an override takes: active, tag, layer, transform, or a "
                                                "component type)";
                errors_.push_back(LoadError{std::string(scope.file), std::string(targetPath), "", "", m.line, m.column,
                                            std::move(message)});
                continue;
            }
            if (!m.value.IsObject()) {
                Error(scope.file, targetPath, m.value, "expected an object of fields, got " + m.value.Describe(),
                      m.key);
                continue;
            }
            ReadComponent(m.value, *component, scope, targetPath, m.key);
        }
    }
}

// The second pass over the components that hold references. The objects of the scope must all have
// been created by now, since a target that is not yet registered would be reported as missing.
void ObjectBuilder::ResolveReferences(Scope& scope) {
    // In the order the values were read, so an override's references land after the
    // template's own.
    for (Pending& p : scope.pending) {
        FieldReader reader(*p.json, scope, FieldReader::Pass::References, errors_,
                           FieldReader::Where{scope.file, p.objectPath, p.typeName});
        // The reader is a new one, so the keys are reserved again. Unknown fields are not reported
        // here, because the first pass has already done so and each would appear twice.
        reader.Reserve("type");
        reader.Reserve("enabled");
        p.component->Fields(reader);
    }
    scope.pending.clear();
}

// Takes a built tree out of its scene and destroys it, children included; `root` is a dangling
// reference afterwards.
void ObjectBuilder::Discard(engine::SceneObject& root) {
    engine::Scene& scene = root.scene();
    // Unlinking from the parent while constructing delivers nothing.
    if (root.transform().parent()) root.transform().SetParent(nullptr, false);
    // By now the object has no parent, whether it started as a child or as a root, so one removal
    // from the scene's roots covers both cases.
    scene.RemoveRoot(root);
    std::vector<engine::SceneObject*> all{&root};
    // The list grows while it is walked, so it is indexed: push_back may move the storage and
    // invalidate iterators. A root with children A and B, where A has a child C, gives root, A, B,
    // C.
    for (std::size_t i = 0; i < all.size(); ++i)
        for (engine::Transform* child : all[i]->transform().children()) all.push_back(&child->gameObject());
    // Detaching comes after the walk, which still needs the child links, and is finished for the
    // whole tree before the first object is destroyed.
    for (engine::SceneObject* o : all) o->transform().DetachForDestroy();
    // Ownership of all the objects is collected first, so that none is destroyed while others of
    // the tree are still held by the scene.
    std::vector<std::unique_ptr<engine::SceneObject>> owned;
    owned.reserve(all.size());
    for (engine::SceneObject* o : all) owned.push_back(scene.ReleaseObject(*o));
    owned.clear();
}

}  // namespace data
