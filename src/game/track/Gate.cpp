/*
 * Turns trigger contacts into changes of a gate's barrier, value and looks. Start copies the
 * barrier totals into running counts and draws the labels; from then on OnTriggerEnter sends a
 * bullet to OnHitProjectile and the character to Use. A hit takes one step through planks, bricks
 * or value, in that order, and SetContent redraws the gate after a value change. Use closes the
 * gate and its neighbours, applies the value by kind, then punches and sinks the gate. The tween
 * callbacks look their targets up again through weak handles, since a label or gate may be gone by
 * then.
 */
#include "game/track/Gate.h"

#include <cstdio>
#include <string>

#include "engine/math/Random.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextLabel.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/core/GameConfig.h"
#include "game/economy/Currency.h"
#include "game/economy/CurrencyMovementHandler.h"
#include "game/feedback/AudioManager.h"
#include "game/feedback/HapticManager.h"
#include "game/player/PlayerStats.h"
#include "game/services/Utils.h"
#include "game/services/VFXManager.h"
#include "game/weapon/Bullet.h"
#include "game/weapon/PlayerShootHandler.h"
#include "tween/TransformTweens.h"

using engine::Vector3;
using GameAssets::Scripts::Currency;
using GameAssets::Scripts::GameConfig;

namespace {

const Vector3 ENTER_EFFECT_OFFSET{0, 2, 2};
const Vector3 HIT_EFFECT_OFFSET{0, 0, -1};
const Vector3 PUNCH{0.2f, 0.2f, 0.2f};
// From the character's entry to deactivation the gate takes 0.25 s of punch, 0.35 s of delay and
// 0.5 s of sinking, 1.1 s in all.
constexpr float PUNCH_DURATION = 0.25f;
constexpr float SINK_DEPTH = 10;
constexpr float SINK_DELAY = 0.35f;
constexpr float SINK_DURATION = 0.5f;
constexpr float RATE_FACTOR = 10;  // a rate gate showing v adds v x this to the loader rate
constexpr float SHAKE_ANGLE = 10;  // degrees about z
constexpr float SHAKE_STEP = 0.1f;
constexpr float TORQUE_FACTOR = 10;
constexpr int GAIN_COINS = 3;  // coin images a money gate's gain flies to the balance, as a pickup's

const engine::Color RED{1, 0, 0, 1};
const engine::Color WHITE{1, 1, 1, 1};

void SetShown(engine::SceneObject* object, bool shown) {
    if (object) object->SetActive(shown);
}

void SetShown(const engine::Ref<engine::TextLabel>& label, bool shown) {
    if (engine::TextLabel* l = label.Get()) l->gameObject().SetActive(shown);
}

// The shake's steps chain through plain function pointers: a hit builds no callback.
// Each step runs only while the label it turns lives, and the next one only while the
// gate does.
void ShakeToZero(Gate& gate);
// Turns the label to the given angle and leaves the next step to the tween's completion. With the
// label gone it stores an empty tween, which ends the chain and also the completion loop in
// ShakeText.
void ShakeStep(Gate& gate, float angle, void (*next)(Gate&)) {
    engine::TextLabel* label = gate.valueText.Get();
    gate.shakeTween = label ? tween::DOLocalRotate(label->transform(), {0, 0, angle}, SHAKE_STEP)
                                  .SetEase(tween::Ease::Linear)
                                  .OnComplete(next, gate)
                            : tween::Tween();
}
void ShakeBack(Gate& gate) { ShakeStep(gate, 0, &ShakeToZero); }
// Last link of the chain 10, -10, 0 degrees. It clears the handle, so ShakeText finds nothing
// active, and sets the angle to exactly zero.
void ShakeToZero(Gate& gate) {
    gate.shakeTween = tween::Tween();
    if (engine::TextLabel* label = gate.valueText.Get()) label->transform().SetLocalEulerAngles({0, 0, 0});
}
void ShakeOther(Gate& gate) { ShakeStep(gate, -SHAKE_ANGLE, &ShakeBack); }

}  // namespace

std::string_view Gate::Label(GateType type) {
    switch (type) {
        case GateType::FireRange: return "RANGE";
        case GateType::FireRate: return "RATE";
        case GateType::Damage: return "DAMAGE";
        case GateType::Year: return "LEVEL";
        case GateType::Money: return "MONEY";
        case GateType::DoubleShoot: return "DOUBLE SHOOT";
        case GateType::TripleShoot: return "TRIPLE SHOOT";
    }
    // Reached only by a number outside the enum, for instance from scene data; SetContent then
    // leaves the name label as it was.
    return {};
}

void Gate::Start() {
    engine::Physics::IgnoreLayerCollision(GATE_SELF_LAYER, GATE_SELF_LAYER);
    gameObject().scene().ExpectRoots(bricks.size());  // each brick flies off to the root
    // The running counts go down with hits while plankHealth and brickHealth keep the totals,
    // because the share broken per hit is worked out from the totals.
    currentPlankHealth = plankHealth;
    currentBrickHealth = brickHealth;
    if (plankHealth >= 1)
        ShowObstacleHealth(currentPlankHealth);
    else if (brickHealth >= 1)
        ShowObstacleHealth(currentBrickHealth);
    SetContent();
    for (const auto& plank : planks) SetShown(plank.Get(), currentPlankHealth > 0);
    for (const auto& brick : bricks)
        if (engine::Rigidbody* b = brick.Get()) b->gameObject().SetActive(currentBrickHealth > 0);
    // Sized once for the gates around: the neighbour query allocates nothing later.
    neighbours_.reserve(16);
}

// Hides the label once the count reaches zero. Sixteen characters hold any 32-bit int with its
// sign and terminator.
void Gate::ShowObstacleHealth(int hitsLeft) {
    engine::TextLabel* label = obstacleHealthText.Get();
    if (!label) return;
    label->gameObject().SetActive(hitsLeft > 0);
    char text[16];
    std::snprintf(text, sizeof text, "%d", hitsLeft);
    label->SetText(text);
}

// Redraws the gate from currentValue and the step settings, so it has to follow each change of the
// value. Zero counts as green and gets a plus sign.
void Gate::SetContent() {
    const GameConfig* config = GameConfig::Instance();
    const bool green = currentValue >= 0;
    if (engine::TextLabel* value = valueText.Get()) {
        const std::string shown = Utils::LimitedFloatWithDot(currentValue, 1, true);
        value->SetText(green ? "+" + shown : shown);
    }
    if (config) {
        const std::vector<engine::Material*>& mats = green ? config->GreenGateMats : config->RedGateMats;
        // Renderers and materials pair up by index, and the shorter list ends the loop, so surplus
        // renderers keep the material they have.
        for (std::size_t i = 0; i < gateRenderers.size() && i < mats.size(); ++i)
            if (engine::Renderer* r = gateRenderers[i].Get()) r->SetSharedMaterial(mats[i]);
    }
    SetShown(upgradeAuraFX.Get(), green);
    SetShown(downgradeAuraFX.Get(), !green);

    if (engine::TextLabel* step = increaseText.Get()) {
        step->gameObject().SetActive(true);
        char text[16];
        // %d prints the minus itself, so only a step of zero or more needs a plus added: 2 gives
        // "+2", -2 gives "-2".
        std::snprintf(text, sizeof text, increaseRate < 0 ? "%d" : "+%d", increaseRate);
        step->SetColor(increaseRate < 0 ? RED : WHITE);
        step->SetText(text);
    }
    const std::string_view label = Label(gateType);
    if (engine::TextLabel* name = gateNameText.Get(); name && !label.empty()) name->SetText(label);
    // Shoot kinds set a mode and have no use for the value, so this turns off the GateHit effect
    // that OnHitProjectile plays for a value change.
    if (gateType == GateType::DoubleShoot || gateType == GateType::TripleShoot) canPunch = false;
    // Has to come after the block above, which switches the step label on unconditionally.
    if (!increaseByRate) SetShown(increaseText, false);
}

void Gate::OnTriggerEnter(engine::Collider& other) {
    // Only planks bar the character; standing bricks do not. The count is below 1 from the start
    // on a gate without planks.
    if (other.CompareTag("Player") && currentPlankHealth < 1) Use(other);
    if (Bullet* bullet = other.gameObject().GetComponent<Bullet>()) {
        if (VFXManager* vfx = VFXManager::Instance())
            vfx->Play(FXTypes::BulletHit, bullet->transform().position() + HIT_EFFECT_OFFSET);
        // The bullet is deactivated, not destroyed, so OnHitProjectile can still read its damage
        // and position.
        bullet->gameObject().SetActive(false);
        OnHitProjectile(*bullet);
    }
}

void Gate::Use(engine::Collider& player) {
    SetShown(center.Get(), false);
    if (AudioManager* audio = AudioManager::Instance()) audio->Play(Audio::GateEnter, transform().position());
    if (HapticManager* haptics = HapticManager::Instance()) haptics->HapticFeedback(HapticType::Medium);
    DisableNeighbourGate();
    // With its collider off the gate takes no second entry, so the value is applied once.
    if (engine::Collider* own = gateCollider.Get()) own->SetEnabled(false);
    punchTween.Kill(true);
    UpgradeByGateType();
    if (VFXManager* vfx = VFXManager::Instance())
        vfx->Play(FXTypes::GateEnter, player.transform().position() + ENTER_EFFECT_OFFSET);
    // The punch scales the first child and the sinking hangs on the punch's completion; a gate
    // without children therefore stays where it is, already closed.
    if (transform().childCount() == 0) return;
    engine::Ref<Gate> self(this);
    punchTween = tween::DOPunchScale(*transform().GetChild(0), PUNCH, PUNCH_DURATION, 1, 1).OnComplete([self] {
        Gate* gate = self.Get();
        if (!gate) return;
        // Puts the scale back to exactly one before the gate sinks; the child count is checked
        // again because children may have left during the punch.
        if (gate->transform().childCount() > 0) gate->transform().GetChild(0)->SetLocalScale(Vector3::one());
        tween::DOMoveY(gate->transform(), gate->transform().position().y - SINK_DEPTH, SINK_DURATION)
            .SetDelay(SINK_DELAY)
            .OnComplete([self] {
                if (Gate* sunk = self.Get()) sunk->gameObject().SetActive(false);
            });
    });
}

// Applies the gate's effect to whichever singleton owns it; if that one is absent, the effect is
// skipped. The value may be negative and then lowers the stat or the balance. The two shoot kinds
// ignore the value.
void Gate::UpgradeByGateType() {
    PlayerStats* stats = PlayerStats::Instance();
    switch (gateType) {
        case GateType::FireRange:
            if (stats) stats->IncreaseFireRange(currentValue);
            break;
        case GateType::FireRate:
            if (stats) stats->IncreaseRate(currentValue * RATE_FACTOR);
            break;
        case GateType::Damage:
            if (stats) stats->IncreaseDamage(currentValue);
            break;
        case GateType::Year:
            // For example 2.9 adds 2, and -0.5 adds nothing.
            if (stats) stats->IncreaseYear(static_cast<int>(currentValue));  // truncation toward zero
            break;
        case GateType::Money:
            if (Currency* currency = Currency::Instance()) currency->AddCurrency(currentValue);
            // A gain flies coins from the gate; a loss flies none.
            if (currentValue > 0)
                if (auto* coins = AppAssets::Scripts::CurrencyMovementHandler::Instance())
                    coins->AddCoinsFromWorld(transform().position(), GAIN_COINS);
            break;
        case GateType::DoubleShoot:
            if (PlayerShootHandler* shooter = PlayerShootHandler::Instance()) shooter->shootType = ShootType::Double;
            break;
        case GateType::TripleShoot:
            if (PlayerShootHandler* shooter = PlayerShootHandler::Instance()) shooter->shootType = ShootType::Triple;
            break;
    }
}

void Gate::DisableNeighbourGate() {
    engine::Physics::OverlapSphere(transform().position(), NEIGHBOUR_RADIUS, neighbours_,
                                   engine::LayerMask::GetMask("Gate"));
    // The gate itself may be among the results, which does no harm since Use closes it anyway.
    // Neighbours lose only their collider: they neither apply their value nor sink.
    for (engine::Collider* c : neighbours_)
        if (Gate* gate = c->gameObject().GetComponent<Gate>())
            if (engine::Collider* own = gate->gateCollider.Get()) own->SetEnabled(false);
}

// One bullet does one thing. With plankHealth 2 and brickHealth 3, hits 1 and 2 break planks, hits
// 3 to 5 break bricks and hit 6 is the first to change the value. The label shakes in each case.
void Gate::OnHitProjectile(Bullet& bullet) {
    ShakeText();
    // Testing the total as well as the running count keeps a zero plankHealth out of the division
    // in ExplodePlank; the brick test below does the same for ExplodeBrick.
    if (currentPlankHealth >= 1 && plankHealth >= 1) {
        ExplodePlank();
        return;
    }
    if (currentPlankHealth < 1 && currentBrickHealth >= 1 && brickHealth >= 1) {
        ExplodeBrick();
        return;
    }
    currentValue += increaseByRate ? static_cast<float>(increaseRate) : bullet.damage;
    SetContent();
    if (canPunch)
        if (VFXManager* vfx = VFXManager::Instance()) vfx->Play(FXTypes::GateHit, bullet.transform().position());
}

// A broken plank is only deactivated and stays in the list, so planks.size() remains the full
// number that ExplodePlank shares out.
bool Gate::BreakFirstPlank() {
    for (const auto& ref : planks) {
        engine::SceneObject* plank = ref.Get();
        if (!plank || !plank->activeSelf()) continue;
        plank->SetActive(false);
        if (VFXManager* vfx = VFXManager::Instance())
            vfx->Play(FXTypes::Plank, plank->transform().position(), plank->transform().rotation());
        return true;
    }
    return false;
}

void Gate::ExplodePlank() {
    if (AudioManager* audio = AudioManager::Instance()) audio->Play(Audio::GatePlank, transform().position());
    // Integer division leaves a remainder for the last hit. Seven planks with plankHealth 3 lose
    // 2, 2, then 2 plus the 1 left over, which the loop at the end breaks.
    for (int i = 0; i < static_cast<int>(planks.size()) / plankHealth; ++i)
        if (!BreakFirstPlank()) break;
    currentPlankHealth -= 1;
    ShowObstacleHealth(currentPlankHealth);
    if (currentPlankHealth <= 0)
        while (BreakFirstPlank()) {
        }
}

void Gate::ReleaseBrick(std::size_t index) {
    // Copied before the erase, which would otherwise destroy or overwrite the element. The entry
    // goes even when its body no longer exists, so the emptying loop in ExplodeBrick always comes
    // to an end.
    engine::Ref<engine::Rigidbody> brick = bricks[index];
    bricks.erase(bricks.begin() + static_cast<std::ptrdiff_t>(index));
    engine::Rigidbody* body = brick.Get();
    if (!body) return;
    const GameConfig* config = GameConfig::Instance();
    const float back = config ? config->BrickBackForce : 200.f;
    const float spin = config ? config->PlankBackForce : 100.f;
    // Detached from the gate, the brick does not sink or get deactivated with it.
    body->transform().SetParent(nullptr, true);
    // Has to precede the forces, as a kinematic body does not respond to them.
    body->isKinematic = false;
    body->AddForce(Vector3{0, 0, -1} * back);
    // The random vector is at most 1 long, so with the fallback spin of 100 the torque reaches at
    // most 100 x 10 = 1000.
    body->AddTorque(engine::Random::insideUnitSphere() * spin * TORQUE_FACTOR);
}

void Gate::ExplodeBrick() {
    if (AudioManager* audio = AudioManager::Instance()) audio->Play(Audio::GateBrick, transform().position());
    // Released bricks leave the list, so the share comes from a fixed count instead of the current
    // size. With brickHealth 4 each hit frees 31 / 4 = 7; after four hits that makes 28, and the
    // last hit also frees what remains.
    for (int i = 0; i < BRICK_SHARE_COUNT / brickHealth; ++i) {
        // Looks for the first brick that still exists and is active; the final sweep below makes
        // no such distinction and empties the list.
        std::size_t first = 0;
        while (first < bricks.size() && !(bricks[first].Get() && bricks[first]->gameObject().activeSelf())) ++first;
        if (first == bricks.size()) break;
        ReleaseBrick(first);
    }
    currentBrickHealth -= 1;
    ShowObstacleHealth(currentBrickHealth);
    if (currentBrickHealth <= 0)
        while (!bricks.empty()) ReleaseBrick(0);
}

void Gate::ShakeText() {
    // Completing a step starts the next one: run the whole sequence to its end.
    while (shakeTween.IsActive()) shakeTween.Complete();
    // Starts from a label at rest, since the loop above has run the previous shake to its zero
    // angle. Rapid hits therefore never add up their angles.
    ShakeStep(*this, SHAKE_ANGLE, &ShakeOther);
}

// The running counts, canPunch and the tweens are left out: they belong to play, and Start derives
// the counts from the totals listed here.
void Gate::Fields(engine::FieldVisitor& v) {
    engine::Field(v, "gateType", gateType);
    engine::Field(v, "currentValue", currentValue);
    engine::Field(v, "increaseByRate", increaseByRate);
    engine::Field(v, "increaseRate", increaseRate);
    engine::Field(v, "plankHealth", plankHealth);
    engine::Field(v, "brickHealth", brickHealth);
    engine::Field(v, "gateNameText", gateNameText);
    engine::Field(v, "valueText", valueText);
    engine::Field(v, "increaseText", increaseText);
    engine::Field(v, "obstacleHealthText", obstacleHealthText);
    engine::Field(v, "gateCollider", gateCollider);
    engine::Field(v, "center", center);
    engine::Field(v, "upgradeAuraFX", upgradeAuraFX);
    engine::Field(v, "downgradeAuraFX", downgradeAuraFX);
    engine::Field(v, "planks", planks);
    engine::Field(v, "bricks", bricks);
    engine::Field(v, "gateRenderers", gateRenderers);
}
