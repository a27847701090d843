#pragma once
// Response<Args...>: a list of callbacks set up in a scene or asset file (wired calls,
// see WiredCall.h), plus callbacks added from code. Invoke runs the wired calls in file
// order, then the code callbacks in the order they were added. In data a response is
//   "onHappened": {"calls": [{...wired call...}, ...]}
// Invoking allocates nothing.
#include <cstddef>
#include <memory>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/scene/FieldVisitor.h"
#include "game/framework/signalry/Action.h"
#include "game/framework/signalry/WiredCall.h"

namespace Signalry {

template <class... Args>
class Response {
public:
    // What a wired method must take to receive the values of this response.
    static const std::type_info& Signature() { return typeid(void(std::remove_cvref_t<Args>...)); }

    void Invoke(const Args&... args) {
        if constexpr (sizeof...(Args) == 0) {
            for (const Call& call : calls_) call.Invoke(nullptr);
        } else {
            void* values[] = {const_cast<void*>(static_cast<const void*>(std::addressof(args)))...};
            for (const Call& call : calls_) call.Invoke(values);
        }
        const std::size_t n = actions_.size();  // added meanwhile: next time
        for (std::size_t i = 0; i < n && i < actions_.size(); ++i) {
            const Action<Args...> action = actions_[i];
            action(args...);
        }
    }

    // Code callbacks. RemoveListener removes every entry equal to `action`.
    void AddListener(Action<Args...> action) {
        if (action) actions_.push_back(action);
    }
    void RemoveListener(Action<Args...> action) { std::erase(actions_, action); }
    void RemoveAllListeners() { actions_.clear(); }
    int listenerCount() const { return static_cast<int>(actions_.size()); }

    // Wired calls.
    int GetPersistentEventCount() const { return static_cast<int>(calls_.size()); }
    void SetPersistentListenerState(int index, bool on) {
        if (index >= 0 && static_cast<std::size_t>(index) < calls_.size())
            calls_[static_cast<std::size_t>(index)].enabled = on;
    }
    WiredCall& GetPersistentCall(int index) { return calls_[static_cast<std::size_t>(index)]; }
    // Adds a wired call from code (tests, tools); check the result's bound().
    WiredCall& AddPersistentCall(engine::Object& target, std::string_view type, std::string_view method) {
        calls_.emplace_back();
        calls_.back().Wire(target, type, method, Signature());
        return calls_.back();
    }

    void Fields(engine::FieldVisitor& v) { engine::Field(v, "calls", calls_); }

private:
    // A wired call that knows what its response carries when it is read.
    struct Call : WiredCall {
        void Fields(engine::FieldVisitor& v) { FieldsFor(v, Signature()); }
    };

    std::vector<Call> calls_;
    std::vector<Action<Args...>> actions_;
};

}  // namespace Signalry
