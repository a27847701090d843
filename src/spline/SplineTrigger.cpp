/*
 * Keeps a trigger's listener list steady while its callbacks run. Invoke counts its nesting depth
 * in invoking_; while that is above zero, AddListener fills pending_ and RemoveAllListeners raises
 * clearRequested_ instead of touching listeners_. The outermost Invoke settles both on its way
 * out.
 */
#include "spline/SplineTrigger.h"

#include <utility>

namespace spline {

SplineTrigger::SplineTrigger(std::string name_, double position_, TriggerType type_)
    : name(std::move(name_)), position(position_), type(type_) {}

void SplineTrigger::AddListener(Callback callback) {
    if (!callback) return;
    if (invoking_ > 0) pending_.push_back(std::move(callback));
    else listeners_.push_back(std::move(callback));
}

void SplineTrigger::RemoveAllListeners() {
    pending_.clear();
    if (invoking_ > 0) clearRequested_ = true;
    else listeners_.clear();
}

int SplineTrigger::listenerCount() const {
    // Once a clear is requested the old listeners no longer count, although they are still stored
    // until the invocation ends.
    return clearRequested_ ? static_cast<int>(pending_.size())
                           : static_cast<int>(listeners_.size() + pending_.size());
}

bool SplineTrigger::ReactsTo(int direction) const {
    switch (type) {
        case TriggerType::Forward: return direction > 0;
        case TriggerType::Backward: return direction < 0;
        case TriggerType::Double: return direction != 0;
    }
    return false;
}

void SplineTrigger::Invoke(SplineFollower& follower) {
    ++invoking_;
    // listeners_ does not change while invoking_ > 0, so indexing is safe.
    for (std::size_t i = 0; i < listeners_.size() && !clearRequested_; ++i) listeners_[i](follower);
    if (--invoking_ > 0) return;
    // The clear must come before the merge. RemoveAllListeners emptied pending_ when it was
    // called, so whatever is there now was added after the request and has to survive it.
    if (clearRequested_) {
        listeners_.clear();
        clearRequested_ = false;
    }
    if (!pending_.empty()) {
        for (Callback& c : pending_) listeners_.push_back(std::move(c));
        pending_.clear();
    }
}

void SplineTrigger::Fields(engine::FieldVisitor& v) {
    engine::Field(v, "name", name);
    engine::Field(v, "position", position);
    engine::Field(v, "type", type);
    engine::Field(v, "enabled", enabled);
}

}  // namespace spline
