/*
 * Enters the Player component in the given registry under the key "Player".
 */
#include "game/player/contacts/RegisterContactsTypes.h"

#include "data/ComponentRegistry.h"
#include "game/player/contacts/Player.h"

void RegisterContactsTypes(data::ComponentRegistry& registry) { registry.Register<Player>("Player"); }
