/*
 * Turns trigger contacts into lost health and, at zero, into the wall's removal. A contact first
 * updates the flag for the character, then a bullet is used up and its damage passed to Damage,
 * which redraws the label and either breaks the wall or plays the hit effect and punch. Health at
 * zero is itself the broken state, and it closes both entry points.
 */
#include "game/track/Wall.h"

#include "engine/math/Vector3.h"
#include "engine/physics/Collider.h"
#include "engine/render/TextLabel.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/services/PoolManager.h"
#include "game/services/Utils.h"
#include "game/services/VFXManager.h"
#include "game/weapon/Bullet.h"
#include "tween/TransformTweens.h"

using GameAssets::Scripts::PoolManager;

void Wall::OnEnable() { SetText(); }

void Wall::OnDisable() { punchTween_.Kill(true); }

void Wall::SetText() {
    if (engine::TextLabel* label = healthText.Get()) label->SetText(Utils::LimitedFloatWithDot(wallHealth, 1, true));
}

void Wall::OnTriggerEnter(engine::Collider& other) {
    // Once the character has run into it the wall stands for good: its raiser answers
    // the contact with the loss a frame later, and a late shot must not break it first.
    if (other.CompareTag("Player")) reached_ = true;
    if (!other.CompareTag("Bullet") || broken()) return;
    engine::SceneObject& shot = other.gameObject();
    if (VFXManager* vfx = VFXManager::Instance()) vfx->Play(FXTypes::GateHit, shot.transform().position());
    // Position and damage are read before the shot is deactivated, since a pooled object may be
    // reused after that.
    const Bullet* bullet = shot.GetComponent<Bullet>();
    shot.SetActive(false);  // back to its pool: a wall stops every shot
    // A shot without a Bullet component still counts as a hit, with zero damage.
    if (!reached_) Damage(bullet ? bullet->damage : 0.f);
}

void Wall::Damage(float damage) {
    if (broken()) return;
    // Health 5 hit by shots of 2 goes to 3, then 1, then -1, which is raised to 0 and breaks the
    // wall.
    wallHealth -= damage;
    if (wallHealth < 0) wallHealth = 0;  // the label never reads below zero
    SetText();
    if (broken()) {
        Break();
        return;
    }
    if (PoolManager* pools = PoolManager::Instance())
        pools->GetFromPool(HIT_FX_POOL, transform().position() + engine::Vector3(0, FX_HEIGHT, HIT_FX_OFFSET_Z));
    punchTween_.Kill(true);
    if (engine::Transform* root = modelRoot.Get()) {
        // The callback holds a Ref rather than a raw pointer, so it can check that the model still
        // exists. It sets the scale to exactly one, so the model has to rest at scale one.
        const engine::Ref<engine::Transform> punched(root);
        punchTween_ = tween::DOPunchScale(*root, engine::Vector3::one() * PUNCH, PUNCH_DURATION, PUNCH_VIBRATO,
                                          PUNCH_ELASTICITY)
                          .OnComplete([punched] {
                              if (engine::Transform* t = punched.Get()) t->SetLocalScale(engine::Vector3::one());
                          });
    }
}

void Wall::Break() {
    if (PoolManager* pools = PoolManager::Instance())
        pools->GetFromPool(BREAK_FX_POOL, transform().position() + engine::Vector3(0, FX_HEIGHT, 0));
    if (engine::Collider* c = wallCollider.Get()) c->SetEnabled(false);
    // wallHealth stays at 0, so any later call to Damage returns at once.
    gameObject().SetActive(false);
}

void Wall::Fields(engine::FieldVisitor& v) {
    engine::Field(v, "wallHealth", wallHealth);
    engine::Field(v, "healthText", healthText);
    engine::Field(v, "modelRoot", modelRoot);
    engine::Field(v, "wallCollider", wallCollider);
}
