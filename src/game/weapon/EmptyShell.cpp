/*
 * Throws a pooled shell and puts it away after a fixed time. SetModel picks the look and calls
 * ThrowShell, which launches the body and notes the frame and the end time; Update waits for that
 * time, then freezes, resizes and deactivates the shell.
 */
#include "game/weapon/EmptyShell.h"

#include "engine/loop/Engine.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Transform.h"
#include "game/core/GameConfig.h"
#include "game/weapon/LevelModels.h"

using engine::Vector3;

void EmptyShell::SetModel(int index) {
    // Clears the look left over from the previous use.
    LevelModels::HideAll(models);
    LevelModels::Show(models, index);
    ThrowShell();
}

void EmptyShell::ThrowShell() {
    const GameAssets::Scripts::GameConfig* config = GameAssets::Scripts::GameConfig::Instance();
    const float force = config ? config->EmptyShellForce : 0.f;
    if (engine::Rigidbody* body = rigidbody.Get()) {
        body->isKinematic = false;
        // From rest: a pooled shell keeps no speed from its last throw.
        body->velocity = Vector3::zero();
        body->angularVelocity = Vector3::zero();
        body->AddForce(Vector3(-2 * force, 2 * force, 2 * force), engine::ForceMode::VelocityChange);
    }
    const engine::TimeState& time = gameObject().engine().time();
    thrown_ = true;
    thrownFrame_ = time.frameCount;
    // A throw at 10.0 ends in the first frame at or after 11.5; throwing again before that
    // restarts the count.
    landTime_ = time.time + THROW_DURATION;
}

// A shell put away early must not carry its old countdown into the next use.
void EmptyShell::OnDisable() { thrown_ = false; }

void EmptyShell::Update() {
    if (!thrown_) return;
    const engine::TimeState& time = gameObject().engine().time();
    // Like a timer: never in the frame it started, then in the first frame that reaches it.
    if (time.frameCount == thrownFrame_ || time.time < landTime_) return;
    thrown_ = false;
    if (engine::Rigidbody* body = rigidbody.Get()) body->isKinematic = true;
    transform().SetLocalScale(Vector3::one() * SPENT_SCALE);
    gameObject().SetActive(false);
}

void EmptyShell::Fields(engine::FieldVisitor& v) {
    engine::Field(v, "models", models);
    engine::Field(v, "rigidbody", rigidbody);
}
