/*
 * Passes the call on to the enemy set in the data, and does nothing when there is none.
 */
#include "game/track/CheckEnemyMovement.h"

#include "game/track/EnemyLeftRightMovement.h"

void CheckEnemyMovement::EnemyMovement() {
    if (EnemyLeftRightMovement* m = enemyMovement.Get()) m->LeftRightMove();
}

void CheckEnemyMovement::Fields(engine::FieldVisitor& v) { engine::Field(v, "enemyMovement", enemyMovement); }
