#pragma once
// CheckEnemyMovement: lets a scene event start an enemy's walk.
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

class EnemyLeftRightMovement;

class CheckEnemyMovement final : public engine::Component {
public:
    engine::Ref<EnemyLeftRightMovement> enemyMovement;

    void EnemyMovement();

    void Fields(engine::FieldVisitor& v) override;
};
