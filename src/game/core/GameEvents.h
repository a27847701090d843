#pragma once
// GameEvents: one entry of the event bus, the channel of one event type. The channel is
// made with the entry; only the type is scene data.
#include "game/core/GameEventType.h"
#include "engine/scene/FieldVisitor.h"
#include "rx/Subject.h"
#include "rx/Unit.h"

struct GameEvents {
    rx::Subject<rx::Unit> gameEvent;
    GameEventType eventType = GameEventType::GameStart;

    void Fields(engine::FieldVisitor& v) { engine::Field(v, "eventType", eventType); }
};
