/*
 * Binds the Player component to the type name "Player".
 */
#include "game/contacts/RegisterContactsTypes.h"

#include "data/ComponentRegistry.h"
#include "game/contacts/Player.h"

void RegisterContactsTypes(data::ComponentRegistry& registry) { registry.Register<Player>("Player"); }
