#include "app/map/MapPlay.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <sstream>

#include "app/CommandLine.h"
#include "app/EventTrace.h"
#include "app/GameStart.h"
#include "app/HeadlessRunner.h"
#include "app/autoplay/LevelPlay.h"
#include "data/Resources.h"
#include "engine/loop/Engine.h"
#include "engine/scene/Transform.h"
#include "game/levels/EnvironmentRoot.h"
#include "game/levels/GameLevelSystem.h"
#include "game/levels/LevelManager.h"
#include "game/levels/Zoning.h"
#include "game/player/PlayerMovement.h"

namespace app::map {
namespace {

using GameAssets::Scripts::Level::EnvironmentRoot;
using GameAssets::Scripts::Level::GameLevelSystem;
using GameAssets::Scripts::Level::LevelManager;

constexpr float kDt = 1.f / 60.f;
// The main scene and then its level load within a few frames; this is far past that.
constexpr int kLoadFrames = 10 * 60;

struct Place {
    int chapter = -1, index = -1, number = 0;
    std::string scene;
};

// The level named by `wanted` (its scene's name or its number over all the chapters).
std::optional<Place> FindLevel(const GameLevelSystem& system, const std::string& wanted, int& total) {
    int number = 0;
    const auto [end, ec] = std::from_chars(wanted.data(), wanted.data() + wanted.size(), number);
    const bool byNumber = ec == std::errc() && end == wanted.data() + wanted.size();
    total = system.TotalLevelCount();
    int flat = 0;
    for (int chapter = 0; chapter < static_cast<int>(system.levels.size()); ++chapter) {
        const auto& levels = system.levels[static_cast<std::size_t>(chapter)].levels;
        for (int i = 0; i < static_cast<int>(levels.size()); ++i) {
            ++flat;
            const std::string scene = levels[static_cast<std::size_t>(i)]
                                          ? levels[static_cast<std::size_t>(i)]->SceneNameToLoad()
                                          : std::string();
            if (byNumber ? flat == number : scene == wanted) return Place{chapter, i, flat, scene};
        }
    }
    return std::nullopt;
}

Rgba ToRgba(const engine::Color& c) {
    auto channel = [](float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f)); };
    return Rgba{channel(c.r), channel(c.g), channel(c.b), 255};
}

// The chapter's colours: the zone colours, one zone a chapter, round again past the last.
void ChapterColours(engine::Engine& engine, LevelLayout& layout) {
    using CorvelFramework::Game::Level::Zoning;
    const std::vector<Zoning*> zonings = engine.Service<data::Resources>().LoadAllAssets<Zoning>();
    if (zonings.empty() || layout.chapter < 1) return;
    const Zoning& z = *zonings.front();
    const auto pick = [&](const std::vector<engine::Color>& colours, Rgba& out) {
        if (!colours.empty()) out = ToRgba(colours[static_cast<std::size_t>(layout.chapter - 1) % colours.size()]);
    };
    pick(z.fogColors, layout.ground);
    pick(z.skyboxColors, layout.sky);
}

// Keeps the character's path and knock-backs, frame by frame, until the level ends.
class PathRecorder {
public:
    explicit PathRecorder(engine::Engine& engine) : engine_(engine) {}

    void Sample(BotRun& run) {
        if (run.ended) return;
        if (!character_) character_ = engine::Ref<PlayerMovement>(engine_.FindObjectOfType<PlayerMovement>());
        const PlayerMovement* c = character_.Get();
        if (!c || !c->root) return;
        const engine::Vector3 at = c->root->position();
        const TrackPoint p{at.x, at.z};
        if (run.path.empty() || std::fabs(run.path.back().z - p.z) > 0.01f || std::fabs(run.path.back().x - p.x) > 0.01f)
            run.path.push_back(p);
        if (c->isObstacleHit && !knocked_) run.hits.push_back(p);
        knocked_ = c->isObstacleHit;
    }

private:
    engine::Engine& engine_;
    engine::Ref<PlayerMovement> character_;
    bool knocked_ = false;
};

}  // namespace

MapPlayResult PlayForMap(const MapRequest& request) {
    MapPlayResult result;
    engine::Engine engine;
    StartSettings settings;
    settings.contentDir = request.contentDir;
    settings.inMemoryStore = true;
    settings.seed = request.seed;
    if (auto error = StartGame(engine, settings)) {
        result.status = kExitBadContent;
        result.error = *error;
        return result;
    }
    const std::vector<GameLevelSystem*> systems = engine.Service<data::Resources>().LoadAllAssets<GameLevelSystem>();
    if (systems.empty()) {
        result.status = kExitBadContent;
        result.error = "the content has no level table (GameLevelSystem)";
        return result;
    }
    int total = 0;
    const std::optional<Place> place = FindLevel(*systems.front(), request.level, total);
    if (!place) {
        result.status = kExitUsage;
        result.error = "map: no level '" + request.level + "': the build has levels 1 to " + std::to_string(total) +
                       " (Level1 ... Level" + std::to_string(total) + " by the shipped names)";
        return result;
    }
    systems.front()->SetLevel(place->chapter, place->index);

    std::ostringstream silent;
    EventTrace trace(engine, silent);
    engine::Ref<LevelManager> manager;
    int laidOut = 0;
    for (int frame = 0; frame < kLoadFrames && laidOut < 2; ++frame) {
        engine.Tick(kDt);
        if (StartFailed(engine, manager)) {
            result.status = kExitCannotStart;
            result.error = "map: " + place->scene + " cannot start";
            return result;
        }
        // A frame more once it is there, so that every object has started and shows its texts.
        if (laidOut > 0 || engine.FindObjectOfType<EnvironmentRoot>()) ++laidOut;
    }
    if (laidOut < 2) {
        result.status = kExitCannotStart;
        result.error = "map: " + place->scene + " did not load";
        return result;
    }
    result.layout = ReadLayout(engine);
    result.layout.scene = place->scene;
    result.layout.level = place->number;
    result.layout.chapter = place->chapter + 1;
    ChapterColours(engine, result.layout);
    if (!request.autoplay) return result;

    BotRun run;
    PathRecorder recorder(engine);
    PlayPlan plan;
    plan.autoplay = true;
    plan.levels = 1;
    plan.frames = kDefaultFramesPerLevel;
    plan.afterFrame = [&] { recorder.Sample(run); };
    const PlayEnd end = PlayLevels(engine, trace, plan, [&](const LevelResult& r) {
        if (run.ended) return;
        run.won = r.won;
        if (!r.won && !run.path.empty()) {
            run.lost = run.path.back();
            run.lostAt = r.where;
        }
        run.ended = true;
    });
    if (end == PlayEnd::CannotStart) {
        result.status = kExitCannotStart;
        result.error = "map: " + place->scene + " cannot start";
        return result;
    }
    result.bot = std::move(run);
    return result;
}

}  // namespace app::map
