#pragma once
// TweenRecord: one slot of the TweenManager pool (internal to the tween module; callers
// use the Tween handle). A tween's property is reached through an Accessor: a pair of
// plain function pointers that read and write up to four floats on the target, so the
// kinds cost no allocation and no virtual call. A Shape says how the floats move.
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/math/Color.h"
#include "engine/scene/Object.h"
#include "tween/Ease.h"
#include "tween/Tween.h"

namespace tween::detail {

struct TweenRecord;

// How a speed given to SetSpeedBased turns into a duration.
enum class SpeedMetric : uint8_t {
    Distance,  // |change| / speed
    Unit,      // 1 / speed
};

struct Accessor {
    int dims;  // 1..4 floats
    SpeedMetric metric;
    // `target` is null only for tweens without one (sequences never reach an accessor).
    void (*get)(TweenRecord& record, engine::Object* target, float* out);
    void (*set)(TweenRecord& record, engine::Object* target, const float* in);
};

enum class Shape : uint8_t {
    Lerp,      // start + change * eased
    Jump,      // Lerp plus numJumps parabolic arcs of jumpPower on component 1 (y)
    Punch,     // damped swings around start along `given`, ends on start
    Shake,     // damped random offsets within `given`, ends on start
    Sequence,  // no property: drives its items
};

enum class State : uint8_t {
    Free,       // on the free list
    Waiting,    // created, delay running
    Playing,
    Completed,  // finished, kept because auto-kill is off
    Dead,       // killed this frame; recycled at the end of the tween phase
};

struct SequenceItem {
    float at = 0.f;      // seconds from the sequence's start
    float given = 0.f;   // seconds of sequence time already handed to the child
    Tween child;         // stale for callback items
    Callback callback;
    bool fired = false;
};

struct TweenRecord {
    uint32_t generation = 0;
    State state = State::Free;
    Shape shape = Shape::Lerp;
    bool paused = false;
    bool delayDone = false;
    bool started = false;  // start values read
    bool relative = false;
    bool speedBased = false;
    bool unscaled = false;
    bool autoKill = true;
    bool completing = false;  // inside its own OnComplete
    bool shortestRotation = false;
    uint32_t parent = 0;      // owning sequence's index + 1; 0 when free-standing
    engine::Handle target;    // null handle: no liveness check
    const Accessor* accessor = nullptr;

    float given[4] = {};   // end value (or offset when relative), punch or shake strength
    float from[4] = {};    // explicit start value of value tweens
    float start[4] = {};
    float end[4] = {};
    float change[4] = {};

    float duration = 0.f;  // one loop, seconds (a speed until started when speed-based)
    float delay = 0.f;
    float delayElapsed = 0.f;
    float loopTime = 0.f;  // seconds into the current loop
    int loops = 1;         // -1: forever
    int loopIndex = 0;
    LoopType loopType = LoopType::Restart;
    Ease ease = kDefaultEase;
    float overshoot = kDefaultOvershoot;

    float jumpPower = 0.f;
    int numJumps = 1;
    int vibrato = 10;
    float elasticity = 1.f;
    uint32_t seed = 0;

    bool hasId = false;
    uint64_t id = 0;

    Callback onStart;
    Callback onUpdate;
    Callback onStepComplete;
    Callback onComplete;
    Callback onKill;
    std::function<void(float)> floatSetter;
    std::function<engine::Color()> colorGetter;
    std::function<void(engine::Color)> colorSetter;

    std::vector<SequenceItem> items;  // sequences only; storage recycled by the manager
    float sequenceEnd = 0.f;
    float lastInsert = 0.f;
};

}  // namespace tween::detail
