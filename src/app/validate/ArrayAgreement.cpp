/*
 * Compares the sizes of lists that belong together and reports each mismatch on the object and
 * field that shows it. The three reviews are independent of each other. The two for scenes hold
 * components against the config that ConfigOf finds, while ReviewAsset looks inside a single
 * asset. What is not there to compare is passed over without a report, and only sizes are looked
 * at, not the entries.
 */
#include "app/validate/ArrayAgreement.h"

#include <string>

#include "data/ContentRules.h"
#include "data/Resources.h"
#include "data/SceneReview.h"
#include "engine/loop/Engine.h"
#include "engine/scene/Scene.h"
#include "game/core/GameConfig.h"
#include "game/levels/Zoning.h"
#include "game/track/Gate.h"
#include "game/weapon/PlayerEvolutionHandler.h"
#include "game/weapon/PlayerShootHandler.h"

namespace app {
namespace {

using GameAssets::Scripts::GameConfig;

// The one the game reads: the first GameConfig asset, as its singleton picks it.
const GameConfig* ConfigOf(data::SceneReview& review) {
    // Null when there is no such asset; both callers then return without reporting.
    auto configs = review.scene().engine().Service<data::Resources>().LoadAllAssets<GameConfig>();
    return configs.empty() ? nullptr : configs.front();
}

std::string Count(std::size_t n, const char* what) { return std::to_string(n) + " " + what; }

}  // namespace

void ArrayAgreement::ReviewMainScene(data::SceneReview& review) {
    const GameConfig* config = ConfigOf(review);
    const auto handlers = review.Components<PlayerEvolutionHandler>(true);
    if (!config || handlers.empty()) return;
    // Only the first handler sets the number of generations that the other lists are held against.
    const PlayerEvolutionHandler& handler = *handlers.front();
    const std::size_t models = handler.models.size();
    const std::string has = "the weapon has " + Count(models, "models") + " (one per generation) but GameConfig has ";
    // Too many is as wrong as too few here. With 4 models and 3 thresholds the message reads "the
    // weapon has 4 models (one per generation) but GameConfig has 3 WeaponEvolutionThresholds".
    if (config->WeaponEvolutionThresholds.size() != models)
        review.Fail(handler, "models",
                    has + Count(config->WeaponEvolutionThresholds.size(), "WeaponEvolutionThresholds"));
    if (config->WeaponIcons.size() != models)
        review.Fail(handler, "models", has + Count(config->WeaponIcons.size(), "WeaponIcons"));
    // Every shooter is checked, not just the first. Spare fire points are allowed; only a missing
    // one is a problem.
    for (const PlayerShootHandler* shooter : review.Components<PlayerShootHandler>(true))
        if (shooter->firePoints.size() < models)
            review.Fail(*shooter, "firePoints",
                        Count(shooter->firePoints.size(), "fire points") + " for the weapon's " +
                            Count(models, "models") + "; every generation needs its muzzle");
}

void ArrayAgreement::ReviewGates(data::SceneReview& review) {
    const auto gates = review.Components<Gate>(false);
    // The config is looked up only when the scene has gates.
    const GameConfig* config = gates.empty() ? nullptr : ConfigOf(review);
    if (!config) return;
    const std::size_t green = config->GreenGateMats.size();
    const std::size_t red = config->RedGateMats.size();
    for (const Gate* gate : gates) {
        const std::size_t renderers = gate->gateRenderers.size();
        // Both colours must reach the renderer count: 3 renderers with 3 green and 2 red materials
        // fail, while extra materials pass. Each failing gate gets its own report.
        if (renderers <= green && renderers <= red) continue;
        review.Fail(*gate, "gateRenderers",
                    "the gate has " + Count(renderers, "renderers") + " but GameConfig has " +
                        Count(green, "GreenGateMats") + " and " + Count(red, "RedGateMats") +
                        "; each renderer needs one of each");
    }
}

// The asset's actual type chooses the check; an asset of another type passes untouched.
void ArrayAgreement::ReviewAsset(data::AssetReview& review) {
    if (const auto* config = dynamic_cast<const GameConfig*>(&review.asset())) {
        if (config->SpeedBandMaterials.size() < 2)
            review.Fail("SpeedBandMaterials", "needs 2 materials (speeding up, slowing down), has " +
                                                  std::to_string(config->SpeedBandMaterials.size()));
    } else if (const auto* zoning = dynamic_cast<const CorvelFramework::Game::Level::Zoning*>(&review.asset())) {
        // The sizes must be equal, so 6 sky colours with 5 fog colours fail, and so do 5 with 6.
        if (zoning->skyboxColors.size() != zoning->fogColors.size())
            review.Fail("fogColors", Count(zoning->fogColors.size(), "fog colours") + " for " +
                                         Count(zoning->skyboxColors.size(), "sky colours") +
                                         "; each zone needs one of each");
    }
}

}  // namespace app
