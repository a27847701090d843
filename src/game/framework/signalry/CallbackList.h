#pragma once
// CallbackList<Args...>: the code callbacks of an event. A callback is added only when
// it is not in the list yet and removed only when it is; a raise calls them from the
// last added to the first. A callback may remove itself or any other while it runs: one
// not called yet is then skipped; one added during a raise waits for the next. No
// allocation once the list has grown to its size.
#include <cstddef>

#include "engine/scene/WalkList.h"
#include "game/framework/signalry/Action.h"

namespace Signalry {

template <class... Args>
class CallbackList {
public:
    // False when it was already there.
    bool Add(Action<Args...> action) {
        if (!action || Contains(action)) return false;
        actions_.Add(action);
        return true;
    }
    bool Remove(Action<Args...> action) {
        const std::size_t at = IndexOf(action);
        if (at == List::npos) return false;
        actions_.Remove(at);
        return true;
    }
    bool Contains(Action<Args...> action) const { return IndexOf(action) != List::npos; }
    void Clear() { actions_.Clear(); }
    std::size_t size() const { return actions_.count(); }
    bool empty() const { return actions_.empty(); }

    // Raising leaves the set of callbacks as it is, hence const; the walk's own
    // bookkeeping is not part of it.
    void InvokeBackwards(Args... args) const {
        actions_.WalkBackwards([&](Action<Args...> action) { action(args...); });
    }

private:
    using List = engine::WalkList<Action<Args...>>;
    std::size_t IndexOf(const Action<Args...>& action) const {
        return actions_.Find([&action](const Action<Args...>& a) { return a == action; });
    }

    mutable List actions_;
};

}  // namespace Signalry
