// The character's pose in code: the stride follows the run forward after "Run", a shot
// kicks the gun models back, and a knock-back staggers the body and stops the stride.
#include "game/player/CharacterPose.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/math/Quaternion.h"
#include "engine/render/Animator.h"
#include "engine/scene/Transform.h"
#include "game/player/PlayerMovement.h"
#include "harness/ShippedContent.h"

namespace character_pose_test {
namespace {

using engine::Quaternion;
using engine::Transform;
using engine::Vector3;

// Builds a body with its limbs and one gun model as children, and lets the tests drive the pose
// from three sides: moving the body, calling the animator, and setting the movement's obstacle
// flag.
class PoseScene : public harness::ShippedContent {
public:
    PoseScene() {
        engine::SceneObject& runner = scene.CreateObject("Runner");
        // This sits on an object apart from the body, so it reaches the pose only through the
        // reference assigned below.
        movement = &runner.AddComponent<PlayerMovement>();
        movement->moveEnable = false;  // the test moves the body itself
        engine::SceneObject& b = scene.CreateObject("Body");
        body = &b.transform();
        animator = &b.AddComponent<engine::Animator>();
        pose = &b.AddComponent<CharacterPose>();
        pose->animator = animator;
        pose->movement = movement;
        auto part = [&](const char* name, Vector3 at) {
            Transform& t = scene.CreateObject(name, body).transform();
            t.SetLocalPosition(at);
            return &t;
        };
        pose->torso = part("Torso", {0, 0, 0});
        pose->head = part("Head", {0, 0.9f, 0});
        pose->leftArm = part("LeftArm", {-0.4f, 0.7f, 0});
        pose->rightArm = part("RightArm", {0.4f, 0.7f, 0});
        pose->leftLeg = part("LeftLeg", {-0.2f, 0, 0});
        pose->rightLeg = part("RightLeg", {0.2f, 0, 0});
        gunModel = part("GunModel", {0.35f, 0.2f, 0.3f});
        pose->gunModels.emplace_back(gunModel);
        h.Step();
    }

    // Frames of running forward at `speed` units a second.
    void Run(int frames, float speed = 10.f) {
        for (int i = 0; i < frames; ++i) {
            // The step is scaled by the frame time, so the distance run depends on speed and frame
            // count: 3 frames at 10 units a second cover half a unit.
            body->SetPosition(body->position() + Vector3(0, 0, speed * h.dt()));
            h.Step();
        }
    }
    // The parts are created without a rotation, so the angle from identity is the angle from rest.
    float Swing(const engine::Ref<Transform>& part) const { return Quaternion::Angle(part->localRotation(), Quaternion::identity()); }
    float Widest(const engine::Ref<Transform>& part, int frames) {
        float widest = 0;
        for (int i = 0; i < frames; ++i) {
            Run(1);
            // The peak is kept because a swinging leg passes through rest, and a single sample
            // could fall there.
            widest = std::max(widest, Swing(part));
        }
        return widest;
    }

    PlayerMovement* movement = nullptr;
    Transform* body = nullptr;
    engine::Animator* animator = nullptr;
    CharacterPose* pose = nullptr;
    Transform* gunModel = nullptr;
};

TEST(CharacterPoseTest, TheLegsStrideOnlyAfterRunAndWhileTheCharacterMovesForward) {
    PoseScene s;
    EXPECT_LT(s.Widest(s.pose->leftLeg, 30), 0.01f) << "moving, but the run has not started";
    s.animator->SetTrigger("Run");
    EXPECT_GT(s.Widest(s.pose->leftLeg, 30), 30.f);
    // The stride's phase moves with the distance: twice as fast, twice as far round.
    auto advance = [&](float speed) {
        const float before = s.pose->phase();
        s.Run(3, speed);
        // The phase wraps at 1, so adding 1 before the remainder keeps the advance positive: from
        // 0.9 to 0.1 gives 0.2. This holds only for advances shorter than one whole cycle.
        return std::fmod(s.pose->phase() - before + 1.f, 1.f);
    };
    const float slow = advance(10.f);
    EXPECT_NEAR(slow, 0.5f / s.pose->strideLength, 1e-4f) << "half a unit run";
    EXPECT_NEAR(advance(20.f), 2 * slow, 1e-4f);
    // Standing still, the legs come back together.
    s.Run(30, 0.f);
    // The leg may keep a trace of its swing, while the stride weight below has to reach exactly
    // zero.
    EXPECT_LT(s.Swing(s.pose->leftLeg), 0.5f);
    EXPECT_EQ(s.pose->stride(), 0.f);
}

TEST(CharacterPoseTest, AShotKicksTheGunModelBackAndItSettles) {
    PoseScene s;
    // Taken after the constructor's frame, so it is the rest position as the pose leaves it.
    const Vector3 rest = s.gunModel->localPosition();
    s.animator->Play("Shoot");
    s.h.Step();
    EXPECT_LT(s.gunModel->localPosition().z, rest.z - 0.02f);
    // The extra 0.05 seconds is three frames, which keeps rounding of the duration from leaving a
    // remnant of the kick.
    s.h.RunFor(CharacterPose::SHOT_KICK_DURATION + 0.05f);
    EXPECT_NEAR(s.gunModel->localPosition().z, rest.z, 1e-4f);
}

TEST(CharacterPoseTest, AKnockBackStaggersTheBodyAndStopsTheStrideUntilItEnds) {
    PoseScene s;
    s.animator->SetTrigger("Run");
    s.Run(30);
    // The test sets the flag by hand and moves the body backwards itself, because moveEnable is
    // off.
    s.movement->isObstacleHit = true;
    s.Run(15, -10.f);  // pushed back
    EXPECT_EQ(s.pose->stagger(), 1.f);
    EXPECT_EQ(s.pose->stride(), 0.f);
    // The torso only has to reach four fifths of the lean, which leaves room for other motion in
    // its rotation.
    EXPECT_GT(s.Swing(s.pose->torso), 0.8f * s.pose->staggerLean) << "leaning back";
    s.movement->isObstacleHit = false;
    // A quarter second of forward running must be enough both to end the stagger completely and to
    // bring back more than half of the stride.
    s.Run(15);
    EXPECT_EQ(s.pose->stagger(), 0.f);
    EXPECT_GT(s.pose->stride(), 0.5f) << "running again";
}

}  // namespace
}  // namespace character_pose_test
