#pragma once
// ListenerList: callbacks run in the order they were added (button clicks, slider
// changes, finger-down events). Invoke works on the list as it was when the call began:
// a listener added meanwhile waits for the next call, one removed meanwhile is skipped.
// Entries live on the heap so a running callback never moves; removals during a call
// only mark the entry and are swept when the outermost call returns. Invoke itself does
// not allocate.
#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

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
        entries_.push_back(std::make_unique<Entry>(Entry{nextId_, false, std::move(callback)}));
        return nextId_++;
    }

    void RemoveListener(int id) {
        for (auto& e : entries_)
            if (e->id == id && !e->removed) {
                e->removed = true;
                ++removedCount_;
            }
        Sweep();
    }

    void RemoveAllListeners() {
        for (auto& e : entries_)
            if (!e->removed) {
                e->removed = true;
                ++removedCount_;
            }
        Sweep();
    }

    void Invoke(Args... args) {
        ++depth_;
        const std::size_t n = entries_.size();
        for (std::size_t i = 0; i < n; ++i) {
            Entry* e = entries_[i].get();
            if (!e->removed && e->callback) e->callback(args...);
        }
        --depth_;
        Sweep();
    }

    int listenerCount() const { return static_cast<int>(entries_.size()) - removedCount_; }

private:
    struct Entry {
        int id;
        bool removed;
        Callback callback;
    };

    void Sweep() {
        if (depth_ > 0 || removedCount_ == 0) return;
        std::erase_if(entries_, [](const std::unique_ptr<Entry>& e) { return e->removed; });
        removedCount_ = 0;
    }

    std::vector<std::unique_ptr<Entry>> entries_;
    int nextId_ = 1;
    int depth_ = 0;
    int removedCount_ = 0;
};

}  // namespace engine
