#include "data/JsonValue.h"

#include <cstdio>
#include <limits>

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

bool JsonValue::ToInt64(std::int64_t& out) const {
    if (kind != Kind::Number || !exact) return false;
    constexpr auto kMax = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
    if (!negative) {
        if (magnitude > kMax) return false;
        out = static_cast<std::int64_t>(magnitude);
        return true;
    }
    if (magnitude > kMax + 1) return false;
    // -(2^63) has no positive counterpart to negate.
    out = magnitude == kMax + 1 ? std::numeric_limits<std::int64_t>::min() : -static_cast<std::int64_t>(magnitude);
    return true;
}

bool JsonValue::ToUint64(std::uint64_t& out) const {
    if (kind != Kind::Number || !exact || (negative && magnitude != 0)) return false;
    out = magnitude;
    return true;
}

std::string JsonValue::NumberText() const {
    if (exact) return (negative && magnitude != 0 ? "-" : "") + std::to_string(magnitude);
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.10g", number);
    return buffer;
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
