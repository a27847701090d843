/*
 * Pins down the fields that a newly built config exposes to data files: their names, order, types
 * and initial values. The recorder is a field visitor that config.Fields calls once per field, and
 * it turns each call into a name and value pair. The test then compares that list with a
 * written-out one, position by position. Renaming, moving or retyping a field therefore fails
 * here, as does a changed numeric default.
 */
#include "game/core/GameConfig.h"

#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

namespace {

using GameAssets::Scripts::GameConfig;

// Records each field's name with its number, or the kind of the non-number fields.
class Recorder final : public engine::FieldVisitor {
public:
    struct Entry {
        std::string name;
        // The alternative held is part of the comparison: an int 5 and a float 5 are not equal, so
        // a field that changes type fails even when its number stays the same.
        std::variant<float, int, std::string> value;
        friend bool operator==(const Entry&, const Entry&) = default;
    };
    std::vector<Entry> entries;

    // Fields that are neither int nor float are recorded by kind alone; their value is ignored, so
    // the test does not notice a different default in them.
    void Visit(std::string_view n, bool&) override { Add(n, "bool"); }
    void Visit(std::string_view n, int& v) override { entries.push_back({std::string(n), v}); }
    void Visit(std::string_view n, std::int64_t&) override { Add(n, "int64"); }
    void Visit(std::string_view n, std::uint64_t&) override { Add(n, "uint64"); }
    void Visit(std::string_view n, float& v) override { entries.push_back({std::string(n), v}); }
    void Visit(std::string_view n, double&) override { Add(n, "double"); }
    void Visit(std::string_view n, std::string&) override { Add(n, "string"); }
    void Visit(std::string_view n, engine::Vector2&) override { Add(n, "vector2"); }
    void Visit(std::string_view n, engine::Vector3&) override { Add(n, "vector3"); }
    void Visit(std::string_view n, engine::Vector4&) override { Add(n, "vector4"); }
    void Visit(std::string_view n, engine::Quaternion&) override { Add(n, "quaternion"); }
    void Visit(std::string_view n, engine::Color&) override { Add(n, "color"); }
    void VisitEnum(std::string_view n, int&, std::span<const std::string_view>) override { Add(n, "enum"); }
    void VisitRef(std::string_view n, engine::ObjectRefField) override { Add(n, "ref"); }
    void VisitAsset(std::string_view n, engine::AssetRefField f) override {
        // The slot is looked at through its pointer, so an asset field that already points at
        // something reads "asset (set)". The expected plain "asset" therefore also states that the
        // field starts out null.
        Add(n, *f.slot ? "asset (set)" : "asset");
    }
    void VisitTemplate(std::string_view n, const engine::ObjectTemplate*&) override { Add(n, "template"); }
    void VisitList(std::string_view n, engine::ListField& list) override {
        // The element kind shows through a one-element probe; the list is put back.
        const std::size_t size = list.Size();
        Recorder inner;
        // An empty list has no element to visit, so it gets one for the duration of the probe.
        list.Resize(1);
        list.VisitElement(0, inner);
        list.Resize(size);
        // The inner recorder holds one entry for the probed element. A text value already is the
        // kind, so an asset element gives "list of asset"; a number has to be named by its type,
        // so an int element gives "list of int".
        const auto& e = inner.entries.front().value;
        const std::string kind = std::holds_alternative<std::string>(e) ? std::get<std::string>(e)
                                 : std::holds_alternative<int>(e)       ? "int"
                                                                        : "float";
        Add(n, "list of " + kind + (size ? " (set)" : ""));
    }
    void VisitStruct(std::string_view n, engine::StructField&) override { Add(n, "struct"); }

private:
    void Add(std::string_view n, std::string kind) { entries.push_back({std::string(n), std::move(kind)}); }
};

TEST(GameConfigTest, NewAssetHasTheInitialValuesUnderTheDataNamesInOrder) {
    using L = std::string;
    // The literals must match the field types: StartBulletCount is the int 5, while BandBulletSize
    // is the float 5.f. Lists and assets are expected empty, since none carries " (set)".
    const std::vector<Recorder::Entry> expected{
        // Player Settings
        {"HorizontalSpeed", 2.f}, {"ClampedXValue", 5.f}, {"ForwardSpeed", 10.f}, {"ClampedTiltAngle", 30.f},
        {"TiltDuration", 0.25f}, {"TiltMultiplier", 1.f}, {"SlideSensivity", 2.f}, {"BulletSpeed", 10.f},
        {"HorizontalTranslateSpeed", 2.5f}, {"HorizontalMovementDampening", 2.5f}, {"Sensitivity", 2.f},
        // Band Settings
        {"BandForwardSpeed", 10.f}, {"BandObjectJumpSpeed", 3.f}, {"BandAnimationSpeed", 0.f},
        // Bullet Settings
        {"BulletRotation", 1.f}, {"BulletSpread", 0.1f}, {"StartBulletCount", 5},
        {"FillObjMaxValueIncreaseAmount", 2.f}, {"EmptyShellForce", 20.f}, {"BandBulletSize", 5.f},
        {"BaseSplineSpeed", 2.f}, {"SpeedUpSpline", 4.f}, {"FillObjBulletSpacing", 0.75f},
        // Base Settings
        {"FireRate", 0.f}, {"FireRange", 0.f}, {"Damage", 0.f}, {"Year", 0},
        // Obstacle Settings
        {"BounceDistance", 3.f}, {"BounceDuration", 0.5f}, {"ObstaclePauseDuration", 0.1f},
        {"SpeedBandMaterials", L("list of asset")},
        // Gate Settings
        {"GreenGateMats", L("list of asset")}, {"RedGateMats", L("list of asset")}, {"PlankBackForce", 100.f},
        {"BrickBackForce", 200.f},
        // Finish Settings
        {"FinishMoneyValue", 0.9f}, {"EnemyMoneyValue", 20}, {"HexagonGreenMat", L("asset")},
        {"HexagonBlueMat", L("asset")},
        // Evolution Settings
        {"WeaponEvolutionThresholds", L("list of int")}, {"DummyPieceBreakForce", 50.f},
        {"WeaponEvolveObjectPieceCount", 3}, {"EvolvePieceSpeed", 0.5f}, {"MaxEvolveIncreaseAmount", 10.f},
        {"WeaponIcons", L("list of string")},
        // PunchEffect Settings
        {"PunchEffectPower", 0.25f}, {"PunchEffectTime", 0.25f},
    };
    GameConfig config;
    Recorder recorder;
    config.Fields(recorder);
    // Stops the test on a length mismatch, because the loop below indexes both lists with the same
    // i.
    ASSERT_EQ(recorder.entries.size(), expected.size());
    // Values are compared exactly, with no tolerance; the index is printed to find the entry in
    // the table.
    for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(recorder.entries[i], expected[i]) << i;
    // Not among the visited fields, so it is checked through its accessor.
    EXPECT_EQ(config.BulletScaleUpTime(), 0.f);
}

}  // namespace
