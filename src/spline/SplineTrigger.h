#pragma once
// SplineTrigger: a point at a fixed fraction of a path (0 = start, 1 = end) that calls
// its listeners when a follower crosses it in a direction it reacts to. Triggers are
// shared objects (std::shared_ptr) so callers can keep one and flip `enabled` later,
// even after the group's list has been replaced.
#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/FieldVisitor.h"

namespace spline {

class SplineFollower;

// Which crossings wake a trigger: moving towards the end, towards the start, or both.
enum class TriggerType { Forward, Backward, Double };

}  // namespace spline

template <>
struct engine::EnumNames<spline::TriggerType> {
    static constexpr std::array<std::string_view, 3> names{"Forward", "Backward", "Double"};
};

namespace spline {

class SplineTrigger {
public:
    using Callback = std::function<void(SplineFollower&)>;

    SplineTrigger() = default;
    SplineTrigger(std::string name, double position, TriggerType type);
    SplineTrigger(const SplineTrigger&) = delete;
    SplineTrigger& operator=(const SplineTrigger&) = delete;

    std::string name;
    double position = 0.0;  // fraction of the path; read clamped to [0, 1]
    TriggerType type = TriggerType::Forward;
    bool enabled = true;

    // Listeners added or removed from inside a callback take effect once the current
    // invocation has finished, so the callable that is running is never moved or freed.
    void AddListener(Callback callback);
    void RemoveAllListeners();
    int listenerCount() const;

    // +1 for a crossing towards the end, -1 towards the start.
    bool ReactsTo(int direction) const;
    // Calls the listeners in the order they were added.
    void Invoke(SplineFollower& follower);

    // Data: name, position, type, enabled (listeners are code only).
    void Fields(engine::FieldVisitor& v);

private:
    std::vector<Callback> listeners_;
    std::vector<Callback> pending_;  // added while invoking
    int invoking_ = 0;
    bool clearRequested_ = false;
};

}  // namespace spline
