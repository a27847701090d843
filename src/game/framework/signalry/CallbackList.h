#pragma once
// CallbackList<Args...>: the code callbacks of an event. A callback is added only when
// it is not in the list yet and removed only when it is; a raise calls them from the
// last added to the first, so a callback may remove itself (or one already called)
// while it runs. A callback that removes others not called yet makes the walk skip
// them; one added during a raise waits for the next. No allocation once the list has
// grown to its size.
#include <algorithm>
#include <cstddef>
#include <vector>

#include "game/framework/signalry/Action.h"

namespace Signalry {

template <class... Args>
class CallbackList {
public:
    // False when it was already there.
    bool Add(Action<Args...> action) {
        if (!action || Contains(action)) return false;
        actions_.push_back(action);
        return true;
    }
    bool Remove(Action<Args...> action) {
        auto at = std::find(actions_.begin(), actions_.end(), action);
        if (at == actions_.end()) return false;
        actions_.erase(at);
        return true;
    }
    bool Contains(Action<Args...> action) const {
        return std::find(actions_.begin(), actions_.end(), action) != actions_.end();
    }
    void Clear() { actions_.clear(); }
    std::size_t size() const { return actions_.size(); }
    bool empty() const { return actions_.empty(); }

    void InvokeBackwards(Args... args) const {
        for (std::size_t i = actions_.size(); i-- > 0;) {
            if (i >= actions_.size()) continue;  // the one just called removed several
            // A copy: the call may erase its own entry.
            const Action<Args...> action = actions_[i];
            action(args...);
        }
    }

private:
    std::vector<Action<Args...>> actions_;
};

}  // namespace Signalry
