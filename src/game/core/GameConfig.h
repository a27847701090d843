#pragma once
// GameConfig: the one tuning asset (content/assets/GameConfig.json), reached through
// SingletonAsset<GameConfig>::Instance(). Readers fetch a field when they need it; no
// code writes to it. The initialisers are the values of a newly created asset; the
// shipped asset sets its own. Units: distances in world units, speeds in units per
// second, durations in seconds, angles in degrees.
#include <string>
#include <vector>

#include "game/core/SingletonAsset.h"

namespace engine {
class Material;
}

namespace GameAssets::Scripts {

class GameConfig final : public SingletonAsset<GameConfig> {
public:
    static constexpr std::string_view FULL_TYPE_NAME = "GameAssets.Scripts.GameConfig";

    // Player Settings
    float HorizontalSpeed = 2;             // not used
    float ClampedXValue = 5;               // the player's local x stays within +-this
    float ForwardSpeed = 10;               // also the base of the minigame and finish speeds
    float ClampedTiltAngle = 30;           // largest tilt of the model while steering
    float TiltDuration = 0.25f;            // smoothing time of the tilt
    float TiltMultiplier = 1;              // steering input to tilt angle
    float SlideSensivity = 2;              // not used
    float BulletSpeed = 10;                // fired bullet travel speed
    float HorizontalTranslateSpeed = 2.5f; // times the next: lateral dampening rate
    float HorizontalMovementDampening = 2.5f;
    float Sensitivity = 2;                 // finger screen movement to lateral movement

    // Band Settings
    float BandForwardSpeed = 10;    // band bullet object speed towards the minigame
    float BandObjectJumpSpeed = 3;  // its jump onto the band
    float BandAnimationSpeed = 0;   // texture scroll: offset changes by this / 100 per step

    // Bullet Settings
    float BulletRotation = 1;                 // yaw of the side bullets of a double/triple shot
    float BulletSpread = 0.1f;                // a single shot deviates uniformly in +-this
    int StartBulletCount = 5;                 // loader bullets before the count upgrade
    float FillObjMaxValueIncreaseAmount = 2;  // station maximum growth per spawned bullet
    float EmptyShellForce = 20;               // force throwing out an empty shell
    float BandBulletSize = 5;                 // not used
    float BaseSplineSpeed = 2;                // base fire rate: the loader's normal speed
    float SpeedUpSpline = 4;                  // the loader's sped-up speed
    float FillObjBulletSpacing = 0.75f;       // spacing of bullets stacked on a station

    // Base Settings
    float FireRate = 0;  // not used: the base rate is BaseSplineSpeed
    float FireRange = 0;
    float Damage = 0;
    int Year = 0;

    // Obstacle Settings
    float BounceDistance = 3;           // knock-back distance
    float BounceDuration = 0.5f;        // knock-back duration
    float ObstaclePauseDuration = 0.1f; // pause after the knock-back
    std::vector<engine::Material*> SpeedBandMaterials;  // [0] speeding up, [1] slowing down

    // Gate Settings
    std::vector<engine::Material*> GreenGateMats;  // positive gate, one per gate renderer
    std::vector<engine::Material*> RedGateMats;    // negative gate, one per gate renderer
    float PlankBackForce = 100;  // plank pieces; spin of planks and bricks is ten times this
    float BrickBackForce = 200;  // released gate brick

    // Finish Settings
    float FinishMoneyValue = 0.9f;  // money per finish pickup, before the income multiplier
    int EnemyMoneyValue = 20;       // not used
    engine::Material* HexagonGreenMat = nullptr;
    engine::Material* HexagonBlueMat = nullptr;

    // Evolution Settings
    std::vector<int> WeaponEvolutionThresholds;  // meter value that evolves each generation
    float DummyPieceBreakForce = 50;             // force and spin of broken dummy pieces
    int WeaponEvolveObjectPieceCount = 3;        // pieces per evolve object; divisor of a hit
    float EvolvePieceSpeed = 0.5f;               // pieces flying to the evolution bar
    float MaxEvolveIncreaseAmount = 10;          // clamp of a bullet's damage fed to the meter
    std::vector<std::string> WeaponIcons;        // sprite per generation (one more than the last)

    // PunchEffect Settings
    float PunchEffectPower = 0.25f;  // punch-scale size on hit objects
    float PunchEffectTime = 0.25f;   // its duration

    // Duration of a fired bullet's scale-up. Not stored in the asset and never set.
    float BulletScaleUpTime() const { return bulletScaleUpTime_; }

    void Fields(engine::FieldVisitor& v) override;

private:
    float bulletScaleUpTime_ = 0;
};

}  // namespace GameAssets::Scripts
