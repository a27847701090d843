/*
 * Turns bullet contacts into scale punches of `root`, with strength and duration read from
 * GameConfig at each contact. One tween handle is kept, so the next contact can finish the last
 * punch and a disable can kill it.
 */
#include "game/track/PunchEffect.h"

#include "engine/physics/Collider.h"
#include "engine/scene/Transform.h"
#include "game/core/GameConfig.h"
#include "game/weapon/Bullet.h"
#include "tween/TransformTweens.h"

using GameAssets::Scripts::GameConfig;

void PunchEffect::OnTriggerEnter(engine::Collider& other) {
    if (!other.GetComponent<Bullet>()) return;
    // Finished before the new punch is built, which then starts from a settled scale instead of
    // mid-swing.
    punchTween.Complete();
    engine::Transform* target = root.Get();
    const GameConfig* config = GameConfig::Instance();
    if (!target || !config) return;
    punchTween = tween::DOPunchScale(*target, engine::Vector3::one() * config->PunchEffectPower,
                                     config->PunchEffectTime, VIBRATO, ELASTICITY)
                     .OnComplete([punched = engine::Ref<engine::Transform>(target)] {
                         // Each punch ends at exactly one, so `root` needs a rest scale of one;
                         // the weak handle covers a target destroyed meanwhile.
                         if (engine::Transform* t = punched.Get()) t->SetLocalScale(engine::Vector3::one());
                     });
}

void PunchEffect::OnDisable() { punchTween.Kill(); }

void PunchEffect::Fields(engine::FieldVisitor& v) { engine::Field(v, "root", root); }
