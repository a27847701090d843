#pragma once
// PlayerStats: the numbers that shape the weapon during one run. The base values are
// copied from GameConfig when the component is enabled and then moved only by gates
// (run bonuses, gone with the scene); the upgrade parts add the permanent part. Every
// total reads its parts afresh from the store. A rate or range bonus pops a short text
// over the character ("+2 RATE", "+5 RANGE").
//
// A rate bonus must reach the loader at once: it is announced on RateChanged(), which
// the loader answers by putting every loader bullet on the new GetTotalRate().
#include <string_view>

#include "engine/scene/Ref.h"
#include "game/core/SceneSingleton.h"
#include "rx/Observable.h"
#include "rx/Subject.h"
#include "rx/Unit.h"

namespace engine {
class TextLabel;
}

class UpgradePart;

class PlayerStats final : public SceneSingleton<PlayerStats> {
public:
    // Loader speed: base plus the fire-rate upgrade, at least the base and at most
    // MAX_RATE_FACTOR times it.
    float GetTotalRate();
    // Distance a fired bullet travels.
    float GetTotalRange();
    // Bonus added to each collected money item.
    float GetTotalIncome();
    float GetTotalFireSpeed();
    // Base damage plus the weapon generation (0 with no weapon evolution loaded).
    float GetTotalDamage();
    float GetTotalYear();

    // Gate bonuses: a rate gate showing v gives IncreaseRate(v x Gate's RATE_FACTOR), a
    // range gate IncreaseFireRange(v).
    void IncreaseRate(float increaseRate);
    void IncreaseFireRange(float increaseRange);
    void IncreaseDamage(float increaseAmount);
    void IncreaseYear(int increaseAmount);

    // Pops the floating text with `text`. A second call within the pop (POP_DURATION up,
    // POP_HOLD shown, POP_DURATION down) restarts it from nothing while the first call's
    // tweens still run; the first fade-out may then hide the second text early.
    void PlayTextAnimation(std::string_view text);

    // One value after each rate bonus, once BaseRate has changed.
    rx::Observable<rx::Unit> RateChanged() const { return rateChanged; }

    void OnEnable() override;
    void Fields(engine::FieldVisitor& v) override;

    // Run base values (replaced from GameConfig on enable).
    float BaseRate = 0.75f;
    float BaseRange = 20;
    float BaseDamage = 0;
    int BaseYear = 0;

    // The upgrade assets.
    UpgradePart* FireRate = nullptr;
    UpgradePart* FireRange = nullptr;
    UpgradePart* Damage = nullptr;
    UpgradePart* Income = nullptr;
    UpgradePart* Year = nullptr;
    UpgradePart* BulletCount = nullptr;
    UpgradePart* BulletEvolve = nullptr;

    engine::Ref<engine::TextLabel> StatUpgradeText;  // the floating text over the character
    int differenceBetwenSpeeds = 0;  // sped-up minus base loader speed, truncated

private:
    rx::Subject<rx::Unit> rateChanged;
};
