/*
 * Fills a target's declared fields from one JSON object and appends a LoadError for each mistake
 * it meets. Each visit asks Take for its value: the member of that name in the innermost open
 * Frame, or the list element that VisitList has just set. The value is checked before it is
 * stored, so a bad one leaves a plain field as it was. Frames note which keys were used; leftovers
 * are reported when a nested struct closes, and for the target itself when the caller calls
 * ReportUnknownFields after visiting the fields. In the reference pass plain values are looked up
 * but not stored.
 */
#include "data/FieldReader.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>
#include <type_traits>
#include <utility>

#include "data/ComponentRegistry.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace data {
namespace {


std::string Got(const JsonValue& v) {
    if (v.IsNumber()) return v.NumberText();
    return v.Describe();
}

std::string Join(const std::vector<std::string_view>& names) {
    std::string out;
    for (std::string_view n : names) {
        if (!out.empty()) out += ", ";
        out += n;
    }
    return out;
}

}  // namespace

// Keeps a pointer to `object` and references to `scope` and `errors`, so all three must outlive
// the reader. The top frame's prefix is empty, so its field paths start with the bare field name.
FieldReader::FieldReader(const JsonValue& object, ReadScope& scope, Pass pass, std::vector<LoadError>& errors,
                         Where where)
    : scope_(scope), pass_(pass), errors_(errors), where_(where) {
    top_ = TakeFrame(object, "");
}

// VisitStruct gives back its own frame, so nested_ holds something here only if an exception cut
// the visit of a struct short.
FieldReader::~FieldReader() {
    for (Frame& frame : nested_) GiveBack(std::move(frame));
    GiveBack(std::move(top_));
}

namespace {
// Frames of finished readers, storage and all; readers nest (a template read while a
// scene is read), so a reader takes the last one given back and returns it when done.
template <class Frame>
std::vector<Frame>& SpareFrames() {
    // Each thread has its own list, so taking and giving back need no lock. The function is a
    // template because Frame is a private type of FieldReader, which a free function could not
    // name.
    thread_local std::vector<Frame> spare;
    return spare;
}
}  // namespace

// A reused frame still carries the data of its last reader, so each of its members is set again
// here. assign and clear let the vectors keep their capacity. `used` gets one entry per JSON
// member, so index i means the same member in both.
FieldReader::Frame FieldReader::TakeFrame(const JsonValue& object, std::string_view prefix) {
    std::vector<Frame>& spare = SpareFrames<Frame>();
    Frame frame;
    if (!spare.empty()) {
        frame = std::move(spare.back());
        spare.pop_back();
    }
    frame.object = &object;
    frame.prefix.assign(prefix);
    frame.used.assign(object.members.size(), false);
    frame.declared.clear();
    return frame;
}

void FieldReader::GiveBack(Frame&& frame) { SpareFrames<Frame>().push_back(std::move(frame)); }

// Marks the key in the top frame only; the same key inside a nested struct is still reported if
// undeclared. It has to run before ReportUnknownFields to have an effect, and a key missing from
// the JSON is ignored.
void FieldReader::Reserve(std::string_view key) {
    Frame& top = top_;
    for (std::size_t i = 0; i < top.object->members.size(); ++i)
        if (SameKey(top.object->members[i].key, key)) top.used[i] = true;
}

// Silent in the reference pass: Take records no declared names then, and reporting in both passes
// would list each unknown key twice.
void FieldReader::ReportUnknownFields() {
    if (ReadsValues()) ReportUnknown(top_);
}

// A member is known once Take has returned it or Reserve has marked it. With the prefix "stats",
// an unread key "speed" is reported as "stats.speed"; at the top it is just "speed". Take stops at
// the first match, so a second member with the same key would be reported here too.
void FieldReader::ReportUnknown(const Frame& frame) {
    for (std::size_t i = 0; i < frame.object->members.size(); ++i) {
        if (frame.used[i]) continue;
        const JsonMember& m = frame.object->members[i];
        LoadError e = ErrorAt(m.line, m.column);
        e.field = frame.prefix.empty() ? m.key : std::string(frame.prefix) + "." + m.key;
        e.message = frame.declared.empty() ? "unknown field (this type has no fields)"
                                           : "unknown field (fields: " + Join(frame.declared) + ")";
        errors_.push_back(std::move(e));
    }
}

// Fills in only the place of the mistake; the callers add the field and the message.
LoadError FieldReader::ErrorAt(int line, int column) const {
    LoadError e;
    e.file = std::string(where_.file);
    e.objectPath = std::string(where_.objectPath);
    e.component = std::string(where_.component);
    e.line = line;
    e.column = column;
    return e;
}

// Joins the parts that are set. Prefix "stats", name "offset" and item 1 give "stats.offset[1]". A
// list element has no name, so prefix "points", index 2 and item 0 give "points[2][0]": the list
// index comes before the item.
FieldPath FieldReader::PathOf(const At& at) {
    FieldPath path(at.prefix);
    if (!at.name.empty()) {
        if (!path.empty()) path.append(1, '.');
        path.append(at.name);
    }
    for (const int index : {at.index, at.item})
        if (index >= 0) path.append(1, '[').append(std::to_string(index)).append(1, ']');
    return path;
}

void FieldReader::Error(const JsonValue& at, const At& path, std::string message) {
    LoadError e = ErrorAt(at.line, at.column);
    e.field = std::string(PathOf(path));
    e.message = std::move(message);
    errors_.push_back(std::move(e));
}

// Inside a list the name is ignored and the pending element is returned. Otherwise the current
// frame is searched and the match marked as used. `path` is set only when a value is returned, and
// it holds views, so it must not outlive the frame's prefix or the list path.
const JsonValue* FieldReader::Take(std::string_view name, At& path) {
    if (element_) {
        const JsonValue* v = element_;
        // Cleared at once, so that the fields of a struct element are looked up by name in its own
        // frame instead of receiving this same element again.
        element_ = nullptr;
        path = At{elementList_, {}, elementIndex_};
        return v;
    }
    Frame& frame = Current();
    // Recorded even when the key is absent, so the unknown-field message can also list fields the
    // file left out.
    if (ReadsValues()) frame.declared.emplace_back(name);
    for (std::size_t i = 0; i < frame.object->members.size(); ++i) {
        if (!SameKey(frame.object->members[i].key, name)) continue;
        frame.used[i] = true;
        path = At{frame.prefix, name};
        return &frame.object->members[i].value;
    }
    return nullptr;
}

// The plain visits below follow this pattern: an absent key or the reference pass leaves the value
// untouched, and so does a value of the wrong type, after its error.
void FieldReader::Visit(std::string_view name, bool& value) {
    At path;
    const JsonValue* json = Take(name, path);
    if (!json || !ReadsValues()) return;
    if (!json->IsBool()) return Error(*json, path, "expected true or false, got " + Got(*json));
    value = json->boolean;
}

// Integers are taken only as written, without fraction or exponent, and exactly; one
// outside its field's range is refused, never brought into it.
template <class I>
void FieldReader::ReadInteger(std::string_view name, I& value, I min, I max) {
    At path;
    const JsonValue* json = Take(name, path);
    if (!json || !ReadsValues()) return;
    if (!json->IsNumber() || !json->isInteger) return Error(*json, path, "expected an integer, got " + Got(*json));
    // Unsigned fields go through a 64-bit unsigned value, because the upper half of their range
    // does not fit a signed one.
    std::conditional_t<std::is_signed_v<I>, std::int64_t, std::uint64_t> wide = 0;
    bool exact;
    if constexpr (std::is_signed_v<I>) exact = json->ToInt64(wide);
    else exact = json->ToUint64(wide);
    // in_range comes before the casts, so they cannot change the number. For an int field
    // 3000000000 fits the 64-bit value but fails in_range, so it is reported and the field keeps
    // its value.
    if (!exact || !std::in_range<I>(wide) || static_cast<I>(wide) < min || static_cast<I>(wide) > max)
        return Error(*json, path, "integer " + Got(*json) + " out of range");
    value = static_cast<I>(wide);
}

void FieldReader::Visit(std::string_view name, int& value) {
    ReadInteger(name, value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
}
void FieldReader::Visit(std::string_view name, std::int64_t& value) {
    ReadInteger(name, value, std::numeric_limits<std::int64_t>::min(), std::numeric_limits<std::int64_t>::max());
}
void FieldReader::Visit(std::string_view name, std::uint64_t& value) {
    ReadInteger(name, value, std::uint64_t{0}, std::numeric_limits<std::uint64_t>::max());
}
void FieldReader::VisitInteger(std::string_view name, std::int64_t& value, std::int64_t min, std::int64_t max) {
    ReadInteger(name, value, min, max);
}

void FieldReader::Visit(std::string_view name, double& value) {
    At path;
    const JsonValue* json = Take(name, path);
    if (!json || !ReadsValues()) return;
    // The parser already refused numbers beyond a double's range.
    if (!json->IsNumber()) return Error(*json, path, "expected a number, got " + Got(*json));
    value = json->number;
}

bool FieldReader::ReadFloat(const JsonValue& json, const At& path, float& out) {
    if (!json.IsNumber()) {
        Error(json, path, "expected a number, got " + Got(json));
        return false;
    }
    // Checked before the cast, since converting a double beyond the float range is undefined. 1e39
    // is refused here, while a number too small for a float simply rounds towards zero.
    if (std::fabs(json.number) > FLT_MAX) {
        Error(json, path, "number " + Got(json) + " out of range");
        return false;
    }
    out = static_cast<float>(json.number);
    return true;
}

void FieldReader::Visit(std::string_view name, float& value) {
    At path;
    const JsonValue* json = Take(name, path);
    if (!json || !ReadsValues()) return;
    ReadFloat(*json, path, value);
}

void FieldReader::Visit(std::string_view name, std::string& value) {
    At path;
    const JsonValue* json = Take(name, path);
    if (!json || !ReadsValues()) return;
    if (!json->IsString()) return Error(*json, path, "expected a string, got " + Got(*json));
    value = json->string;
}

// Reads exactly `count` numbers, at most 4 because of the local buffer. `out` is written only when
// every item was good, so a vector is never half updated.
bool FieldReader::ReadFloats(const JsonValue& json, const At& path, float* out, std::size_t count,
                             const char* shape) {
    if (!json.IsArray() || json.items.size() != count) {
        Error(json, path, std::string("expected ") + shape + ", got " + json.Describe());
        return false;
    }
    float values[4];
    bool ok = true;
    // ReadFloat stands before `&& ok` so that it still runs after a failure: [1, "a", "b"] gives
    // two errors, one for item 1 and one for item 2.
    for (std::size_t i = 0; i < count; ++i)
        ok = ReadFloat(json.items[i], At{path.prefix, path.name, path.index, static_cast<int>(i)}, values[i]) && ok;
    if (!ok) return false;
    for (std::size_t i = 0; i < count; ++i) out[i] = values[i];
    return true;
}

void FieldReader::Visit(std::string_view name, engine::Vector2& value) {
    At path;
    const JsonValue* json = Take(name, path);
    if (!json || !ReadsValues()) return;
    float v[2];
    if (ReadFloats(*json, path, v, 2, "[x, y]")) value = {v[0], v[1]};
}

void FieldReader::Visit(std::string_view name, engine::Vector3& value) {
    At path;
    const JsonValue* json = Take(name, path);
    if (!json || !ReadsValues()) return;
    float v[3];
    if (ReadFloats(*json, path, v, 3, "[x, y, z]")) value = {v[0], v[1], v[2]};
}

void FieldReader::Visit(std::string_view name, engine::Vector4& value) {
    At path;
    const JsonValue* json = Take(name, path);
    if (!json || !ReadsValues()) return;
    float v[4];
    if (ReadFloats(*json, path, v, 4, "[x, y, z, w]")) value = {v[0], v[1], v[2], v[3]};
}

// Rotations are written as three angles, not as four quaternion components, so an array of four
// numbers is refused.
void FieldReader::Visit(std::string_view name, engine::Quaternion& value) {
    At path;
    const JsonValue* json = Take(name, path);
    if (!json || !ReadsValues()) return;
    float v[3];
    if (ReadFloats(*json, path, v, 3, "Euler angles in degrees [x, y, z]"))
        value = engine::Quaternion::Euler(v[0], v[1], v[2]);
}

// Takes a string or an array. Three numbers get alpha 1; any other value goes to the four-number
// read, whose error then names all the accepted shapes. Channels given as numbers are not limited
// to 0..1 here.
void FieldReader::Visit(std::string_view name, engine::Color& value) {
    At path;
    const JsonValue* json = Take(name, path);
    if (!json || !ReadsValues()) return;
    const char* shape = "a colour \"#RRGGBB\", \"#RRGGBBAA\" or [r, g, b(, a)]";
    if (json->IsString()) {
        engine::Color c;
        if (!engine::Color::TryParseHtml(json->string, c))
            return Error(*json, path, std::string("expected ") + shape + ", got \"" + json->string + "\"");
        value = c;
        return;
    }
    float v[4] = {0.f, 0.f, 0.f, 1.f};
    if (json->IsArray() && json->items.size() == 3) {
        if (ReadFloats(*json, path, v, 3, shape)) value = {v[0], v[1], v[2], 1.f};
        return;
    }
    if (ReadFloats(*json, path, v, 4, shape)) value = {v[0], v[1], v[2], v[3]};
}

void FieldReader::VisitEnum(std::string_view name, int& value, std::span<const std::string_view> names) {
    At path;
    const JsonValue* json = Take(name, path);
    if (!json || !ReadsValues()) return;
    // A string must equal one of the names, and its position becomes the value. A whole number is
    // taken as the position itself: with three names 0, 1 and 2 pass, and 3 falls through to the
    // error below.
    if (json->IsString()) {
        for (std::size_t i = 0; i < names.size(); ++i)
            if (names[i] == json->string) {
                value = static_cast<int>(i);
                return;
            }
    } else if (json->IsNumber() && json->isInteger && json->number >= 0 &&
               json->number < static_cast<double>(names.size())) {
        value = static_cast<int>(json->number);
        return;
    }
    std::string list;
    for (std::string_view n : names) list += (list.empty() ? "" : ", ") + std::string(n);
    std::string got = json->IsString() ? Quoted(json->string) : Got(*json);
    Error(*json, path, "unknown value " + got + " (one of: " + list + ")");
}

// The object must have this one key and no other, with a non-empty string. `out` is untouched on
// failure.
bool FieldReader::ReadNamed(const JsonValue& json, const At& path, const char* key, std::string& out) {
    const JsonValue* inner = json.Find(key);
    if (!json.IsObject() || json.members.size() != 1 || !inner || !inner->IsString() || inner->string.empty()) {
        Error(json, path, std::string("expected {\"") + key + "\": \"name\"} or null, got " + json.Describe());
        return false;
    }
    out = inner->string;
    return true;
}

const JsonValue* FieldReader::ReadRef(const JsonValue& json, const At& path, bool report) {
    auto named = [&](const char* key) {
        const JsonValue* v = json.Find(key);
        return v && v->IsString() && !v->string.empty();
    };
    // The member count must match the known keys that are present, which is how extra keys are
    // refused: {"ref": "a", "x": 1} has two members where one is expected.
    const std::size_t keys = 1 + (json.Find("component") ? 1 : 0);
    if (!json.IsObject() || json.members.size() != keys || !named("ref") || (keys == 2 && !named("component"))) {
        if (report)
            Error(json, path,
                  "expected {\"ref\": \"id/Child\"} (optionally with \"component\": \"Type\") or null, got " +
                      json.Describe());
        return nullptr;
    }
    const JsonValue* selector = json.Find("component");
    if (selector && !scope_.registry().ComponentTest(selector->string)) {
        if (report)
            Error(*selector, path,
                  "reference '" + json.Find("ref")->string + "': unknown component type " + Quoted(selector->string));
        return nullptr;
    }
    return json.Find("ref");
}

// A null clears the handle in the value pass. A real reference leaves the handle alone until the
// reference pass has found an object that fits, so after an error the old handle stays.
void FieldReader::VisitRef(std::string_view name, engine::ObjectRefField field) {
    At path;
    const JsonValue* json = Take(name, path);
    if (!json) return;
    if (json->IsNull()) {
        if (ReadsValues()) *field.handle = engine::Handle{};
        return;
    }
    // The shape and the selector's type name are checked (and reported) with the values;
    // the reference pass resolves.
    const JsonValue* ref = ReadRef(*json, path, ReadsValues());
    if (!ref || !ReadsReferences()) return;
    const std::string& target = ref->string;
    std::string why;
    engine::SceneObject* object = scope_.FindObject(target, why);
    if (!object) return Error(*json, path, "reference " + Quoted(target) + " names nothing: " + why);
    // Goes through the components in the object's own order, so the first one that fits wins when
    // several do.
    auto first = [&](auto fits) -> engine::Object* {
        for (const auto& c : object->components())
            if (fits(c.get())) return c.get();
        return nullptr;
    };
    // Named only in an error.
    const auto wanted = [&] { return scope_.registry().NameOfMangled(field.typeName); };
    engine::Object* found = nullptr;
    // With a selector only the first component of that type is considered. If the field does not
    // accept it, that is an error and no later component is tried.
    if (const JsonValue* selector = json->Find("component")) {
        found = first(scope_.registry().ComponentTest(selector->string));
        if (!found)
            return Error(
                *selector, path,
                "reference " + Quoted(target) + ": object " + Quoted(object->name()) + " has no " + selector->string);
        if (!field.accepts(found))
            return Error(*selector, path,
                         "reference " + Quoted(target) + ": component " + selector->string + " is not a " + wanted());
    } else {
        // The object itself when the field takes it, else its first component that fits.
        found = field.accepts(object) ? object : first(field.accepts);
        if (!found)
            return Error(*json, path,
                         "reference " + Quoted(target) + ": object " + Quoted(object->name()) + " has no " + wanted());
    }
    *field.handle = found->handle();
}

void FieldReader::VisitAsset(std::string_view name, engine::AssetRefField field) {
    At path;
    const JsonValue* json = Take(name, path);
    if (!json || !ReadsValues()) return;
    if (json->IsNull()) {
        *field.slot = nullptr;
        return;
    }
    std::string asset;
    if (!ReadNamed(*json, path, "asset", asset)) return;
    std::string why;
    engine::Object* found = scope_.FindAsset(asset, why);
    if (!found) return Error(*json, path, "asset " + Quoted(asset) + ": " + why);
    if (!field.accepts(found))
        return Error(*json, path,
                     "asset " + Quoted(asset) + " is a " + scope_.registry().NameOf(typeid(*found)) + ", not a " +
                         scope_.registry().NameOfMangled(field.typeName));
    *field.slot = field.cast(found);
}

// Stores the pointer the scope returned, so the template must live as long as the field uses it.
void FieldReader::VisitTemplate(std::string_view name, const engine::ObjectTemplate*& value) {
    At path;
    const JsonValue* json = Take(name, path);
    if (!json || !ReadsValues()) return;
    if (json->IsNull()) {
        value = nullptr;
        return;
    }
    std::string tmpl;
    if (!ReadNamed(*json, path, "template", tmpl)) return;
    std::string why;
    const engine::ObjectTemplate* found = scope_.FindTemplate(tmpl, why);
    if (!found) return Error(*json, path, "template " + Quoted(tmpl) + ": " + why);
    value = found;
}

// Both passes walk the elements, because references may sit inside them, but only the value pass
// changes the list's size.
void FieldReader::VisitList(std::string_view name, engine::ListField& list) {
    At path;
    const JsonValue* json = Take(name, path);
    if (!json) return;
    if (!json->IsArray()) {
        if (ReadsValues()) Error(*json, path, "expected an array, got " + json->Describe());
        return;
    }
    if (ReadsValues()) {
        // A list in a file replaces the whole list: elements start from their defaults.
        list.Resize(0);
        list.Resize(json->items.size());
    }
    // The reference pass does not resize, so the smaller of the two sizes keeps the index inside
    // both the list and the JSON array.
    const std::size_t count = std::min(list.Size(), json->items.size());
    // Built once for all elements, and kept in a local that lives through the loop because
    // elementList_ is only a view of it.
    const FieldPath listPath = count > 0 ? PathOf(path) : FieldPath();
    for (std::size_t i = 0; i < count; ++i) {
        // Set anew for each element, since a list nested inside the previous element has
        // overwritten these three members.
        element_ = &json->items[i];
        elementList_ = listPath;
        elementIndex_ = static_cast<int>(i);
        list.VisitElement(i, *this);
        element_ = nullptr;
    }
}

void FieldReader::VisitStruct(std::string_view name, engine::StructField& fields) {
    At path;
    const JsonValue* json = Take(name, path);
    if (!json) return;
    if (!json->IsObject()) {
        if (ReadsValues()) Error(*json, path, "expected an object, got " + json->Describe());
        return;
    }
    // The path is copied into the new frame before push_back can move the enclosing frames that
    // `path` views. From here until pop_back, Take looks up names in this struct.
    nested_.push_back(TakeFrame(*json, PathOf(path)));
    fields.VisitFields(*this);
    // Must come after VisitFields, when the keys in use are known, and before the frame is given
    // back.
    if (ReadsValues()) ReportUnknown(nested_.back());
    GiveBack(std::move(nested_.back()));
    nested_.pop_back();
}

}  // namespace data
