// Variables: what a set stores, the read-only warning, the raise on every set, and
// reading variables from asset files.
#include "game/framework/signalry/TypedVariable.h"

#include <gtest/gtest.h>

#include "data/FieldWriter.h"
#include "game/framework/signalry/SceneVariable.h"
#include "game/framework/signalry/SignalryTestSupport.h"
#include "harness/GameHarness.h"

namespace {

using Raises = fwtest::Counter;

struct SetCase {
    const char* name;
    bool readOnly;
    bool raiseWarning;
    bool clamped;
    float set;
    float expected;
    int warnings;
};

class FloatVariableSetTest : public ::testing::TestWithParam<SetCase> {};

// Bounds 0 and 10, starting at 5; every set raises once, whatever it stores.
TEST_P(FloatVariableSetTest, StoresWarnsAndRaises) {
    harness::GameHarness h;
    const SetCase& c = GetParam();
    Signalry::FloatVariable v;
    v.SetName("Speed");
    v._value = 5.f;
    v._readOnly = c.readOnly;
    v._raiseWarning = c.raiseWarning;
    v._isClamped = c.clamped;
    v._minClampedValue = 0.f;
    v._maxClampedValue = 10.f;
    Raises raises;
    v.AddListener(Signalry::Action<>::Of<&Raises::Hit>(raises));

    v.Value(c.set);

    EXPECT_EQ(v.Value(), c.expected);
    EXPECT_EQ(raises.count, 1);
    EXPECT_EQ(h.CountLogged("Tried to set value on Speed, but value is readonly!"), c.warnings);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FloatVariableSetTest,
    ::testing::Values(SetCase{"Plain", false, true, false, 12.f, 12.f, 0},
                      SetCase{"ClampedAbove", false, true, true, 12.f, 10.f, 0},
                      SetCase{"ClampedBelow", false, true, true, -3.f, 0.f, 0},
                      SetCase{"ClampedInside", false, true, true, 7.f, 7.f, 0},
                      SetCase{"Unchanged", false, true, false, 5.f, 5.f, 0},
                      SetCase{"ReadOnlyWarns", true, true, false, 12.f, 5.f, 1},
                      SetCase{"ReadOnlySilent", true, false, true, 12.f, 5.f, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(VariableTest, ReadOnlyWarnsOncePerSetAtWarningLevel) {
    harness::GameHarness h;
    Signalry::IntVariable v;
    v.SetName("Lives");
    v._readOnly = true;
    v.Value(1);
    v.Value(2);
    ASSERT_EQ(h.CountLogged("Tried to set value on Lives, but value is readonly!"), 2);
    EXPECT_EQ(h.log().back().level, engine::LogLevel::Warning);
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
    v._value._sceneName = "Level1";
    Raises raises;
    v.AddListener(Signalry::Action<>::Of<&Raises::Hit>(raises));
    Signalry::SceneInfo other;
    other._sceneName = "Level2";
    v.Value(other);
    EXPECT_EQ(v.Value()._sceneName, "Level1");
    EXPECT_EQ(raises.count, 1);
    EXPECT_TRUE(h.Logged("Tried to set value on NextScene, but value is readonly!"));
    EXPECT_FALSE(v.Value().IsSceneInBuildSettings());
}

TEST(VariableTest, UntypedViewSetsOnlyValuesOfItsType) {
    Signalry::FloatVariable v;
    Signalry::BaseVariable& base = v;
    base.BaseValue(std::any(3.5f));
    base.BaseValue(std::any(7));  // an int is not a float: ignored
    EXPECT_EQ(std::any_cast<float>(base.BaseValue()), 3.5f);
    EXPECT_EQ(base.Type(), typeid(float));
    EXPECT_EQ(v.ToString(), "3.5");
}

TEST(VariableTest, AssetFilesSetValuesAndBounds) {
    harness::GameHarness h;
    fwtest::TempContent content(h.engine());
    content.Asset("Speed", R"({"type": "FloatVariable", "_value": 4, "_isClamped": true,
                              "_minClampedValue": 1, "_maxClampedValue": 6, "DeveloperDescription": "run speed"})");
    content.Asset("Small", R"({"type": "ByteVariable", "_value": 300})");
    content.Asset("Tint", R"({"type": "Color32Variable", "_value": "#FF000080"})");
    content.Asset("Flag", R"({"type": "BoolVariable", "_isClamped": true})");

    auto* speed = data::Resources::Get<Signalry::FloatVariable>("Speed");
    ASSERT_TRUE(speed);
    EXPECT_EQ(speed->Value(), 4.f);
    speed->Value(9.f);
    EXPECT_EQ(speed->Value(), 6.f);
    EXPECT_EQ(speed->DeveloperDescription.text(), "run speed");

    auto* small = data::Resources::Get<Signalry::ByteVariable>("Small");
    ASSERT_TRUE(small);
    EXPECT_EQ(small->Value(), 255);  // out of range: the nearest end

    auto* tint = data::Resources::Get<Signalry::Color32Variable>("Tint");
    ASSERT_TRUE(tint);
    EXPECT_EQ(tint->Value(), Signalry::Color32(255, 0, 0, 128));

    // A boolean variable has no clamping fields.
    EXPECT_EQ(data::Resources::Get<Signalry::BoolVariable>("Flag"), nullptr);
    EXPECT_TRUE(h.Logged("_isClamped"));
}

// The 64-bit, unsigned 32-bit and double variables: exact values from and back to a file,
// the narrower ones clamped into range like every narrow integer.
TEST(VariableTest, WideNumbersReadAndWriteExactly) {
    struct Case {
        const char* type;
        const char* value;     // as the file gives it
        const char* expected;  // the value's text, and what the writer gives back
    };
    for (const Case& c : {
             Case{"LongVariable", "-9007199254740993", "-9007199254740993"},
             Case{"ULongVariable", "18446744073709551615", "18446744073709551615"},
             Case{"DoubleVariable", "0.1", "0.1"},
             Case{"UIntVariable", "4294967295", "4294967295"},
             Case{"UIntVariable", "5000000000", "4294967295"},
             Case{"UIntVariable", "-1", "0"},
         }) {
        SCOPED_TRACE(std::string(c.type) + " " + c.value);
        harness::GameHarness h;
        fwtest::TempContent content(h.engine());
        content.Asset("V", std::string(R"({"type": ")") + c.type + R"(", "_value": )" + c.value + "}");
        engine::Object* asset = data::Resources::Load("V");
        ASSERT_TRUE(asset);
        std::string text;
        if (auto* v = dynamic_cast<Signalry::LongVariable*>(asset)) text = v->ToString();
        if (auto* v = dynamic_cast<Signalry::ULongVariable*>(asset)) text = v->ToString();
        if (auto* v = dynamic_cast<Signalry::DoubleVariable*>(asset)) text = v->ToString();
        if (auto* v = dynamic_cast<Signalry::UIntVariable*>(asset)) text = v->ToString();
        EXPECT_EQ(text, c.expected);
        EXPECT_EQ(data::FieldWriter::WriteAsset(*asset, content.resources())["_value"].dump(), c.expected);
    }
}

TEST(VariableTest, ALongBeyondItsRangeIsALoadError) {
    harness::GameHarness h;
    fwtest::TempContent content(h.engine());
    content.Asset("Far", R"({"type": "LongVariable", "_value": 9223372036854775808})");
    EXPECT_EQ(data::Resources::Get<Signalry::LongVariable>("Far"), nullptr);
    EXPECT_TRUE(h.Logged("Far.json:1:36: type LongVariable, field '_value': integer 9223372036854775808 out of range"));
}

}  // namespace
