/*
 * Switches the item's collider on or off, doing nothing when none is wired.
 */
#include "game/finish/Money.h"

#include "engine/physics/Collider.h"

void Money::SetCollider(bool state) {
    if (engine::Collider* c = moneyCollider.Get()) c->SetEnabled(state);
}

void Money::Fields(engine::FieldVisitor& v) { engine::Field(v, "moneyCollider", moneyCollider); }
