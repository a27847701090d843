/*
 * Runs a target that bullets break apart piece by piece, and sends flying pieces to the evolve
 * meter. A trigger contact goes to OnBulletHit, which lowers the health and turns accumulated
 * damage into broken pieces; the object switches off when its piece list is empty. SpawnPieces and
 * MovePieces form a second path, which moves pooled pieces each frame and pays
 * PlayerEvolutionHandler as they arrive. DummyPieces is shared with the pieces themselves, which
 * leave it as they break.
 */
#include "game/weapon/WeaponEvolveObject.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Random.h"
#include "engine/physics/Collider.h"
#include "engine/render/Animator.h"
#include "engine/render/TextLabel.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/core/GameConfig.h"
#include "game/feedback/HapticManager.h"
#include "game/services/PoolManager.h"
#include "game/services/Utils.h"
#include "game/services/VFXManager.h"
#include "game/weapon/Bullet.h"
#include "game/weapon/DummyPiece.h"
#include "game/weapon/PlayerEvolutionHandler.h"
#include "rx/FrameScheduler.h"

using engine::Vector3;
using GameAssets::Scripts::GameConfig;
using GameAssets::Scripts::PoolManager;

namespace {

const Vector3 HIT_EFFECT_OFFSET{0, 0, -1};
constexpr float SPAWN_SPREAD_X = 2.1f;
constexpr float SPAWN_BASE_Y = 2;
constexpr float SPAWN_SPREAD_Y = 2.1f;
constexpr float MIN_SPAWN_INCREASE = 0.1f;

}  // namespace

// Health is copied before it is shown. The threshold is each piece's share of the full health, 30
// health over 6 pieces giving 5, and is fixed here because the list shrinks later.
void WeaponEvolveObject::Start() {
    currentHealth = health;
    ShowHealth();
    pieceBreakThreshold = health / static_cast<float>(DummyPieces.size());
    for (const auto& piece : DummyPieces)
        if (DummyPiece* p = piece.Get()) p->Init();
}

void WeaponEvolveObject::ShowHealth() {
    if (engine::TextLabel* label = healthText.Get()) label->SetText(Utils::LimitedFloatWithDot(currentHealth, 1, true));
}

void WeaponEvolveObject::OnTriggerEnter(engine::Collider& other) {
    // Independent of the bullet branch below: a player contact turns off the base collider, and
    // the method then goes on to look for a Bullet.
    if (other.CompareTag("Player"))
        if (engine::Collider* base = baseCollider.Get()) base->SetEnabled(false);
    Bullet* bullet = other.gameObject().GetComponent<Bullet>();
    if (!bullet) return;
    // Copied up front, since both the effect and the choice of side below need the point after the
    // bullet has been switched off.
    const Vector3 hit = bullet->transform().position();
    bullet->gameObject().SetActive(false);
    if (VFXManager* vfx = VFXManager::Instance()) vfx->Play(FXTypes::DummyHit, hit + HIT_EFFECT_OFFSET);
    // This may switch the whole object off when the last piece breaks; the remaining steps still
    // run.
    OnBulletHit(*bullet);
    if (HapticManager* haptics = HapticManager::Instance()) haptics->HapticFeedback(HapticType::Medium);
    if (engine::SceneObject* base = baseModel.Get()) base->SetActive(false);
    if (engine::Animator* anim = animator.Get()) {
        const float x = transform().position().x;
        // The trigger names the side opposite the hit: a bullet landing right of centre by more
        // than SIDE_MARGIN sets "Left". Anything within the margin, edges included, sets "Back".
        anim->SetTrigger(hit.x > x + SIDE_MARGIN ? "Left" : hit.x < x - SIDE_MARGIN ? "Right" : "Back");
    }
    if (engine::SceneObject* broken = fractured.Get()) broken->SetActive(true);
    if (engine::SceneObject* whole = solid.Get()) whole->SetActive(false);
}

// Damage counts twice: against the health shown on the label, and in breakDamage, which decides
// how many pieces go. With a threshold of 5, a hit of 12 breaks two pieces and carries 2 over to
// the next hit. Zero health only hides the label; the empty list is what ends the object.
void WeaponEvolveObject::OnBulletHit(Bullet& bullet) {
    const float d = bullet.damage;
    currentHealth -= d;
    if (currentHealth <= 0) {
        currentHealth = 0;
        if (engine::TextLabel* label = healthText.Get()) label->gameObject().SetActive(false);
    }
    breakDamage += d;
    // No more than the pieces left can break; the bound also keeps a huge quotient
    // (a dummy of no health) from overflowing the count.
    const float pieces = static_cast<float>(DummyPieces.size());
    // The order of arguments matters: if 0 is divided by 0, the comparison with NaN is false and
    // std::min returns its first argument, the piece count.
    const int count = static_cast<int>(std::min(pieces, std::floor(breakDamage / pieceBreakThreshold)));
    if (count > 0) {
        for (int i = 0; i < count; ++i) {
            // Break removes the piece from the list; a missing entry just leaves it.
            DummyPiece* piece = DummyPieces.empty() ? nullptr : DummyPieces.front().Get();
            // Every piece in this loop gets the same breakDamage, as the amount used up is
            // subtracted only after the loop. The front is read afresh each round because the list
            // changes underneath.
            if (piece)
                piece->Break(breakDamage);
            else if (!DummyPieces.empty())
                DummyPieces.erase(DummyPieces.begin());
            if (DummyPieces.empty()) {
                gameObject().SetActive(false);
                // Leaves before the subtraction, the damage effect and the label update, which no
                // longer matter without pieces.
                return;
            }
        }
        breakDamage -= pieceBreakThreshold * static_cast<float>(count);
    }
    // DamageEffect must not add or remove entries in DummyPieces, since that would invalidate this
    // loop's iterators.
    for (const auto& piece : DummyPieces)
        if (DummyPiece* p = piece.Get()) p->DamageEffect();
    ShowHealth();
}

// Matches by address and keeps the order of the rest, so the next piece moves to the front. A
// piece not in the list is ignored.
void WeaponEvolveObject::RemovePiece(DummyPiece& piece) {
    auto it = std::find_if(DummyPieces.begin(), DummyPieces.end(),
                           [&piece](const engine::Ref<DummyPiece>& p) { return p.Get() == &piece; });
    if (it != DummyPieces.end()) DummyPieces.erase(it);
}

// Pieces start up to 2.1 to either side of the object and 2 to 4.1 above it. New ones join those
// still moving, and a pool that yields nothing simply adds fewer.
void WeaponEvolveObject::SpawnPieces(Bullet& bullet) {
    const GameConfig* config = GameConfig::Instance();
    const int pieces = config ? config->WeaponEvolveObjectPieceCount : 3;
    if (PoolManager* pools = PoolManager::Instance())
        for (int i = 0; i < pieces; ++i) {
            const float r1 = engine::Random::Range(-SPAWN_SPREAD_X, SPAWN_SPREAD_X);
            const float r2 = engine::Random::Range(0.f, SPAWN_SPREAD_Y);
            engine::SceneObject* piece =
                pools->GetFromPool("WeaponEvolveObjectPiece", transform().position() + Vector3{r1, SPAWN_BASE_Y + r2, 0});
            if (piece) moveObjects.emplace_back(&piece->transform());
        }
    // One value serves all pieces in moveObjects, including those from an earlier call.
    spawnDamage_ = bullet.damage;
    // The previous subscription is ended first; with two running, MovePieces would be called twice
    // a frame and the pieces would travel at double speed.
    disposable.Dispose();
    // The callback holds a Ref instead of a bare this, so it can test whether the object is still
    // there.
    engine::Ref<WeaponEvolveObject> self(this);
    disposable = rx::EveryUpdate().TakeUntilDisable(*this).Subscribe([self] {
        if (WeaponEvolveObject* object = self.Get()) object->MovePieces();
    });
}

// Each arriving piece pays an equal share: damage 4.5 with three pieces adds 1.5 per piece. The
// damage is first held between 0.1 and the configured maximum, which std::clamp requires to be no
// less than 0.1.
void WeaponEvolveObject::MovePieces() {
    const GameConfig* config = GameConfig::Instance();
    const float maxIncrease = config ? config->MaxEvolveIncreaseAmount : 10.f;
    const float pieces = static_cast<float>(config ? config->WeaponEvolveObjectPieceCount : 3);
    for (std::size_t i = 0; i < moveObjects.size();) {
        engine::Transform* piece = moveObjects[i].Get();
        if (piece && !DummyPiece::StepTowardsBar(*piece, screenMoveOffset)) {
            ++i;
            continue;
        }
        // The index stays put after an erase because the next entry slides into its place. Erasing
        // before paying also means an arrived piece is counted once; an empty entry is removed
        // without paying.
        moveObjects.erase(moveObjects.begin() + static_cast<std::ptrdiff_t>(i));
        if (!piece) continue;
        piece->gameObject().SetActive(false);
        if (PlayerEvolutionHandler* evolution = PlayerEvolutionHandler::Instance())
            evolution->IncreaseEvolveValue(std::clamp(spawnDamage_, MIN_SPAWN_INCREASE, maxIncrease) / pieces);
    }
}

// currentHealth and pieceBreakThreshold are not listed, as Start derives them from health and the
// pieces.
void WeaponEvolveObject::Fields(engine::FieldVisitor& v) {
    engine::Field(v, "baseCollider", baseCollider);
    engine::Field(v, "baseModel", baseModel);
    engine::Field(v, "health", health);
    engine::Field(v, "healthText", healthText);
    engine::Field(v, "animator", animator);
    engine::Field(v, "solid", solid);
    engine::Field(v, "fractured", fractured);
    engine::Field(v, "DummyPieces", DummyPieces);
    engine::Field(v, "screenMoveOffset", screenMoveOffset);
}
