/*
 * Answers questions about a parsed JSON tree without changing it. Lookups go through FindMember, a
 * linear scan in file order, and Deepest repeats them along a dotted path. The integer conversions
 * read the stored sign and magnitude rather than the double, so large values keep all their
 * digits.
 */
#include "data/JsonValue.h"

#include <charconv>
#include <cstdio>
#include <limits>

namespace data {

const JsonMember* JsonValue::FindMember(std::string_view key) const {
    if (kind != Kind::Object) return nullptr;
    for (const JsonMember& m : members)
        if (SameKey(m.key, key)) return &m;
    return nullptr;
}

// Consumes the path from the front, one step per turn: "pools[3].Template" becomes the key
// "pools", then index 3, then the key "Template". If the document has pools but just two items,
// the walk stops there and the pools array is returned.
const JsonValue& JsonValue::Deepest(std::string_view path) const {
    const JsonValue* at = this;
    while (!path.empty()) {
        const JsonValue* next = nullptr;
        if (path.front() == '[') {
            const std::size_t close = path.find(']');
            if (close == std::string_view::npos) break;
            std::size_t index = 0;
            const std::string_view digits = path.substr(1, close - 1);
            auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), index);
            // The whole text between the brackets has to be a number, so "[3x]" and "[]" end the
            // walk.
            if (ec == std::errc() && end == digits.data() + digits.size() && at->IsArray() && index < at->items.size())
                next = &at->items[index];
            path.remove_prefix(close + 1);
        } else {
            if (path.front() == '.') path.remove_prefix(1);
            const std::size_t end = path.find_first_of(".[");
            next = at->Find(path.substr(0, end));
            path.remove_prefix(end == std::string_view::npos ? path.size() : end);
        }
        if (!next) break;
        at = next;
    }
    return *at;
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
    // The negative side reaches one further: 9223372036854775808 fits with a minus sign and is
    // refused without one.
    if (magnitude > kMax + 1) return false;
    // -(2^63) has no positive counterpart to negate.
    out = magnitude == kMax + 1 ? std::numeric_limits<std::int64_t>::min() : -static_cast<std::int64_t>(magnitude);
    return true;
}

bool JsonValue::ToUint64(std::uint64_t& out) const {
    // A written "-0" still counts as zero and is accepted.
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
