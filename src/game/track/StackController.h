#pragma once
// StackController: a runner that drives a leading model forward and steers it sideways
// by drag, with two trains of pooled "Domino" pieces: the front stack reaches ahead of
// the model, the back stack trails behind it. Entry 0 of both is the model.
//   - Each physics step the model closes clamp01(fixed step x MODEL_FOLLOW_RATE) of its
//     distance to targetPosition, and entry k >= 1 of a train closes
//     clamp01((2^(k/10) + 14) x fixed step) of its local X gap to entry k - 1, in order,
//     so a train bends like a snake.
//   - A piece joining a train starts a wave: every waveFrequency seconds the next entry,
//     from the tail towards the model (never the model itself), gets a scale punch.
//   - From GameStart on: forward motion and steering every physics step, touch every
//     frame, one new back piece every SPAWN_PERIOD; all of them end when the object is
//     disabled.
// Once the pools are warm a running stack allocates nothing: the waves are advanced by
// one stream made up front, and the lists are reserved for every piece the pool holds.
#include <vector>

#include "engine/input/Finger.h"
#include "engine/input/FingerFilter.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "rx/Disposable.h"
#include "tween/Tween.h"

namespace engine {
class Transform;
}

class StackController final : public engine::Component {
public:
    static constexpr const char* POOL_NAME = "Domino";

    // Scene data.
    engine::Ref<engine::Transform> playerModel;  // the leading model, entry 0 of both trains
    float frontStackOffset = 0;   // local z between consecutive front pieces
    float backStackOffset = 0;    // local z between consecutive back pieces
    float startStackCount = 0;    // back pieces taken at start (a fraction rounds up)
    int runPieces = 0;            // pieces the stack can take over a whole run (one each spawn period)
    float maxXPos = 0;            // steering target limits, local x
    float minXPos = 0;
    float forwardSpeed = 0;       // forward step per physics step x 10
    float sensitivity = 0;
    float waveFrequency = 0;      // seconds between two punches of a wave
    float wavePunchScale = 0;     // punch as a fraction of a piece's scale

    float currentFrontStackOffset = 0;  // local z of the last front piece (grows)
    float currentBackStackOffset = 0;   // local z of the last back piece (falls)
    engine::Vector3 targetPosition;     // only its x changes
    engine::Vector2 screenDelta;        // the latest touch movement
    std::vector<engine::Finger> fingers;
    engine::FingerFilter use;           // all fingers but those begun over the interface
    std::vector<engine::Ref<engine::Transform>> frontStack;
    std::vector<engine::Ref<engine::Transform>> backStack;
    std::vector<tween::Tween> scalePunches;
    rx::Disposable touchDisposable;
    rx::Disposable horizontalMovement;
    rx::Disposable forwardMovement;

    // First frame: start pieces, and the run waits for GameStart.
    void Initialize();
    // On GameStart: the steady streams and the spawner.
    void LevelStart();

    void CollectFrontStack(engine::Transform& stack);
    void CollectBackStack(engine::Transform& stack);
    // Takes a piece (or with killRemaining, it and every piece after it, but never the
    // model) off a train to the scene root; the pieces left keep their places.
    void RemoveFromFrontStack(engine::Transform& removedStack, bool killRemaining);
    void RemoveFromBackStack(engine::Transform& removedStack, bool killRemaining);
    // Ends touch, steering and forward motion; the spawner goes on.
    void DisableControls();

    void Start() override;
    void Fields(engine::FieldVisitor& v) override;

private:
    struct Wave {
        std::vector<engine::Ref<engine::Transform>>* stack = nullptr;
        int index = 0;       // the next entry punched
        int ticksLeft = 0;
        int ticksDone = 0;
        double startTime = 0;  // scaled game time, seconds
        int startFrame = 0;
    };

    void Collect(std::vector<engine::Ref<engine::Transform>>& stack, engine::Transform& piece, float& offset,
                 float step);
    void Remove(std::vector<engine::Ref<engine::Transform>>& stack, engine::Transform& piece, bool killRemaining,
                float& offset, float step);
    void TakeFromPool();
    void StartWave(std::vector<engine::Ref<engine::Transform>>& stack);
    void AdvanceWaves();
    // False when the entry is gone, which ends the wave.
    bool Punch(const std::vector<engine::Ref<engine::Transform>>& stack, int index);
    void ReadTouch();
    void Steer();
    void MoveForward();
    void Reserve(std::size_t pieces);

    std::vector<Wave> waves_;
    rx::Disposable waveTicker_;
    rx::Disposable spawner_;
};
