#pragma once
// ListenerList: callbacks run in the order they were added (button clicks, slider
// changes, finger-down events). Invoke works on the list as it was when the call began:
// a listener added meanwhile waits for the next call, one removed meanwhile is skipped
// (the bookkeeping is WalkList's). Entries live on the heap so a running callback never
// moves. Invoke itself does not allocate.
#include <functional>
#include <memory>

#include "engine/scene/WalkList.h"

namespace engine {

template <class... Args>
class ListenerList {
public:
    using Callback = std::function<void(Args...)>;

    ListenerList() = default;
    ListenerList(const ListenerList&) = delete;
    ListenerList& operator=(const ListenerList&) = delete;

    // Returns an id for RemoveListener; ids are never reused within a list.
    int AddListener(Callback callback) {
        entries_.Add(std::make_unique<Entry>(Entry{nextId_, std::move(callback)}));
        return nextId_++;
    }

    void RemoveListener(int id) {
        entries_.RemoveIf([id](const std::unique_ptr<Entry>& e) { return e->id == id; });
    }

    void RemoveAllListeners() { entries_.Clear(); }

    void Invoke(Args... args) {
        entries_.Walk([&](const std::unique_ptr<Entry>& e) {
            Entry* entry = e.get();
            if (entry->callback) entry->callback(args...);
        });
    }

    int listenerCount() const { return static_cast<int>(entries_.count()); }

private:
    struct Entry {
        int id;
        Callback callback;
    };

    WalkList<std::unique_ptr<Entry>> entries_;
    int nextId_ = 1;
};

}  // namespace engine
