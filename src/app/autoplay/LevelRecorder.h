#pragma once
// LevelRecorder: keeps the score of each level as it is played, from the bus events and
// a look at the scene every frame: when the run starts and ends, the bullets leaving
// the gun, the gates run through, the money. A level's result is complete once its end
// panel would show (a second after the end, when the finish money has landed).
#include <vector>

#include "app/autoplay/LevelResult.h"
#include "engine/scene/Ref.h"
#include "game/core/GameEventType.h"

namespace engine {
class Engine;
class SceneObject;
}  // namespace engine

class Gate;
class PlayerMovement;
namespace GameAssets::Scripts {
class PoolManager;
}

namespace app {

class TrackView;

class LevelRecorder {
public:
    explicit LevelRecorder(engine::Engine& engine) : engine_(engine) {}

    // For EventTrace::SetListener.
    static void OnEvent(GameEventType type, void* self);
    // Once per frame, after the engine's tick. `track` tells what a loss happened at.
    void Sample(const TrackView* track);

    // A level that has not ended by now is counted lost, for `why`.
    void GiveUp(const TrackView* track, std::string why);

    const std::vector<LevelResult>& results() const { return results_; }
    bool running() const { return started_; }
    // Frames since the last level ended (or since the start).
    int framesSinceLastEnd() const;
    // Level scenes loaded so far (a won level's continue loads the next one).
    int levelsLoaded() const { return levelsLoaded_; }

private:
    void Place();  // the level and chapter numbers the player sees now
    void Begin();
    void End(bool won);
    void Finish();
    void CountShots();
    void CountGates();
    void CountKnocks();
    float CharacterZ() const;
    float Balance() const;
    float CheapestUpgrade() const;

    engine::Engine& engine_;
    std::vector<LevelResult> results_;
    LevelResult current_;
    bool started_ = false;
    int endFrame_ = -1;      // the frame the run ended in, -1 while none is pending
    int startFrame_ = 0;
    int lastEndFrame_ = 0;
    float startZ_ = 0;
    float startMoney_ = 0;
    bool pendingStart_ = false;
    int pendingEnd_ = 0;     // 1 won, -1 lost, 0 none
    int levelsLoaded_ = 0;
    const TrackView* track_ = nullptr;
    engine::Ref<PlayerMovement> character_;
    bool wasKnocked_ = false;
    engine::Ref<GameAssets::Scripts::PoolManager> pools_;
    std::vector<engine::Ref<engine::SceneObject>> bullets_;
    std::vector<char> bulletWasActive_;
    std::vector<engine::Ref<Gate>> gates_;
    std::vector<char> gateWasUsed_;
};

}  // namespace app
