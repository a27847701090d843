/*
 * Takes one destructible object from its scene health to its remains. Start scales the health and
 * turns the money item's collider off; each bullet that enters then lowers the health, redraws the
 * label and leads either to a punch of the model or to BlowUpObject, which releases the money,
 * reports the row and deactivates the object. ShowReachedRow is a separate path that highlights
 * the objects of a row that are still active.
 */
#include "game/finish/FinishObject.h"

#include <cmath>
#include <cstdint>
#include <string>

#include "engine/math/Mathf.h"
#include "engine/physics/Collider.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextLabel.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/finish/FinishManager.h"
#include "game/finish/Money.h"
#include "game/services/PoolManager.h"
#include "game/services/Utils.h"
#include "game/services/VFXManager.h"
#include "game/weapon/Bullet.h"
#include "tween/TransformTweens.h"
#include "tween/ValueTweens.h"

using GameAssets::Scripts::PoolManager;

namespace {
constexpr engine::Color REACHED_COLOR{0.95f, 0.76f, 0.31f, 1.f};  // the interface's gold
}  // namespace

void FinishObject::Start() {
    // A scene value of 500 becomes 50; the default 5 gives 0.5 and is raised to 1, so no object
    // starts at 0 health.
    objHealth = engine::Mathf::Clamp(objHealth / SCENE_HEALTH_SCALE, MIN_HEALTH, MAX_HEALTH);
    if (Money* m = money.Get()) m->SetCollider(false);
    SetText();
    // The x scale stands for all three axes: ShowReached multiplies it into a uniform scale.
    defaultSize = transform().localScale().x;
}

void FinishObject::SetText() {
    engine::TextLabel* label = healthText.Get();
    if (!label) return;
    // Exactly 10000 is still printed in full.
    if (objHealth > THOUSANDS_FROM) {
        // Whole thousands, cut towards zero: 12345.6 reads "12k". The count itself is a
        // whole number, so the one formatter prints it without decimals.
        const float thousands = std::trunc(objHealth / 1000);
        label->SetText(Utils::LimitedFloatWithDot(thousands, 1, true) + "k");
        return;
    }
    label->SetText(Utils::LimitedFloatWithDot(objHealth, 1, true));
}

void FinishObject::OnTriggerEnter(engine::Collider& other) {
    if (!other.CompareTag("Bullet")) return;
    engine::SceneObject& shot = other.gameObject();
    if (VFXManager* vfx = VFXManager::Instance()) vfx->Play(FXTypes::GateHit, shot.transform().position());
    // A tagged object without a Bullet takes no health off but still goes through the rest, and is
    // deactivated at the end.
    if (const Bullet* bullet = shot.GetComponent<Bullet>()) objHealth -= bullet->damage;
    SetText();
    if (objHealth <= 0) {
        BlowUpObject();
        if (engine::Collider* c = baseCollider.Get()) c->SetEnabled(false);
    } else {
        DamageIndicator();
    }
    shot.SetActive(false);
}

void FinishObject::DamageIndicator() {
    // The running punch is ended before a new one starts, so that quick hits do not stack their
    // scales.
    punchTween.Kill(true);
    if (PoolManager* pools = PoolManager::Instance())
        pools->GetFromPool("DamageFX", transform().position() + engine::Vector3(0, 0, DAMAGE_FX_OFFSET_Z));
    engine::Transform* root = modelRoot.Get();
    if (!root) return;
    // The callback holds a Ref to the model and a copy of the size instead of this object, so it
    // does not depend on either still being there.
    const engine::Ref<engine::Transform> punched(root);
    const float size = defaultSize;
    punchTween = tween::DOPunchScale(*root, engine::Vector3::one() * PUNCH, PUNCH_DURATION, PUNCH_VIBRATO, PUNCH_ELASTICITY)
                     .OnComplete([punched, size] {
                         if (engine::Transform* t = punched.Get()) t->SetLocalScale(engine::Vector3::one() * size);
                     });
}

void FinishObject::ShowReached() {
    // The whole object grows, its number with it (a bigger model alone would hide the
    // number inside it).
    tween::DOScale(transform(), engine::Vector3::one() * (defaultSize * REACHED_SCALE), REACHED_DURATION)
        .SetEase(tween::Ease::OutBack);
    if (engine::TextLabel* label = healthText.Get()) tween::DOColor(*label, REACHED_COLOR, REACHED_DURATION);
    // The hexagon itself turns gold too: its number is put away under the success panel's
    // shade, the model is what still shows which row the run reached.
    if (engine::SceneObject* hexagon = hexagonModel.Get())
        if (engine::Renderer* renderer = hexagon->GetComponent<engine::Renderer>(); renderer && reachedMaterial)
            renderer->SetSharedMaterial(reachedMaterial);
}

void FinishObject::ShowReachedRow(engine::Transform& row) {
    for (engine::Transform* child : row.children()) {
        engine::SceneObject& o = child->gameObject();
        if (!o.activeInHierarchy()) continue;  // blown up
        // Children of the row that are not finish objects are passed over.
        if (FinishObject* hex = o.GetComponent<FinishObject>()) hex->ShowReached();
    }
}

void FinishObject::SetMoneyToGround() {
    Money* m = money.Get();
    if (!m) return;
    m->SetCollider(true);
    engine::Transform& item = m->transform();
    // Detached with its world position kept, since a child would go inactive together with the
    // hexagon at the end of BlowUpObject.
    item.SetParent(nullptr, true);
    const engine::Vector3 at = item.position();
    // The item lands straight below where it was, at y 0.
    tween::DOJump(item, {at.x, 0, at.z}, MONEY_JUMP_HEIGHT, 1, MONEY_JUMP_DURATION);
}

// The object is deactivated last, after the money has left it and its position, row and material
// have been read.
void FinishObject::BlowUpObject() {
    const engine::Vector3 at = transform().position();
    if (PoolManager* pools = PoolManager::Instance()) pools->GetFromPool("FinishObjectBlowUpFX", at);
    SetMoneyToGround();
    // The row is the parent; a hexagon standing alone counts as its own row.
    const engine::Transform* row = transform().parent();
    if (FinishManager* finish = FinishManager::Instance())
        finish->CheckOnBlowUp(row ? row->localPosition().z : transform().localPosition().z);
    engine::SceneObject* hexagon = hexagonModel.Get();
    // A missing hexagon or renderer gives a null material, and the effect is still requested.
    const engine::Renderer* renderer = hexagon ? hexagon->GetComponent<engine::Renderer>() : nullptr;
    if (VFXManager* vfx = VFXManager::Instance()) vfx->PlayFinishObjectFX(at, renderer ? renderer->sharedMaterial() : nullptr);
    gameObject().SetActive(false);
}

// punchTween and defaultSize are run-time state.
void FinishObject::Fields(engine::FieldVisitor& v) {
    engine::Field(v, "objHealth", objHealth);
    engine::Field(v, "modelRoot", modelRoot);
    engine::Field(v, "money", money);
    engine::Field(v, "healthText", healthText);
    engine::Field(v, "hexagonModel", hexagonModel);
    engine::Field(v, "baseCollider", baseCollider);
    engine::Field(v, "isgreen", isgreen);
    engine::Field(v, "reachedMaterial", reachedMaterial);
}
