#pragma once
// AutoplayBot: plays the game as a person would, through the engine's input only. Each
// frame it looks at the screen (which panel shows, where the buttons are, what lies on
// the track ahead) and presses, moves or lifts one finger in screen pixels:
//   - main menu: with buying on, taps the affordable upgrade buttons, cheapest first,
//     then taps empty screen to start the run;
//   - the run: keeps a finger down and drags it so the lane glides to the one the
//     planner picks;
//   - success or fail panel: taps its button (continue, restart).
// Its skill says how late it acts on what it sees, how its finger swings and how often
// it misjudges two close gates; the misjudgements are drawn from the run's seed, so a
// seed plays the same every time.
// It never calls game code that changes anything. Detaches itself when destroyed, so it
// must go before the engine.
#include <cstdint>
#include <vector>

#include "app/autoplay/BotSkill.h"
#include "app/autoplay/LanePlanner.h"
#include "app/autoplay/TrackView.h"
#include "engine/input/InputSource.h"
#include "engine/math/Random.h"
#include "engine/math/Vector2.h"
#include "engine/scene/Ref.h"

namespace engine {
class Button;
class Engine;
class Input;
class SceneObject;
}  // namespace engine

namespace GameAssets::Scripts::UI {
class UIManager;
}
namespace GameAssets::Scripts {
class GameConfig;
}
class PlayerMovement;
class PlayerShootHandler;
class UpgradeButton;

namespace app {

class AutoplayBot final : public engine::InputSource {
public:
    AutoplayBot(engine::Engine& engine, bool buy, BotSkill skill = BotSkill::Perfect(),
                std::uint64_t seed = engine::Random::kDefaultSeed);
    ~AutoplayBot() override;
    AutoplayBot(const AutoplayBot&) = delete;
    AutoplayBot& operator=(const AutoplayBot&) = delete;

    void Feed(engine::Input& input, int frame) override;

    // The track as the bot last saw it (the run's recorder reads what was met).
    const TrackView& track() const { return track_; }

private:
    enum class Screen { None, Menu, Run, Success, Fail };

    Screen Look();
    void InMenu(engine::Input& input);
    void InRun(engine::Input& input);
    void OnPanel(engine::Input& input, engine::SceneObject& panel);
    void Tap(engine::Input& input, engine::Vector2 at);
    void Lift(engine::Input& input);
    // A reachable, clickable button's centre, or false.
    bool TapTarget(engine::Button& button, engine::Vector2& at) const;
    bool EmptySpot(engine::Vector2& at) const;
    bool BuyOne(engine::Input& input);
    // The lane planned `reaction` ago (now, for the perfect bot).
    float Plan(const PlayerShootHandler* shooter, const PlayerMovement& character,
               const GameAssets::Scripts::GameConfig& config);
    // Draws, once per gate row, whether the bot takes the worse of two close gates.
    void JudgeRows(ShootType shooting, bool wallAhead);
    // Where the finger aims this frame: the planned lane, through the finger's spring.
    float Aim(float target, float limit, float dt);

    engine::Engine& engine_;
    bool buy_;
    BotSkill skill_;
    BotSkill form_;  // this run's: the skill with its spread drawn
    engine::Rng rng_;
    TrackView track_;
    LanePlanner planner_;
    std::vector<TrackThing> ahead_;
    std::vector<UpgradeButton*> shop_;  // the shop's buttons, found afresh each menu frame
    static constexpr std::size_t kThings = 512;  // a shipped level has a few hundred
    static constexpr std::size_t kShopButtons = 16;
    std::vector<engine::Button*> buttons_;
    engine::Ref<GameAssets::Scripts::UI::UIManager> ui_;

    Screen screen_ = Screen::None;
    int screenFrames_ = 0;  // frames the current screen has shown
    int cooldown_ = 0;      // frames to wait before the next tap
    bool fingerDown_ = false;
    bool releaseNext_ = false;  // a tap's lift, due at the next frame
    engine::Vector2 finger_;
    float targetLane_ = 0;
    // The plans of the last reaction time, oldest first, one every few frames.
    std::vector<float> plans_;
    std::size_t plansKept_ = 0;   // how many plans the reaction time spans
    float aim_ = 0, aimSpeed_ = 0;  // the finger's spring
    struct Row {
        float z;
        const Gate* shunned;  // the gate it misjudges, or null
    };
    std::vector<Row> rows_;       // the gate rows judged this run
    std::vector<const Gate*> shunned_;
    std::vector<TrackThing> row_;  // scratch
};

}  // namespace app
