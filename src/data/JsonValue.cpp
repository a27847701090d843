#include "data/JsonValue.h"

namespace data {

const JsonMember* JsonValue::FindMember(std::string_view key) const {
    if (kind != Kind::Object) return nullptr;
    for (const JsonMember& m : members)
        if (m.key == key) return &m;
    return nullptr;
}

const JsonValue* JsonValue::Find(std::string_view key) const {
    const JsonMember* m = FindMember(key);
    return m ? &m->value : nullptr;
}

std::string JsonValue::Describe() const {
    switch (kind) {
        case Kind::Null: return "null";
        case Kind::Bool: return "a boolean";
        case Kind::Number: return "a number";
        case Kind::String: return "a string";
        case Kind::Array: return "an array of " + std::to_string(items.size());
        case Kind::Object: return "an object";
    }
    return "a value";
}

}  // namespace data
