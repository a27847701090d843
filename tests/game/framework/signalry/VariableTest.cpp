// Variables: what a set stores, the read-only warning, the raise on every set, and
// reading variables from asset files.
#include "game/framework/signalry/TypedVariable.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "data/FieldWriter.h"
#include "game/framework/signalry/SceneVariable.h"
#include "game/framework/signalry/SignalryTestSupport.h"
#include "harness/GameHarness.h"

namespace {

using Raises = fwtest::Counter;

// One row of the table: the three flags are put on the variable before the set, and `expected` is
// what it must hold afterwards. "ClampedAbove" sets 12 on a variable bounded by 0 and 10 and so
// expects 10.
struct SetCase {
    const char* name;
    bool readOnly;
    bool raiseWarning;
    bool clamped;
    float set;
    float expected;
    // Null demands that no text containing "Tried to set" is logged at all; otherwise the whole
    // message must match, variable name included.
    const char* warning;  // the one warning logged, or none
};

class FloatVariableSetTest : public ::testing::TestWithParam<SetCase> {};

// Bounds 0 and 10, starting at 5; every set raises once, whatever it stores.
TEST_P(FloatVariableSetTest, StoresWarnsAndRaises) {
    harness::GameHarness h;
    const SetCase& c = GetParam();
    Signalry::FloatVariable v;
    v.SetName("Speed");
    // Writing the field goes around Value(), so the starting 5 is in place whatever the flags say,
    // and no raise is spent on it.
    v._value = 5.f;
    v._readOnly = c.readOnly;
    v._raiseWarning = c.raiseWarning;
    v._isClamped = c.clamped;
    v._minClampedValue = 0.f;
    v._maxClampedValue = 10.f;
    Raises raises;
    v.AddListener(Signalry::Action<>::Of<&Raises::Hit>(raises));

    v.Value(c.set);

    // An exact comparison works here because the expected numbers are small whole floats. The NaN
    // rows expect 5, never NaN, which would not even equal itself.
    EXPECT_EQ(v.Value(), c.expected);
    EXPECT_EQ(raises.count, 1);
    // Counts by the words the read-only and NaN messages have in common, so a set that logged
    // both, or one of them twice, would fail.
    EXPECT_EQ(h.CountLogged("Tried to set"), c.warning ? 1 : 0);
    if (c.warning) {
        EXPECT_TRUE(h.Logged(c.warning));
    }
}

// Holds the name "Speed", so it has to change together with the SetName call in the test above.
constexpr const char* kReadOnly = "Tried to set value on Speed, but value is readonly!";
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// Two rows pin down precedence and raising. "ReadOnlySilent" is also clamped, yet expects the old
// 5 and not the bound 10, so read-only wins. "Unchanged" sets 5 over 5 and still has to raise
// once. The row's name becomes part of the test's name, so it must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Cases, FloatVariableSetTest,
    ::testing::Values(SetCase{"Plain", false, true, false, 12.f, 12.f, nullptr},
                      SetCase{"ClampedAbove", false, true, true, 12.f, 10.f, nullptr},
                      SetCase{"ClampedBelow", false, true, true, -3.f, 0.f, nullptr},
                      SetCase{"ClampedInside", false, true, true, 7.f, 7.f, nullptr},
                      SetCase{"ClampedInfinity", false, true, true, INFINITY, 10.f, nullptr},
                      // NaN lies in no range: the clamped variable keeps what it holds.
                      SetCase{"ClampedNaNKeepsTheValue", false, true, true, kNaN, 5.f,
                              "Tried to set NaN on Speed, but value is clamped!"},
                      SetCase{"ClampedNaNSilent", false, false, true, kNaN, 5.f, nullptr},
                      SetCase{"Unchanged", false, true, false, 5.f, 5.f, nullptr},
                      SetCase{"ReadOnlyWarns", true, true, false, 12.f, 5.f, kReadOnly},
                      SetCase{"ReadOnlySilent", true, false, true, 12.f, 5.f, nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(VariableTest, ReadOnlyWarnsOncePerSetAtWarningLevel) {
    harness::GameHarness h;
    Signalry::IntVariable v;
    v.SetName("Lives");
    v._readOnly = true;
    v.Value(1);
    v.Value(2);
    // An assertion that stops the test, because the next line calls back() on the log, which is
    // undefined when the log is empty.
    ASSERT_EQ(h.CountLogged("Tried to set value on Lives, but value is readonly!"), 2);
    EXPECT_EQ(h.log().back().level, engine::LogLevel::Warning);
    // Neither 1 nor 2 was stored: the variable still has the 0 it was created with.
    EXPECT_EQ(v.Value(), 0);
}

TEST(VariableTest, OnlyNumericTypesClamp) {
    Signalry::IntVariable i;
    i._isClamped = true;
    i._minClampedValue = -2;
    i._maxClampedValue = 3;
    i.Value(9);
    EXPECT_EQ(i.Value(), 3);
    EXPECT_EQ(i.MaxClampValue(), 3);

    Signalry::Vector3Variable v;
    // The same flag and bound as for the integer above, but here they have no effect: (5, 5, 5) is
    // stored whole although the maximum is (1, 1, 1).
    v._isClamped = true;
    v._maxClampedValue = engine::Vector3(1, 1, 1);
    v.Value(engine::Vector3(5, 5, 5));
    EXPECT_FALSE(v.Clampable());
    EXPECT_EQ(v.Value(), engine::Vector3(5, 5, 5));
    EXPECT_EQ(v.MaxClampValue(), engine::Vector3());  // the type's default when not clampable
}

TEST(VariableTest, SceneVariableIsAlwaysReadOnly) {
    harness::GameHarness h;
    Signalry::SceneVariable v;
    v.SetName("NextScene");
    // The field is written directly, since a set through Value() would be refused. Note that
    // `_readOnly` is not touched anywhere in this test.
    v._value._sceneName = "Level1";
    Raises raises;
    v.AddListener(Signalry::Action<>::Of<&Raises::Hit>(raises));
    Signalry::SceneInfo other;
    other._sceneName = "Level2";
    v.Value(other);
    EXPECT_EQ(v.Value()._sceneName, "Level1");
    // A refused set still notifies its listeners, as it does for the float variable.
    EXPECT_EQ(raises.count, 1);
    EXPECT_TRUE(h.Logged("Tried to set value on NextScene, but value is readonly!"));
    // Having a scene name is not enough to count as being in the build settings; this test loads
    // no content that lists "Level1".
    EXPECT_FALSE(v.Value().IsSceneInBuildSettings());
}

TEST(VariableTest, UntypedViewSetsOnlyValuesOfItsType) {
    Signalry::FloatVariable v;
    // The base view passes values as std::any, which remembers the exact type put in and does no
    // numeric conversion between int and float.
    Signalry::BaseVariable& base = v;
    base.BaseValue(std::any(3.5f));
    base.BaseValue(std::any(7));  // an int is not a float: ignored
    // Had the int 7 replaced the value, this cast would throw std::bad_any_cast instead of
    // returning 3.5.
    EXPECT_EQ(std::any_cast<float>(base.BaseValue()), 3.5f);
    EXPECT_EQ(base.Type(), typeid(float));
    EXPECT_EQ(v.ToString(), "3.5");
}

TEST(VariableTest, AssetFilesSetValuesAndBounds) {
    harness::GameHarness h;
    fwtest::TempContent content(h.engine());
    content.Asset("Speed", R"({"type": "FloatVariable", "_value": 4, "_isClamped": true,
                              "_minClampedValue": 1, "_maxClampedValue": 6, "DeveloperDescription": "run speed"})");
    content.Asset("Tint", R"({"type": "Color32Variable", "_value": "#FF000080"})");
    content.Asset("Flag", R"({"type": "BoolVariable", "_isClamped": true})");

    auto* speed = data::Resources::Get<Signalry::FloatVariable>("Speed");
    ASSERT_TRUE(speed);
    EXPECT_EQ(speed->Value(), 4.f);
    // The bounds read from the file apply to later sets: 9 is above the maximum of 6, so 6 is
    // stored.
    speed->Value(9.f);
    EXPECT_EQ(speed->Value(), 6.f);
    EXPECT_EQ(speed->DeveloperDescription.text(), "run speed");

    auto* tint = data::Resources::Get<Signalry::Color32Variable>("Tint");
    ASSERT_TRUE(tint);
    // The text is red, green, blue, alpha in hex pairs: FF is 255 and the last pair, 80, is 128.
    EXPECT_EQ(tint->Value(), Signalry::Color32(255, 0, 0, 128));

    // A boolean variable has no clamping fields.
    EXPECT_EQ(data::Resources::Get<Signalry::BoolVariable>("Flag"), nullptr);
    // One field the type doesn't have fails the whole asset, so the lookup gives null, and the log
    // names the field.
    EXPECT_TRUE(h.Logged("_isClamped"));
}

// The 64-bit, unsigned 32-bit and double variables: exact values from and back to a file.
TEST(VariableTest, WideNumbersReadAndWriteExactly) {
    struct Case {
        const char* type;
        const char* value;     // as the file gives it
        const char* expected;  // the value's text, and what the writer gives back
    };
    // The values are picked to break on a detour through a narrower type. -9007199254740993 is
    // -(2^53 + 1), which a double would round to ...992; 18446744073709551615 is 2^64 - 1, too
    // large for a signed 64-bit integer.
    for (const Case& c : {
             Case{"LongVariable", "-9007199254740993", "-9007199254740993"},
             Case{"ULongVariable", "18446744073709551615", "18446744073709551615"},
             Case{"DoubleVariable", "0.1", "0.1"},
             Case{"UIntVariable", "4294967295", "4294967295"},
         }) {
        SCOPED_TRACE(std::string(c.type) + " " + c.value);
        harness::GameHarness h;
        fwtest::TempContent content(h.engine());
        content.Asset("V", std::string(R"({"type": ")") + c.type + R"(", "_value": )" + c.value + "}");
        engine::Object* asset = data::Resources::Load("V");
        ASSERT_TRUE(asset);
        std::string text;
        // Load returns the base type, so the casts find the real one. If none of the four matches,
        // `text` stays empty and the comparison below fails.
        if (auto* v = dynamic_cast<Signalry::LongVariable*>(asset)) text = v->ToString();
        if (auto* v = dynamic_cast<Signalry::ULongVariable*>(asset)) text = v->ToString();
        if (auto* v = dynamic_cast<Signalry::DoubleVariable*>(asset)) text = v->ToString();
        if (auto* v = dynamic_cast<Signalry::UIntVariable*>(asset)) text = v->ToString();
        EXPECT_EQ(text, c.expected);
        EXPECT_EQ(data::FieldWriter::WriteAsset(*asset, content.resources())["_value"].dump(), c.expected);
    }
}

// Every integer type takes its whole range from a file and refuses what lies beyond,
// at the value's position, as a 32-bit field given 3000000000 is refused: a byte given
// 300 is a mistake in the file, not 255.
TEST(VariableTest, IntegersBeyondTheirTypesRangeAreLoadErrors) {
    struct Case {
        const char* json;      // the asset; '@' marks the value's position
        const char* accepted;  // what the writer gives back; null: refused
        // Rows that leave this out are about `_value`; the clamp bound and the list element name
        // their own path, which appears in the error message.
        const char* field = "_value";
    };
    // Most rows sit at or just past a limit: 255 is the largest byte, -128 the smallest signed
    // byte, and 9223372036854775808 is 2^63, one more than a signed 64-bit integer holds.
    const Case cases[] = {
        {R"({"type": "ByteVariable", "_value": @255})", "255"},
        {R"({"type": "ByteVariable", "_value": @300})", nullptr},
        {R"({"type": "ByteVariable", "_value": @-1})", nullptr},
        {R"({"type": "SByteVariable", "_value": @-128})", "-128"},
        {R"({"type": "SByteVariable", "_value": @-1000})", nullptr},
        {R"({"type": "SByteVariable", "_value": @128})", nullptr},
        {R"({"type": "ShortVariable", "_value": @40000})", nullptr},
        {R"({"type": "UShortVariable", "_value": @65536})", nullptr},
        {R"({"type": "UIntVariable", "_value": @-1})", nullptr},
        {R"({"type": "UIntVariable", "_value": @5000000000})", nullptr},
        {R"({"type": "CharVariable", "_value": @65535})", "65535"},
        {R"({"type": "CharVariable", "_value": @65536})", nullptr},
        {R"({"type": "LongVariable", "_value": @9223372036854775808})", nullptr},
        {R"({"type": "ByteVariable", "_isClamped": true, "_maxClampedValue": @256})", nullptr, "_maxClampedValue"},
        {R"({"type": "ByteCollection", "_list": [1, @300]})", nullptr, "_list[1]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        harness::GameHarness h;
        fwtest::TempContent content(h.engine());
        std::string json = c.json;
        // With the marker erased, `at` is the zero-based index of the value's first character in
        // the JSON that is written out.
        const std::size_t at = json.find('@');
        json.erase(at, 1);
        content.Asset("V", json);
        engine::Object* asset = data::Resources::Load("V");
        if (c.accepted) {
            ASSERT_TRUE(asset);
            EXPECT_EQ(data::FieldWriter::WriteAsset(*asset, content.resources())[c.field].dump(), c.accepted);
            continue;
        }
        EXPECT_EQ(asset, nullptr);
        // Every row begins with {"type": " which is 10 characters long, so the type name starts at
        // index 10 and ends before the next quote. A new row must keep that beginning.
        const std::string type = json.substr(10, json.find('"', 10) - 10);
        std::string value = json.substr(at, json.find_first_of(",}]", at) - at);
        // The JSON is a single line, so the line is 1 and the column is `at` + 1. For the byte
        // given 300, `at` is 35 and the message starts with V.json:1:36.
        EXPECT_TRUE(h.Logged("V.json:1:" + std::to_string(at + 1) + ": type " + type + ", field '" + c.field +
                             "': integer " + value + " out of range"))
            << (h.log().empty() ? "nothing logged" : h.log().back().text);
    }
}

}  // namespace
