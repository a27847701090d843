#pragma once
// FinishObject: one hexagon of the finish rows. Bullets entering its trigger volume take
// their damage off its health; at 0 or less it blows up: debris in the hexagon's colour,
// its money item dropped to the ground (collectable from then on), the high-score sign
// told about its row, and the object itself deactivated for the rest of the level.
// Running into one that still stands wins the level (the character's contacts).
//
// The health is set in the scene SCENE_HEALTH_SCALE times larger than the one shown in
// play.
#include "engine/physics/Collider.h"
#include "engine/render/TextLabel.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/finish/Money.h"
#include "tween/Tween.h"

namespace engine {
class Material;
}

class FinishObject final : public engine::Component {
public:
    static constexpr float SCENE_HEALTH_SCALE = 10;
    static constexpr float MIN_HEALTH = 1;
    static constexpr float MAX_HEALTH = 9999999;
    static constexpr float THOUSANDS_FROM = 10000;  // above this the label reads "{0}k"
    static constexpr float DAMAGE_FX_OFFSET_Z = -0.5f;
    static constexpr float PUNCH = 0.25f;
    static constexpr float PUNCH_DURATION = 0.25f;
    static constexpr int PUNCH_VIBRATO = 10;
    static constexpr float PUNCH_ELASTICITY = 1;
    static constexpr float MONEY_JUMP_HEIGHT = 3;
    static constexpr float MONEY_JUMP_DURATION = 0.35f;
    // The row the character ran into grows and its numbers turn gold, so the player sees
    // where the run ended.
    static constexpr float REACHED_SCALE = 1.3f;
    static constexpr float REACHED_DURATION = 0.35f;  // seconds

    float objHealth = 5;
    engine::Ref<engine::Transform> modelRoot;
    engine::Ref<Money> money;
    engine::Ref<engine::TextLabel> healthText;
    engine::Ref<engine::SceneObject> hexagonModel;
    engine::Ref<engine::Collider> baseCollider;
    bool isgreen = false;
    // What the hexagon turns to when its row is the one the run reached.
    engine::Material* reachedMaterial = nullptr;
    tween::Tween punchTween;
    float defaultSize = 1;

    void BlowUpObject();
    void DamageIndicator();
    void SetMoneyToGround();
    void SetText();
    // Shows this object as part of the row the run ended at.
    void ShowReached();
    // ShowReached for every standing finish object among the children of `row`.
    static void ShowReachedRow(engine::Transform& row);

    void Start() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void Fields(engine::FieldVisitor& v) override;
};
