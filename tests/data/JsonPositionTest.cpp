/*
 * Parses small JSON texts and checks the values along with the line and column recorded for them,
 * since later error messages point at those positions. Parse returns an error or nothing and fills
 * the document passed to it, so each test checks the result before reading values. A table of
 * malformed texts fixes the position and wording of syntax errors. The last tests cover deep
 * nesting, a file that cannot be opened, and how LoadError joins its parts into one line.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>

#include "data/JsonParser.h"

namespace data {
namespace {

TEST(JsonPosition, ValuesAndKeysKnowWhereTheyStart) {
    // Line 3 starts with a tab and a two-byte character: columns count characters.
    const char* text =
        "{\n"
        "  \"name\": \"Gate\",\n"
        "\t\"\xC3\xA9t\xC3\xA9\": [1, 2.5, -3e2],\n"
        "  \"nested\": {\"ok\": true, \"none\": null}\n"
        "}\n";
    JsonValue doc;
    ASSERT_FALSE(JsonParser::Parse(text, "t.json", doc));
    ASSERT_TRUE(doc.IsObject());
    EXPECT_EQ(doc.line, 1);
    EXPECT_EQ(doc.column, 1);

    // A member has two positions, one for its key and one for its value. Here the key fills
    // columns 3 to 8, then come the colon and a space, so the value starts at 11.
    const JsonMember* name = doc.FindMember("name");
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(std::pair(name->line, name->column), std::pair(2, 3));
    EXPECT_EQ(std::pair(name->value.line, name->value.column), std::pair(2, 11));
    EXPECT_EQ(name->value.string, "Gate");

    // The tab counts as one column, so the key starts at 2. Its five characters end at 6 and the
    // list opens at 9; counting bytes would give 11, as each accented letter takes two.
    const JsonMember* accented = doc.FindMember("\xC3\xA9t\xC3\xA9");
    ASSERT_NE(accented, nullptr);
    EXPECT_EQ(std::pair(accented->line, accented->column), std::pair(3, 2));
    const JsonValue& list = accented->value;
    EXPECT_EQ(std::pair(list.line, list.column), std::pair(3, 9));
    ASSERT_EQ(list.items.size(), 3u);
    EXPECT_EQ(std::pair(list.items[1].line, list.items[1].column), std::pair(3, 13));
    // isInteger follows how the number is written, not its value: -3e2 equals -300 but has an
    // exponent, so it does not count.
    EXPECT_TRUE(list.items[0].isInteger);
    EXPECT_FALSE(list.items[1].isInteger);
    EXPECT_FALSE(list.items[2].isInteger);
    EXPECT_DOUBLE_EQ(list.items[2].number, -300.0);

    const JsonValue* nested = doc.Find("nested");
    ASSERT_NE(nested, nullptr);
    EXPECT_TRUE(nested->Find("ok")->boolean);
    EXPECT_TRUE(nested->Find("none")->IsNull());
    EXPECT_EQ(nested->Find("none")->column, 34);
    // Members keep their file order for diff-clean rewriting.
    ASSERT_EQ(doc.members.size(), 3u);
    EXPECT_EQ(doc.members[2].key, "nested");
}

TEST(JsonPosition, EscapesDecodeToUtf8) {
    JsonValue doc;
    ASSERT_FALSE(JsonParser::Parse(R"(["a\"b\\\/\n\u00e9\ud83d\ude00"])", "t.json", doc));
    EXPECT_EQ(doc.items[0].string, "a\"b\\/\n\xC3\xA9\xF0\x9F\x98\x80");
}

// Integers keep every digit, also beyond 2^53 where a double rounds; each converts to
// the 64-bit types whose range holds it.
TEST(JsonPosition, IntegersKeepTheirExactValue) {
    // An empty optional means the conversion must refuse the number; parsing itself still has to
    // succeed.
    struct Case {
        const char* text;
        std::optional<std::int64_t> asInt64;
        std::optional<std::uint64_t> asUint64;
    };
    constexpr auto none = std::nullopt;
    // The rows sit on the limits. The first is 2^53 + 1, which a double would round to
    // 9007199254740992. Then -2^63 fits only the signed type, 2^63 only the unsigned one, and 2^64
    // neither. A fraction or exponent rules out both, even for a whole value such as 1.0.
    for (const Case& c : {
             Case{"9007199254740993", 9007199254740993, 9007199254740993u},
             Case{"-9223372036854775808", std::numeric_limits<std::int64_t>::min(), none},
             Case{"9223372036854775808", none, 9223372036854775808u},
             Case{"18446744073709551615", none, std::numeric_limits<std::uint64_t>::max()},
             Case{"18446744073709551616", none, none},
             Case{"-1", -1, none},
             Case{"-0", 0, 0u},
             Case{"1.0", none, none},
             Case{"1e3", none, none},
         }) {
        SCOPED_TRACE(c.text);
        JsonValue doc;
        ASSERT_FALSE(JsonParser::Parse(c.text, "n.json", doc));
        std::int64_t i = 0;
        std::uint64_t u = 0;
        // Wrapping the result in an optional lets one comparison check both the refusal and the
        // value; i is read only after ToInt64 has returned true.
        EXPECT_EQ(doc.ToInt64(i) ? std::optional(i) : none, c.asInt64);
        EXPECT_EQ(doc.ToUint64(u) ? std::optional(u) : none, c.asUint64);
    }
}

struct SyntaxCase {
    const char* text;
    int line;
    int column;
    const char* message;
};

class JsonSyntaxError : public ::testing::TestWithParam<SyntaxCase> {};

TEST_P(JsonSyntaxError, NamesFileLineColumnAndReason) {
    const SyntaxCase& c = GetParam();
    JsonValue doc;
    auto error = JsonParser::Parse(c.text, "content/x.json", doc);
    ASSERT_TRUE(error) << c.text;
    EXPECT_EQ(error->file, "content/x.json");
    EXPECT_EQ(error->line, c.line) << c.text;
    EXPECT_EQ(error->column, c.column) << c.text;
    EXPECT_EQ(error->message, c.message) << c.text;
}

// Positions name the spot where parsing could not go on, which may lie after the cause: a trailing
// comma is reported at the closing bracket, and the unterminated string at its line break, column
// 12, not at its opening quote in column 7. An out-of-range number is reported at its first
// character. No name generator is given, so tests are numbered by their place in the list.
INSTANTIATE_TEST_SUITE_P(
    Cases, JsonSyntaxError,
    ::testing::Values(
        SyntaxCase{"{\n  \"a\": 1,\n  \"b\" 2\n}", 3, 7, "expected ':' after the key, found '2'"},
        SyntaxCase{"{\"a\": 1,}", 1, 9, "trailing comma before '}'"},
        SyntaxCase{"[1, 2,\n]", 2, 1, "trailing comma before ']'"},
        SyntaxCase{"{\"a\": 1 \"b\": 2}", 1, 9, "expected ',' or '}' in an object, found '\"'"},
        SyntaxCase{"{\"a\": 1,\n \"a\": 2}", 2, 2, "duplicate key 'a' (first at 1:2)"},
        SyntaxCase{"{\"a\": \"open\n}", 1, 12, "unterminated string (strings cannot span lines)"},
        SyntaxCase{"[01]", 1, 3, "numbers cannot have leading zeros"},
        SyntaxCase{"[1.]", 1, 4, "expected a digit after the decimal point"},
        SyntaxCase{"[1e999]", 1, 2, "number out of range"},
        SyntaxCase{"{'a': 1}", 1, 2, "expected a key in double quotes, found '''"},
        SyntaxCase{"[tru]", 1, 2, "expected a value, found 't'"},
        SyntaxCase{"[\"\\x\"]", 1, 4, "invalid escape in a string"},
        SyntaxCase{"// c\n{}", 1, 1, "comments are not allowed in JSON"},
        SyntaxCase{"{} {}", 1, 4, "unexpected text after the end of the document"},
        SyntaxCase{"{\"a\": [1, 2", 1, 12, "expected ',' or ']' in an array, found the end of the file"},
        SyntaxCase{"", 1, 1, "expected a value, found the end of the file"}));

// Descending one call per bracket without a limit could exhaust the stack at 100000 levels. The
// test fixes the message but not the depth at which parsing stops.
TEST(JsonPosition, DeepNestingIsAnErrorNotACrash) {
    std::string text(100000, '[');
    JsonValue doc;
    auto error = JsonParser::Parse(text, "deep.json", doc);
    ASSERT_TRUE(error);
    EXPECT_EQ(error->message, "nesting too deep");
}

// With no text read there is no position, so ToString must leave out line and column instead of
// printing zeros.
TEST(JsonPosition, MissingFileIsAnErrorWithoutPosition) {
    JsonValue doc;
    auto error = JsonParser::ParseFile("/nonexistent/dir/none.json", doc);
    ASSERT_TRUE(error);
    EXPECT_EQ(error->ToString(), "/nonexistent/dir/none.json: cannot open the file");
}

// The initialisers are positional: file, object, component, field, line, column, message.
// Reordering the members of LoadError would break these two lines.
TEST(LoadErrorFormat, ListsOnlyThePartsItHas) {
    LoadError full{"content/scenes/Level1.scene.json", "Track/Gate (2)", "Gate", "value", 42, 17,
                   "expected a number, got a string"};
    EXPECT_EQ(full.ToString(),
              "content/scenes/Level1.scene.json:42:17: object 'Track/Gate (2)', component Gate, field 'value': "
              "expected a number, got a string");
    LoadError bare{"a.json", "", "", "", 3, 4, "bad"};
    EXPECT_EQ(bare.ToString(), "a.json:3:4: bad");
}

}  // namespace
}  // namespace data
