#include "game/player/PlayerStats.h"

#include <cmath>
#include <string>

#include "engine/loop/Engine.h"
#include "engine/math/Mathf.h"
#include "engine/render/TextLabel.h"
#include "game/core/GameConfig.h"
#include "game/player/UpgradePart.h"
#include "game/player/WeaponGeneration.h"
#include "game/services/Utils.h"
#include "tween/TransformTweens.h"

using engine::Mathf;
using engine::Vector3;

namespace {

constexpr float MAX_RATE_FACTOR = 2.5f;    // the fire-rate upgrade at most multiplies the base by this
constexpr float RATE_STEP = 0.02f;          // base rate per unit of a rate bonus
constexpr float MIN_RATE = 0.1f, MAX_RATE = 100.f;
constexpr float RANGE_STEP = 0.2f;          // base range per unit of a range bonus
constexpr float MIN_RANGE = 15.f, MAX_RANGE = 99999.f;
constexpr float POP_DURATION = 0.5f;        // seconds, each of grow, rise and shrink
constexpr float POP_HOLD = 0.5f;            // seconds shown at full size before shrinking
constexpr float POP_HEIGHT = 4.5f;          // local y the text rises to

// A missing part counts as nothing bought.
float ValueOf(UpgradePart* part) { return part ? part->Value() : 0.f; }

// "+2 RATE" for a gain, "-10 RATE" for a loss (its own minus sign), "0 RATE" for none.
std::string BonusText(float shown, std::string_view label) {
    std::string text = shown > 0.f ? "+" : "";
    text += Utils::LimitedFloatWithDot(shown, 1, true);
    text += ' ';
    text += label;
    return text;
}

}  // namespace

void PlayerStats::OnEnable() {
    const GameAssets::Scripts::GameConfig* config = GameAssets::Scripts::GameConfig::Instance();
    if (!config) return;
    BaseRange = config->FireRange;
    BaseRate = config->BaseSplineSpeed;
    BaseDamage = config->Damage;
    BaseYear = config->Year;
    differenceBetwenSpeeds = static_cast<int>(std::trunc(config->SpeedUpSpline - config->BaseSplineSpeed));
}

float PlayerStats::GetTotalRate() {
    return Mathf::Clamp(BaseRate + ValueOf(FireRate), BaseRate, MAX_RATE_FACTOR * BaseRate);
}

float PlayerStats::GetTotalRange() { return BaseRange + ValueOf(FireRange); }

float PlayerStats::GetTotalIncome() { return ValueOf(Income); }

float PlayerStats::GetTotalFireSpeed() {
    return BaseRate + ValueOf(FireRate) + static_cast<float>(differenceBetwenSpeeds);
}

float PlayerStats::GetTotalDamage() {
    // Rarely read (nothing in play does), so a search is cheap enough.
    const engine::Engine* engine = engine::Engine::TryCurrent();
    const WeaponGeneration* weapon = engine ? engine->FindObjectOfType<WeaponGeneration>() : nullptr;
    return BaseDamage + static_cast<float>(weapon ? weapon->CurrentWeaponGeneration() : 0);
}

float PlayerStats::GetTotalYear() {
    int year = BaseYear;
    if (Year && Year->CurrentLevel() != 1) year += static_cast<int>(Year->Value());
    return static_cast<float>(year);
}

void PlayerStats::IncreaseRate(float increaseRate) {
    BaseRate = Mathf::Clamp(BaseRate + RATE_STEP * increaseRate, MIN_RATE, MAX_RATE);
    rateChanged.OnNext();
    PlayTextAnimation(BonusText(increaseRate / 10.f, "RATE"));
}

void PlayerStats::IncreaseFireRange(float increaseRange) {
    BaseRange = Mathf::Clamp(BaseRange + RANGE_STEP * increaseRange, MIN_RANGE, MAX_RANGE);
    // The gate's own number is shown, while the base moves by a fifth of it.
    PlayTextAnimation(BonusText(increaseRange, "RANGE"));
}

void PlayerStats::IncreaseDamage(float increaseAmount) { BaseDamage += increaseAmount; }

void PlayerStats::IncreaseYear(int increaseAmount) { BaseYear += increaseAmount; }

void PlayerStats::PlayTextAnimation(std::string_view text) {
    engine::TextLabel* label = StatUpgradeText.Get();
    if (!label) return;
    engine::SceneObject& shown = label->gameObject();
    engine::Transform& t = label->transform();
    shown.SetActive(true);
    t.SetLocalScale(Vector3::zero());
    const Vector3 at = t.localPosition();
    t.SetLocalPosition({at.x, 0.f, at.z});
    // The tweens end silently with the text's transform, so the steps may hold it.
    engine::Transform* pop = &t;
    tween::DOScale(t, Vector3::one(), POP_DURATION).SetEase(tween::Ease::OutBack).OnComplete([pop] {
        tween::DOScale(*pop, Vector3::zero(), POP_DURATION).SetDelay(POP_HOLD).OnComplete([pop] {
            pop->gameObject().SetActive(false);
        });
    });
    tween::DOLocalMoveY(t, POP_HEIGHT, POP_DURATION);
    label->SetText(text);
}

void PlayerStats::Fields(engine::FieldVisitor& v) {
    engine::Field(v, "BaseRate", BaseRate);
    engine::Field(v, "BaseRange", BaseRange);
    engine::Field(v, "BaseDamage", BaseDamage);
    engine::Field(v, "BaseYear", BaseYear);
    engine::Field(v, "FireRate", FireRate);
    engine::Field(v, "FireRange", FireRange);
    engine::Field(v, "Damage", Damage);
    engine::Field(v, "Income", Income);
    engine::Field(v, "Year", Year);
    engine::Field(v, "BulletCount", BulletCount);
    engine::Field(v, "BulletEvolve", BulletEvolve);
    engine::Field(v, "StatUpgradeText", StatUpgradeText);
    engine::Field(v, "differenceBetwenSpeeds", differenceBetwenSpeeds);
}
