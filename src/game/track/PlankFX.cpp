#include "game/track/PlankFX.h"

#include "engine/math/Random.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/core/GameConfig.h"
#include "tween/TransformTweens.h"

using GameAssets::Scripts::GameConfig;
using engine::Vector3;

void PlankFX::SetPositions() {
    defaultPositions.resize(parts.size());
    for (std::size_t i = 0; i < parts.size(); ++i)
        if (engine::Rigidbody* part = parts[i].Get()) defaultPositions[i] = part->transform().localPosition();
}

void PlankFX::OnEnable() {
    // Fewer rest positions than parts is a set-up slip: those parts keep where they are.
    for (std::size_t i = 0; i < parts.size() && i < defaultPositions.size(); ++i) {
        engine::Rigidbody* part = parts[i].Get();
        if (!part) continue;
        engine::Transform& t = part->transform();
        tween::Kill(t);  // a shrink left over from a play cut short
        t.SetLocalPosition(defaultPositions[i]);
        t.SetLocalEulerAngles(Vector3::zero());
        t.SetLocalScale(Vector3::one());
        // Bodies keep their motion while the effect waits in its pool; every play starts still.
        part->velocity = Vector3::zero();
        part->angularVelocity = Vector3::zero();
    }
    Explode();
    StartRoutine(ReturnLater());
}

void PlankFX::Explode() {
    const GameConfig* config = GameConfig::Instance();
    const float force = config ? config->PlankBackForce : 0.f;
    for (const engine::Ref<engine::Rigidbody>& ref : parts) {
        engine::Rigidbody* part = ref.Get();
        if (!part) continue;
        part->AddForce(Vector3(0, 0, -1) * force, engine::ForceMode::Force);
        part->AddTorque(engine::Random::insideUnitSphere() * force * SPIN_FACTOR);
        tween::DOScale(part->transform(), Vector3::zero(), SHRINK_TIME).SetDelay(SHRINK_DELAY);
    }
}

engine::Routine PlankFX::ReturnLater() {
    co_await engine::WaitForSeconds{LIFETIME};
    gameObject().SetActive(false);
}

void PlankFX::Fields(engine::FieldVisitor& v) {
    engine::Field(v, "defaultPositions", defaultPositions);
    engine::Field(v, "parts", parts);
}
