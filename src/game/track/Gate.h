#pragma once
// Gate: a frame on the track with a value and a kind. Bullets raise or lower the value
// (by a fixed step or by their damage); the character running through applies it once,
// shuts every gate within NEIGHBOUR_RADIUS and sinks the gate away. A gate may be barred
// by planks and then bricks, each with a hit count that bullets use up first: while
// planks stand the character cannot use the gate, and while either stands shots only
// break the barrier. Every bullet that enters the gate goes back to its pool.
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/track/GateType.h"
#include "tween/Tween.h"

namespace engine {
class Collider;
class Renderer;
class Rigidbody;
class SceneObject;
class TextLabel;
}  // namespace engine

class Bullet;

class Gate final : public engine::Component {
public:
    static constexpr int GATE_SELF_LAYER = 7;       // a layer that ignores itself
    static constexpr float NEIGHBOUR_RADIUS = 10;   // world units
    static constexpr int BRICK_SHARE_COUNT = 31;    // the wall's count per hit is this / brickHealth

    GateType gateType = GateType::FireRange;
    float currentValue = 1;
    bool increaseByRate = false;
    int increaseRate = 1;
    int plankHealth = 0;
    int brickHealth = 0;
    engine::Ref<engine::TextLabel> gateNameText;
    engine::Ref<engine::TextLabel> valueText;
    engine::Ref<engine::TextLabel> increaseText;
    engine::Ref<engine::TextLabel> obstacleHealthText;
    engine::Ref<engine::Collider> gateCollider;
    engine::Ref<engine::SceneObject> center;
    engine::Ref<engine::SceneObject> upgradeAuraFX;
    engine::Ref<engine::SceneObject> downgradeAuraFX;
    std::vector<engine::Ref<engine::SceneObject>> planks;
    std::vector<engine::Ref<engine::Rigidbody>> bricks;
    std::vector<engine::Ref<engine::Renderer>> gateRenderers;

    tween::Tween punchTween;
    int currentPlankHealth = 0;
    int currentBrickHealth = 0;
    bool canPunch = true;
    tween::Tween shakeTween;

    // The label of a kind ("RANGE", "DOUBLE SHOOT" ...); empty outside the enum.
    static std::string_view Label(GateType type);

    void SetContent();
    void UpgradeByGateType();
    void DisableNeighbourGate();
    void OnHitProjectile(Bullet& bullet);
    void ExplodePlank();
    void ExplodeBrick();
    void ShakeText();

    void Start() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void Fields(engine::FieldVisitor& v) override;

private:
    void Use(engine::Collider& player);
    void ShowObstacleHealth(int hitsLeft);
    // Deactivates the first active plank with its debris effect; false when none is left.
    bool BreakFirstPlank();
    void ReleaseBrick(std::size_t index);

    std::vector<engine::Collider*> neighbours_;  // reused by DisableNeighbourGate
};
