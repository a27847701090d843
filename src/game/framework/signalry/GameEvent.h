#pragma once
// GameEvent: the event asset without a value.
#include "game/framework/signalry/GameEventBase.h"

namespace Signalry {

class GameEvent : public GameEventBase {};

}  // namespace Signalry
