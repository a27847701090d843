#include "game/player/RegisterPlayerTypes.h"

#include "data/ComponentRegistry.h"
#include "game/player/PlayerStats.h"
#include "game/player/UpgradePart.h"

void RegisterPlayerTypes(data::ComponentRegistry& registry) {
    registry.Register<PlayerStats>("PlayerStats");
    registry.RegisterAsset<UpgradePart>("UpgradePart");
}
