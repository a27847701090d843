/*
 * Animates a character from code by blending a run cycle, a stagger and a shot kick into rotations
 * and offsets of its parts. Start records the rest pose, and LateUpdate builds each frame from
 * that pose and not from the previous frame, so offsets don't pile up. The blend weights, the
 * stride phase and the last position carry over between frames. The animator and the movement
 * component are only read.
 */
#include "game/player/CharacterPose.h"

#include <algorithm>
#include <cmath>

#include "engine/loop/Engine.h"
#include "engine/render/Animator.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/player/PlayerMovement.h"

using engine::Quaternion;
using engine::Vector3;

namespace {

constexpr float STRIDE_EASE = 8.f;          // per second, into and out of the run
constexpr float MIN_RUN_SPEED = 0.5f;       // units per second forward below which the legs rest
constexpr float TWO_PI = 6.2831853f;

// Moves at a fixed rate and stops at the target: a rate of 8 with dt 0.05 steps by 0.4, so 0
// reaches 1 through 0.4 and 0.8.
float Approach(float value, float target, float rate, float dt) {
    const float step = rate * dt;
    return value < target ? std::min(target, value + step) : std::max(target, value - step);
}

}  // namespace

bool CharacterPose::running() const {
    const engine::Animator* a = animator.Get();
    return a && a->GetTrigger("Run");
}

CharacterPose::Rest CharacterPose::RestOf(const engine::Ref<engine::Transform>& part) {
    const engine::Transform* t = part.Get();
    return t ? Rest{t->localPosition(), t->localRotation()} : Rest{};
}

void CharacterPose::Pose(const engine::Ref<engine::Transform>& part, const Rest& rest, Vector3 degrees, Vector3 lift) {
    engine::Transform* t = part.Get();
    if (!t) return;
    // Multiplied on the right, so the degrees turn the part about its own rest axes.
    t->SetLocalRotation(rest.rotation * Quaternion::Euler(degrees));
    t->SetLocalPosition(rest.position + lift);
}

void CharacterPose::Start() {
    torsoRest_ = RestOf(torso);
    headRest_ = RestOf(head);
    leftArmRest_ = RestOf(leftArm);
    rightArmRest_ = RestOf(rightArm);
    leftLegRest_ = RestOf(leftLeg);
    rightLegRest_ = RestOf(rightLeg);
    // Takes an entry even for a missing model, which keeps the indexes in step with gunModels.
    gunRests_.clear();
    for (const auto& model : gunModels) gunRests_.push_back(RestOf(model));
    // Shots played before this point cause no kick.
    if (const engine::Animator* a = animator.Get()) shotsSeen_ = a->playCount();
}

void CharacterPose::LateUpdate() {
    const float dt = gameObject().engine().time().deltaTime;
    const Vector3 at = transform().position();
    // The first frame has no earlier position, so it counts as standing still.
    const float forward = haveLast_ ? at.z - lastPosition_.z : 0.f;
    lastPosition_ = at;
    haveLast_ = true;

    const PlayerMovement* move = movement.Get();
    const bool knocked = move && move->isObstacleHit;
    stagger_ = Approach(stagger_, knocked ? 1.f : 0.f, STAGGER_EASE, dt);

    // Scaling the limit by dt makes it a speed: in a frame of 0.02 s the character must advance
    // more than 0.01 units.
    const bool striding = running() && !knocked && dt > 0.f && forward > MIN_RUN_SPEED * dt;
    stride_ = Approach(stride_, striding ? 1.f : 0.f, STRIDE_EASE, dt);
    // Driven by distance and not time, so the legs keep pace with the ground: 0.5 units at a
    // stride length of 2 add a quarter cycle. A length of 0 would divide by zero and is skipped.
    if (striding && strideLength > 0.f) phase_ = std::fmod(phase_ + forward / strideLength, 1.f);

    // Any change in the count restarts the full kick, so several shots within one frame still give
    // one.
    if (const engine::Animator* a = animator.Get(); a && a->playCount() != shotsSeen_) {
        shotsSeen_ = a->playCount();
        kick_ = SHOT_KICK_DURATION;
    }
    kick_ = std::max(0.f, kick_ - dt);
    const float kick = kick_ / SHOT_KICK_DURATION;  // 1 at the shot, 0 when settled

    const float swing = std::sin(TWO_PI * phase_) * stride_;
    // Runs at twice the swing's frequency, so the body rises once per leg: at full stride, phase
    // 0.25 gives swing 1 and step 1, phase 0.5 gives 0 and 0, and phase 0.75 gives -1 and 1.
    const float step = 0.5f * (1.f - std::cos(2.f * TWO_PI * phase_)) * stride_;
    // The stagger braces the legs (the left one forward), leans the body back and throws
    // the free arm up.
    Pose(leftLeg, leftLegRest_, {legSwing * swing - 20.f * stagger_, 0, 0});
    Pose(rightLeg, rightLegRest_, {-legSwing * swing + 12.f * stagger_, 0, 0});
    Pose(torso, torsoRest_, {-staggerLean * stagger_ + 4.f * stride_, 0, 0}, {0, bob * step, 0});
    Pose(head, headRest_, {-0.6f * staggerLean * stagger_, 0, 0});
    Pose(leftArm, leftArmRest_, {-armSwing * swing - 6.f * kick - 50.f * stagger_, 0, -25.f * stagger_});
    Pose(rightArm, rightArmRest_, {-6.f * kick - 15.f * stagger_, 0, 0});
    for (std::size_t i = 0; i < gunModels.size() && i < gunRests_.size(); ++i)
        Pose(gunModels[i], gunRests_[i], {-8.f * kick, 0, 0}, {0, 0, -shotKick * kick});
}

void CharacterPose::Fields(engine::FieldVisitor& v) {
    engine::Field(v, "animator", animator);
    engine::Field(v, "movement", movement);
    engine::Field(v, "torso", torso);
    engine::Field(v, "head", head);
    engine::Field(v, "leftArm", leftArm);
    engine::Field(v, "rightArm", rightArm);
    engine::Field(v, "leftLeg", leftLeg);
    engine::Field(v, "rightLeg", rightLeg);
    engine::Field(v, "gunModels", gunModels);
    engine::Field(v, "strideLength", strideLength);
    engine::Field(v, "legSwing", legSwing);
    engine::Field(v, "armSwing", armSwing);
    engine::Field(v, "bob", bob);
    engine::Field(v, "shotKick", shotKick);
    engine::Field(v, "staggerLean", staggerLean);
}
