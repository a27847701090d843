/*
 * Pairs each tuning value with the string it goes by in the data and hands the pairs to a field
 * visitor one after another. Nothing is checked or clamped on the way, so ranges and list lengths
 * are up to the data and the code that reads it. A new member needs its own call here, or the
 * visitor never meets it; bulletScaleUpTime_ is left out in this way and keeps its initial 0.
 */
#include "game/core/GameConfig.h"

#include "engine/render/Material.h"

namespace GameAssets::Scripts {

// Declaration order, grouped under the headings a designer sees in the asset.
void GameConfig::Fields(engine::FieldVisitor& v) {
    // Player Settings
    engine::Field(v, "HorizontalSpeed", HorizontalSpeed);
    engine::Field(v, "ClampedXValue", ClampedXValue);
    engine::Field(v, "ForwardSpeed", ForwardSpeed);
    engine::Field(v, "ClampedTiltAngle", ClampedTiltAngle);
    engine::Field(v, "TiltDuration", TiltDuration);
    engine::Field(v, "TiltMultiplier", TiltMultiplier);
    // The spelling is part of the key: changed here alone, it would no longer match a value stored
    // under this name.
    engine::Field(v, "SlideSensivity", SlideSensivity);
    engine::Field(v, "BulletSpeed", BulletSpeed);
    engine::Field(v, "HorizontalTranslateSpeed", HorizontalTranslateSpeed);
    // Works as a product with HorizontalTranslateSpeed: the initial values give 2.5 x 2.5 = 6.25,
    // so doubling either one doubles the rate.
    engine::Field(v, "HorizontalMovementDampening", HorizontalMovementDampening);
    engine::Field(v, "Sensitivity", Sensitivity);
    // Band Settings
    engine::Field(v, "BandForwardSpeed", BandForwardSpeed);
    engine::Field(v, "BandObjectJumpSpeed", BandObjectJumpSpeed);
    engine::Field(v, "BandAnimationSpeed", BandAnimationSpeed);
    // Bullet Settings
    engine::Field(v, "BulletRotation", BulletRotation);
    engine::Field(v, "BulletSpread", BulletSpread);
    engine::Field(v, "StartBulletCount", StartBulletCount);
    engine::Field(v, "FillObjMaxValueIncreaseAmount", FillObjMaxValueIncreaseAmount);
    engine::Field(v, "EmptyShellForce", EmptyShellForce);
    engine::Field(v, "BandBulletSize", BandBulletSize);
    engine::Field(v, "BaseSplineSpeed", BaseSplineSpeed);
    engine::Field(v, "SpeedUpSpline", SpeedUpSpline);
    engine::Field(v, "FillObjBulletSpacing", FillObjBulletSpacing);
    // Base Settings
    engine::Field(v, "FireRate", FireRate);
    engine::Field(v, "FireRange", FireRange);
    engine::Field(v, "Damage", Damage);
    engine::Field(v, "Year", Year);
    // Obstacle Settings
    engine::Field(v, "BounceDistance", BounceDistance);
    engine::Field(v, "BounceDuration", BounceDuration);
    engine::Field(v, "ObstaclePauseDuration", ObstaclePauseDuration);
    // Order matters in this list, since the entries are told apart by index.
    engine::Field(v, "SpeedBandMaterials", SpeedBandMaterials);
    // Gate Settings
    engine::Field(v, "GreenGateMats", GreenGateMats);
    engine::Field(v, "RedGateMats", RedGateMats);
    // At the initial 100, the spin of planks and bricks is 1000, so changing this value also
    // alters bricks.
    engine::Field(v, "PlankBackForce", PlankBackForce);
    engine::Field(v, "BrickBackForce", BrickBackForce);
    // Finish Settings
    engine::Field(v, "FinishMoneyValue", FinishMoneyValue);
    engine::Field(v, "EnemyMoneyValue", EnemyMoneyValue);
    engine::Field(v, "HexagonGreenMat", HexagonGreenMat);
    engine::Field(v, "HexagonBlueMat", HexagonBlueMat);
    // Evolution Settings
    engine::Field(v, "WeaponEvolutionThresholds", WeaponEvolutionThresholds);
    engine::Field(v, "DummyPieceBreakForce", DummyPieceBreakForce);
    engine::Field(v, "WeaponEvolveObjectPieceCount", WeaponEvolveObjectPieceCount);
    engine::Field(v, "EvolvePieceSpeed", EvolvePieceSpeed);
    engine::Field(v, "MaxEvolveIncreaseAmount", MaxEvolveIncreaseAmount);
    // Must grow together with WeaponEvolutionThresholds: three thresholds lead through four
    // generations and need four icons.
    engine::Field(v, "WeaponIcons", WeaponIcons);
    // PunchEffect Settings
    engine::Field(v, "PunchEffectPower", PunchEffectPower);
    engine::Field(v, "PunchEffectTime", PunchEffectTime);
}

}  // namespace GameAssets::Scripts
