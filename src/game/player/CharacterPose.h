#pragma once
// CharacterPose: poses the character's limbs in code from what the animator and the
// movement say, so the model needs no clips. Three layers, added to the rest pose each
// part has in the scene:
//   - the run cycle: once the animator's "Run" trigger is set, the legs swing in
//     opposite phase (the arms against them, a little), the torso bobs twice a stride;
//     the stride's phase moves with the distance the character runs forward, so the
//     steps keep pace with speed bands and stop when the run stops;
//   - the shot: every Play of the animator (the gun's "Shoot" state) kicks the guns'
//     models back and lifts the arms for SHOT_KICK_DURATION (the models only: the fire
//     points beside them stay where the shots start);
//   - the stagger: while an obstacle knocks the character back the torso and head lean
//     back, the arms fly up and the legs brace, eased in and out.
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class Animator;
class Transform;
}  // namespace engine
class PlayerMovement;

class CharacterPose final : public engine::Component {
public:
    static constexpr float SHOT_KICK_DURATION = 0.09f;  // seconds
    static constexpr float STAGGER_EASE = 10.f;          // per second, into and out of the stagger

    // Scene data.
    engine::Ref<engine::Animator> animator;
    engine::Ref<PlayerMovement> movement;  // its knock-back flag starts the stagger
    engine::Ref<engine::Transform> torso;
    engine::Ref<engine::Transform> head;
    engine::Ref<engine::Transform> leftArm;
    engine::Ref<engine::Transform> rightArm;
    engine::Ref<engine::Transform> leftLeg;
    engine::Ref<engine::Transform> rightLeg;
    std::vector<engine::Ref<engine::Transform>> gunModels;  // one per weapon generation
    float strideLength = 2.4f;  // units run per full cycle (two steps)
    float legSwing = 42.f;      // degrees each way at full speed
    float armSwing = 12.f;      // degrees, against the legs
    float bob = 0.07f;          // torso lift at each step, units
    float shotKick = 0.09f;     // gun pushed back, units
    float staggerLean = 24.f;   // degrees back

    // The stride's phase in [0, 1); 0 before the run.
    float phase() const { return phase_; }
    // 0 standing, 1 in full stride.
    float stride() const { return stride_; }
    // 0 upright, 1 fully staggered.
    float stagger() const { return stagger_; }
    bool running() const;

    void Start() override;
    void LateUpdate() override;
    void Fields(engine::FieldVisitor& v) override;

private:
    struct Rest {
        engine::Vector3 position;
        engine::Quaternion rotation;
    };
    static Rest RestOf(const engine::Ref<engine::Transform>& part);
    // The part at its rest pose turned by `degrees` (Euler, local) and moved by `lift`.
    static void Pose(const engine::Ref<engine::Transform>& part, const Rest& rest, engine::Vector3 degrees,
                     engine::Vector3 lift = {});

    Rest torsoRest_, headRest_, leftArmRest_, rightArmRest_, leftLegRest_, rightLegRest_;
    std::vector<Rest> gunRests_;
    engine::Vector3 lastPosition_;
    bool haveLast_ = false;
    float phase_ = 0;
    float stride_ = 0;
    float stagger_ = 0;
    float kick_ = 0;  // seconds of shot kick left
    int shotsSeen_ = 0;
};
