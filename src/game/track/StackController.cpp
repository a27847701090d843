/*
 * Runs the two trains from subscriptions rather than from an Update method. Start sizes the lists,
 * seeds both trains with the model and subscribes to GameStart, whose handler opens the touch,
 * steering, motion and spawn streams. Touch leaves a delta that the physics step turns into a
 * target, which the model and then each train entry follow. Joining pieces pass through Collect,
 * which places them and queues a wave; a separate per-frame stream advances the waves and punches
 * the entries. Front and back share this code and differ only in the list, the offset and the sign
 * of the step.
 */
#include "game/track/StackController.h"

#include <algorithm>
#include <cmath>

#include "engine/input/Gesture.h"
#include "engine/input/Input.h"
#include "engine/input/InputScript.h"
#include "engine/loop/Engine.h"
#include "engine/loop/Time.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/core/EventManager.h"
#include "game/feedback/HapticManager.h"
#include "game/services/PoolManager.h"
#include "rx/FrameScheduler.h"
#include "tween/TransformTweens.h"

using engine::Mathf;
using engine::Transform;
using engine::Vector3;
using GameAssets::Scripts::PoolManager;

namespace {

constexpr float SPAWN_PERIOD = 0.5f;      // seconds between two new back pieces
constexpr float MODEL_FOLLOW_RATE = 7.5f;  // share of the gap per second of physics step
constexpr float PUNCH_DURATION = 0.2f;
constexpr int PUNCH_VIBRATO = 4;
constexpr float PUNCH_ELASTICITY = 1.f;

// Share of its gap an entry closes per physics step: deeper entries lag a little less.
float FollowFraction(int k, float fixedStep) {
    // With a fixed step of 0.02, entry 1 closes (1.07 + 14) x 0.02, about 0.30 of its gap, and
    // entry 10 closes 0.32. By entry 60 the product is 1.56, so the clamp is what keeps a deep
    // entry from overshooting the one ahead.
    return Mathf::Clamp((std::pow(2.f, static_cast<float>(k) / 10.f) + 14.f) * fixedStep, 0.f, 1.f);
}

}  // namespace

void StackController::Start() {
    Initialize();
    ReserveWatchers(4);  // LevelStart binds its four streams to it
}

void StackController::Initialize() {
    if (EventManager* bus = EventManager::Instance())
        bus->SubscribeEvent(GameEventType::GameStart, *this, [this] { LevelStart(); });

    // Pieces only come from the pool, so its members bound the trains, the punches and
    // the waves: reserving for them keeps a running stack off the heap.
    std::size_t pieces = 0;
    if (PoolManager* pools = PoolManager::Instance()) {
        // Made with the level, so no frame of the run grows the pool.
        pools->Prepare(POOL_NAME, runPieces);
        // Counted after Prepare, so the sum includes the pieces it made. Index i means the same
        // pool in both lists, and the loop stops at the shorter one.
        for (std::size_t i = 0; i < pools->pools.size() && i < pools->pooledItems().size(); ++i)
            if (pools->pools[i].Name == POOL_NAME) pieces += pools->pooledItems()[i].size();
    }
    // The last 1 is the model's own entry. With 40 pooled pieces and a startStackCount of 2.5 this
    // asks for 40 + 3 + 1 = 44. The max stops a negative count from being converted to an unsigned
    // size.
    Reserve(pieces + static_cast<std::size_t>(std::max(0.f, std::ceil(startStackCount))) + 1);
    fingers.reserve(engine::InputScript::kMaxFingers);

    // Waves outlive a disable, as plain timers would; they end with the controller.
    waveTicker_ = rx::EveryUpdate().TakeUntilDestroy(*this).Subscribe([this] { AdvanceWaves(); });

    // The model has to be in both lists before a piece is taken: Collect calls front() on the
    // list, and waves and following treat entry 0 as the head.
    frontStack.push_back(playerModel);
    backStack.push_back(playerModel);
    // Comparing as float makes 2.5 take three pieces (0, 1 and 2); zero or less takes none.
    for (int taken = 0; static_cast<float>(taken) < startStackCount; ++taken) TakeFromPool();
}

void StackController::Reserve(std::size_t pieces) {
    transform().ReserveChildren(static_cast<std::size_t>(transform().childCount()) + pieces);
    frontStack.reserve(pieces);
    backStack.reserve(pieces);
    scalePunches.reserve(pieces);
    waves_.reserve(2 * pieces);
}

void StackController::LevelStart() {
    // A second GameStart restarts the streams instead of doubling them.
    touchDisposable.Dispose();
    horizontalMovement.Dispose();
    forwardMovement.Dispose();
    spawner_.Dispose();
    touchDisposable = rx::EveryUpdate().TakeUntilDisable(*this).Subscribe([this] { ReadTouch(); });
    horizontalMovement = rx::EveryFixedUpdate().TakeUntilDisable(*this).Subscribe([this] { Steer(); });
    forwardMovement = rx::EveryFixedUpdate().TakeUntilDisable(*this).Subscribe([this] { MoveForward(); });
    spawner_ = rx::Interval(SPAWN_PERIOD).TakeUntilDisable(*this).Subscribe([this] { TakeFromPool(); });
}

// Without a pool manager, or when it hands out no piece, the train stays as it is. The position
// given here is provisional, since Collect sets the final one.
void StackController::TakeFromPool() {
    PoolManager* pools = PoolManager::Instance();
    engine::SceneObject* piece =
        pools ? pools->GetFromPool(POOL_NAME, Vector3::zero(), engine::Quaternion::identity()) : nullptr;
    if (piece) CollectBackStack(piece->transform());
}

void StackController::CollectFrontStack(Transform& stack) {
    Collect(frontStack, stack, currentFrontStackOffset, frontStackOffset);
}

void StackController::CollectBackStack(Transform& stack) {
    // The step is negated so that the offset falls: a backStackOffset of 0.5 puts the pieces at
    // -0.5, -1 and -1.5 from the model.
    Collect(backStack, stack, currentBackStackOffset, -backStackOffset);
}

void StackController::Collect(std::vector<engine::Ref<Transform>>& stack, Transform& piece, float& offset,
                              float step) {
    if (HapticManager* haptics = HapticManager::Instance()) haptics->HapticFeedback(HapticType::Light);
    stack.emplace_back(&piece);
    piece.SetParent(&transform(), true);
    // Advanced before it is used, so the first piece lands one step away from the model and not
    // inside it.
    offset += step;
    const Transform* model = stack.front().Get();
    const Vector3 origin = model ? model->localPosition() : Vector3::zero();
    // The piece joins at the model's current x, not at that of the tail; Steer then draws it into
    // line. If the model is gone, the offset counts from the local origin.
    piece.SetLocalPosition(origin + Vector3(0, 0, offset));
    // Must follow the emplace_back, because the wave takes its first index from the list's size
    // and starts at the new tail.
    StartWave(stack);
}

void StackController::RemoveFromFrontStack(Transform& removedStack, bool killRemaining) {
    Remove(frontStack, removedStack, killRemaining, currentFrontStackOffset, -frontStackOffset);
}

void StackController::RemoveFromBackStack(Transform& removedStack, bool killRemaining) {
    Remove(backStack, removedStack, killRemaining, currentBackStackOffset, backStackOffset);
}

void StackController::Remove(std::vector<engine::Ref<Transform>>& stack, Transform& piece, bool killRemaining,
                             float& offset, float step) {
    auto found = std::find_if(stack.begin(), stack.end(),
                              [&piece](const engine::Ref<Transform>& entry) { return entry.Get() == &piece; });
    // A piece that isn't in this train changes nothing, so the offset moves only for entries that
    // were counted in it.
    if (found == stack.end()) return;
    if (!killRemaining) {
        piece.SetParent(nullptr, true);
        offset += step;
        stack.erase(found);
        return;
    }
    if (found == stack.begin()) return;
    // Cutting model, A, B, C at B releases B and C and steps the offset back twice, to the place
    // of A. An entry whose transform is gone still steps it, as it did on joining.
    for (auto it = found; it != stack.end(); ++it) {
        if (Transform* removed = it->Get()) removed->SetParent(nullptr, true);
        offset += step;
    }
    // Waves hold indexes into this list. One that now points past the end is ended by the range
    // check in Punch.
    stack.erase(found, stack.end());
}

// Waves already under way play on, since waveTicker_ is left alone. Another LevelStart would open
// the three streams again.
void StackController::DisableControls() {
    touchDisposable.Dispose();
    horizontalMovement.Dispose();
    forwardMovement.Dispose();
}

void StackController::StartWave(std::vector<engine::Ref<Transform>>& stack) {
    // Serves as both first index and tick count: a model with three pieces gives 3, so entries 3,
    // 2 and 1 are punched. A train holding only the model gets no wave.
    const int ticks = static_cast<int>(stack.size()) - 1;
    if (ticks <= 0) return;
    const engine::TimeState& time = gameObject().engine().time();
    Wave wave;
    // Points at the member vector itself, not at its elements, so the wave stays valid when the
    // list grows or shrinks.
    wave.stack = &stack;
    wave.index = ticks;
    wave.ticksLeft = ticks;
    wave.startTime = time.time;
    wave.startFrame = time.frameCount;
    waves_.push_back(wave);
}

void StackController::AdvanceWaves() {
    const engine::TimeState& time = gameObject().engine().time();
    // Tick k of a wave is due k periods after its start, never in its start frame; a
    // frame that reaches several ticks delivers them all.
    for (Wave& wave : waves_) {
        if (wave.startFrame == time.frameCount) continue;
        bool alive = true;
        while (alive && wave.ticksLeft > 0) {
            // Due times count from the start of the wave, so late frames don't add up to a drift.
            // With a period of 0.05 and a start at 10, ticks fall due at 10.05 and 10.10, and a
            // frame at 10.12 delivers both.
            if (waveFrequency > 0.f &&
                !engine::TimeReached(time.time, wave.startTime + (wave.ticksDone + 1) * double{waveFrequency}))
                break;
            alive = Punch(*wave.stack, wave.index);
            --wave.index;
            --wave.ticksLeft;
            ++wave.ticksDone;
            if (waveFrequency <= 0.f) break;  // no period: one tick per frame
        }
        if (!alive) wave.ticksLeft = 0;
    }
    // Ended waves are removed only after the loop, as erasing inside it would invalidate its
    // iterators.
    waves_.erase(std::remove_if(waves_.begin(), waves_.end(), [](const Wave& w) { return w.ticksLeft <= 0; }),
                 waves_.end());
}

bool StackController::Punch(const std::vector<engine::Ref<Transform>>& stack, int index) {
    // The train may have been cut since the wave was queued, so the index is checked on every
    // tick.
    if (index < 0 || index >= static_cast<int>(stack.size())) return false;
    Transform* piece = stack[static_cast<std::size_t>(index)].Get();
    if (!piece) return false;
    // Finished punches leave the list here, so it holds at most one per piece.
    std::erase_if(scalePunches, [](const tween::Tween& t) { return !t.IsActive(); });
    auto previous = std::find_if(scalePunches.begin(), scalePunches.end(),
                                 [piece](const tween::Tween& t) { return t.target() == piece; });
    if (previous != scalePunches.end()) {
        // The handle is copied because the erase invalidates the iterator. The old punch has to be
        // completed before localScale is read below; otherwise the new punch would take a
        // half-punched scale as its base.
        const tween::Tween old = *previous;
        scalePunches.erase(previous);
        old.Complete();
    }
    // The strength follows the size of the piece: scale 2 with wavePunchScale 0.3 punches by 0.6
    // on that axis.
    scalePunches.push_back(tween::DOPunchScale(*piece, piece->localScale() * wavePunchScale, PUNCH_DURATION,
                                               PUNCH_VIBRATO, PUNCH_ELASTICITY));
    return true;
}

// Runs per frame, while Steer runs per physics step; screenDelta is the only link between them.
void StackController::ReadTouch() {
    use.GetFingers(gameObject().engine().Service<engine::Input>(), fingers);
    screenDelta = engine::GetScaledDelta(fingers);
}

void StackController::Steer() {
    const float step = gameObject().engine().time().fixedDeltaTime;
    const float a = screenDelta.x * sensitivity / 10.f;
    // A delta of 50 at sensitivity 2 gives a = 10 and moves the target by 0.1.
    targetPosition += Vector3(a / 100.f, 0, 0);
    // The stored target itself is clamped, so dragging beyond a limit builds up no excess to undo
    // before the model turns back.
    targetPosition.x = Mathf::Clamp(targetPosition.x, minXPos, maxXPos);

    if (Transform* model = frontStack.empty() ? nullptr : frontStack.front().Get()) {
        // At a fixed step of 0.02 the model closes 0.15 of the distance. The Lerp covers all three
        // axes, so y and z are drawn to those of targetPosition too.
        model->SetLocalPosition(
            Vector3::Lerp(model->localPosition(), targetPosition, Mathf::Clamp(step * MODEL_FOLLOW_RATE, 0.f, 1.f)));
    }
    for (auto* stack : {&frontStack, &backStack}) {
        // Runs from the head outwards, so each entry follows a neighbour already moved in this
        // step. Only x is written, which preserves the z spacing set by Collect.
        for (std::size_t k = 1; k < stack->size(); ++k) {
            Transform* piece = (*stack)[k].Get();
            const Transform* ahead = (*stack)[k - 1].Get();
            // An empty entry breaks the chain at that point: the piece behind it keeps its x.
            if (!piece || !ahead) continue;
            Vector3 p = piece->localPosition();
            p.x = Mathf::Lerp(p.x, ahead->localPosition().x, FollowFraction(static_cast<int>(k), step));
            piece->SetLocalPosition(p);
        }
    }
}

void StackController::MoveForward() {
    Transform& own = transform();
    // Not scaled by time: a forwardSpeed of 2 moves 0.2 units per physics step, so changing the
    // fixed step changes the speed of the run. Both trains are children and come along.
    own.SetPosition(own.position() + Vector3::forward() * forwardSpeed / 10.f);
}

// Covers the settings and the finger filter; offsets, lists and streams are built during the run.
void StackController::Fields(engine::FieldVisitor& v) {
    engine::Field(v, "playerModel", playerModel);
    engine::Field(v, "frontStackOffset", frontStackOffset);
    engine::Field(v, "backStackOffset", backStackOffset);
    engine::Field(v, "startStackCount", startStackCount);
    engine::Field(v, "runPieces", runPieces);
    engine::Field(v, "maxXPos", maxXPos);
    engine::Field(v, "minXPos", minXPos);
    engine::Field(v, "forwardSpeed", forwardSpeed);
    engine::Field(v, "sensitivity", sensitivity);
    engine::Field(v, "waveFrequency", waveFrequency);
    engine::Field(v, "wavePunchScale", wavePunchScale);
    engine::Field(v, "use", use);
}
