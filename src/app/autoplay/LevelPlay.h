#pragma once
// LevelPlay: the headless frame loop of a started game, with the bot at the controls if
// asked: one fixed 1/60 s frame after another, each level's result handed out as it
// ends. With a level count the loop ends when that many levels have ended, or when one
// runs past its frame cap (it then counts as lost and play stops, the level being stuck).
#include <cstdint>
#include <functional>

#include "app/autoplay/BotSkill.h"
#include "app/autoplay/LevelResult.h"
#include "engine/scene/Ref.h"

namespace engine {
class Engine;
}
namespace GameAssets::Scripts::Level {
class LevelManager;
}

namespace app {

class EventTrace;

struct PlayPlan {
    bool autoplay = false;
    bool buy = false;
    BotSkill skill;              // the bot's hands and eyes
    std::uint64_t seed = 0x5EEDu;  // the run's seed: the bot's misjudgements are drawn from it
    int levels = 0;   // 0: play `frames` frames whatever happens
    int frames = 0;   // with levels: the cap per level
    // Asked after each level's result; true ends the play there (the balance report stops
    // a run once its last level is won).
    std::function<bool(const LevelResult&)> enough;
    // Called after every frame's tick (a benchmark samples the scene there).
    std::function<void()> afterFrame;
};

enum class PlayEnd { Played, CannotStart };

PlayEnd PlayLevels(engine::Engine& engine, EventTrace& trace, const PlayPlan& plan,
                   const std::function<void(const LevelResult&)>& onLevel);

// True once the main scene or its level is known not to start (each has said why).
// `manager` keeps the level manager found between calls.
[[nodiscard]] bool StartFailed(engine::Engine& engine, engine::Ref<GameAssets::Scripts::Level::LevelManager>& manager);


}  // namespace app
