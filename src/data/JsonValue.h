#pragma once
// JsonValue: a parsed JSON document in which every value and every object key knows
// where it was written (1-based line and column), so loaders can point at the exact
// spot of a mistake in a hand-edited file. Object members keep their file order.
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace data {

struct JsonMember;

// Whether two keys are the same: what a lookup among an object's members asks for every
// member, so the length and the first character decide most of them without a call.
inline bool SameKey(std::string_view a, std::string_view b) {
    return a.size() == b.size() && (a.empty() || (a[0] == b[0] && std::memcmp(a.data(), b.data(), a.size()) == 0));
}

class JsonValue {
public:
    enum class Kind { Null, Bool, Number, String, Array, Object };

    Kind kind = Kind::Null;
    int line = 0;
    int column = 0;
    bool boolean = false;
    double number = 0.0;
    bool isInteger = false;  // written without fraction or exponent
    // An integer as written, exactly: a double holds integers exactly only up to 2^53.
    // Valid when `exact` (false for fractions, exponents and magnitudes beyond 2^64 - 1).
    bool exact = false;
    bool negative = false;
    std::uint64_t magnitude = 0;
    std::string string;
    std::vector<JsonValue> items;     // Array
    std::vector<JsonMember> members;  // Object, in file order, keys unique

    bool IsNull() const { return kind == Kind::Null; }
    bool IsBool() const { return kind == Kind::Bool; }
    bool IsNumber() const { return kind == Kind::Number; }
    bool IsString() const { return kind == Kind::String; }
    bool IsArray() const { return kind == Kind::Array; }
    bool IsObject() const { return kind == Kind::Object; }

    // Member lookup on an object; null when absent or when this is not an object.
    const JsonValue* Find(std::string_view key) const;
    const JsonMember* FindMember(std::string_view key) const;
    // The value at a field path as errors name it ("pools[3].Template"), or the deepest
    // part of the path the document has (itself when it has none): where to point.
    const JsonValue& Deepest(std::string_view path) const;

    // The exact integer when it fits the type; false for non-integers and out of range.
    bool ToInt64(std::int64_t& out) const;
    bool ToUint64(std::uint64_t& out) const;
    // The number as written for an exact integer ("-9007199254740993"), else to ten
    // significant digits; for messages.
    std::string NumberText() const;

    // "a string", "a number", "an array of 2", ... for messages such as
    // "expected a number, got a string".
    std::string Describe() const;
};

struct JsonMember {
    std::string key;
    int line = 0;  // where the key starts
    int column = 0;
    JsonValue value;
};

}  // namespace data
