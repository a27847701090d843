#pragma once
// Wall: a barrier across the track that the character must shoot down before it runs
// into it. Bullets entering its trigger volume take their damage off `wallHealth` and
// the label shows what is left; at 0 or less the wall breaks: "TrapFX" where it stood,
// its collider off and its object deactivated for the rest of the level. Running into a
// wall that still stands is the level's loss, wired in the wall's template (a trigger
// raiser for the "Player" tag calling the game manager's LoseGame), so a designer can
// place a loss without code. Shots that arrive after the character are stopped and
// do nothing.
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "tween/Tween.h"

namespace engine {
class Collider;
class TextLabel;
class Transform;
}  // namespace engine

class Wall final : public engine::Component {
public:
    static constexpr const char* BREAK_FX_POOL = "TrapFX";
    static constexpr const char* HIT_FX_POOL = "DamageFX";
    static constexpr float FX_HEIGHT = 1.5f;        // units above the wall's origin
    static constexpr float HIT_FX_OFFSET_Z = -0.6f;  // on the face the shots hit
    static constexpr float PUNCH = 0.08f;
    static constexpr float PUNCH_DURATION = 0.2f;
    static constexpr int PUNCH_VIBRATO = 10;
    static constexpr float PUNCH_ELASTICITY = 1;

    float wallHealth = 5;  // as shown in play
    engine::Ref<engine::TextLabel> healthText;
    engine::Ref<engine::Transform> modelRoot;  // punched on each hit
    engine::Ref<engine::Collider> wallCollider;

    bool broken() const { return wallHealth <= 0; }
    // Takes `damage` off the health; breaks the wall at 0 or less.
    void Damage(float damage);
    void SetText();

    void OnEnable() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnDisable() override;
    void Fields(engine::FieldVisitor& v) override;

private:
    void Break();

    tween::Tween punchTween_;
    bool reached_ = false;  // the character ran into it
};
