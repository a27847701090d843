/*
 * Hands one registry to the registration function of each game area in turn, so a single call
 * covers them all. StartGame makes that call before it loads the content, because the loader finds
 * the types of a data file through this registry.
 */
#include "app/GameTypes.h"

#include "game/contacts/RegisterContactsTypes.h"
#include "game/core/RegisterCoreTypes.h"
#include "game/economy/RegisterEconomyTypes.h"
#include "game/feedback/RegisterFeedbackTypes.h"
#include "game/finish/RegisterFinishTypes.h"
#include "game/framework/raisers/RegisterFrameworkTypes.h"
#include "game/levels/RegisterLevelsTypes.h"
#include "game/minigame/RegisterMinigameTypes.h"
#include "game/player/RegisterPlayerTypes.h"
#include "game/publisher/RegisterPublisherTypes.h"
#include "game/services/RegisterServicesTypes.h"
#include "game/shop/RegisterShopTypes.h"
#include "game/tools/RegisterToolsTypes.h"
#include "game/track/RegisterTrackTypes.h"
#include "game/ui/RegisterScreenTypes.h"
#include "game/ui/RegisterUiTypes.h"
#include "game/weapon/RegisterWeaponTypes.h"

namespace app {

// The registry is only passed on here, and each area's own function adds to it. A new area
// therefore needs both its include above and its call in this list before content can name its
// types.
void RegisterGameTypes(data::ComponentRegistry& registry) {
    RegisterCoreTypes(registry);
    RegisterFrameworkTypes(registry);
    RegisterServicesTypes(registry);
    RegisterFeedbackTypes(registry);
    RegisterLevelsTypes(registry);
    RegisterEconomyTypes(registry);
    RegisterPlayerTypes(registry);
    RegisterPublisherTypes(registry);
    RegisterUiTypes(registry);
    RegisterWeaponTypes(registry);
    RegisterMinigameTypes(registry);
    RegisterFinishTypes(registry);
    RegisterTrackTypes(registry);
    RegisterScreenTypes(registry);
    RegisterToolsTypes(registry);
    RegisterContactsTypes(registry);
    RegisterShopTypes(registry);
}

}  // namespace app
