#pragma once
// WeaponEvolveObject: a training dummy on the track. Bullets that hit it go back to
// their pool, wear down its health and, every `health / pieces` of damage, break off its
// next piece in list order; broken pieces fly to the evolve bar and feed the weapon's
// evolve meter. It shows fractured from the first hit on, flinches to the side it was
// hit from, and deactivates when its last piece breaks. The character running into it
// only switches its base collider off.
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "rx/Disposable.h"

namespace engine {
class Animator;
class Collider;
class SceneObject;
class TextLabel;
class Transform;
}  // namespace engine

class Bullet;
class DummyPiece;

class WeaponEvolveObject final : public engine::Component {
public:
    static constexpr float SIDE_MARGIN = 0.2f;  // within this of the dummy's x a hit is "Back"

    engine::Ref<engine::Collider> baseCollider;
    engine::Ref<engine::SceneObject> baseModel;
    float health = 0;
    engine::Ref<engine::TextLabel> healthText;
    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::SceneObject> solid;
    engine::Ref<engine::SceneObject> fractured;
    std::vector<engine::Ref<DummyPiece>> DummyPieces;
    engine::Vector3 screenMoveOffset;

    float currentHealth = 0;
    float breakDamage = 0;
    float pieceBreakThreshold = 0;
    rx::Disposable disposable;
    engine::Vector3 worldPos;
    engine::Vector3 direction;
    std::vector<engine::Ref<engine::Transform>> moveObjects;

    void OnBulletHit(Bullet& bullet);
    // Pooled pieces ("WeaponEvolveObjectPiece") that fly to the bar at once, each adding
    // a share of the bullet's damage.
    void SpawnPieces(Bullet& bullet);
    // A broken piece leaves the list.
    void RemovePiece(DummyPiece& piece);

    void Start() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void Fields(engine::FieldVisitor& v) override;

private:
    void ShowHealth();
    void MovePieces();

    float spawnDamage_ = 0;  // the damage of the latest SpawnPieces
};
