#pragma once
// Money: the money item inside a finish object (its object is tagged "Money", which the
// character's contacts collect). Its collider stays off while the item is inside the
// hexagon and comes on when the hexagon blows up and drops it.
#include "engine/physics/Collider.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

class Money final : public engine::Component {
public:
    engine::Ref<engine::Collider> moneyCollider;

    engine::Collider* MoneyCollider() const { return moneyCollider.Get(); }
    void SetCollider(bool state);

    void Fields(engine::FieldVisitor& v) override;
};
