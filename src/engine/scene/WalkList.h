#pragma once
// WalkList<T>: an ordered list that the callbacks it leads to may change while it is
// being walked: listeners, watchers, subscribers, frame hooks, tasks, routines, the
// enabled components. The rules:
//  - A walk visits the entries present when it began, in order (or backwards).
//  - An entry removed during a walk is not visited afterwards, by that walk or an outer
//    one; no entry is visited twice, or skipped because another one went.
//  - An entry added during a walk waits for the next walk.
//  - Walks nest (a callback raises again). A removed entry stays as a hole until the
//    outermost walk (or Hold) ends, and goes at once when none runs. Cleaning keeps the
//    order, tells each entry that moved (Moved), and allocates nothing once the list has
//    had its largest size. The removed values are destroyed then, outside every walk,
//    so a running callback is never destroyed under itself; destroying one may change
//    the list again.
//  - A callback may destroy the list itself: the walk stops without touching it.
// A walk hands `f` the entry itself (and its index, when `f` takes one). An Add during
// `f` may move the entries, so `f` reads what it calls through before calling out: take
// the entry by value, or box what runs. Main thread only.
#include <cstddef>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/log/Assert.h"

namespace engine {

// A walk or hold links its frame, a local, into the list for as long as it runs and
// unlinks it before returning; GCC 12 cannot see the unlinking across inlined calls.
#if defined(__GNUC__) && !defined(__clang__) && __GNUC__ >= 12
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdangling-pointer"
#define CHAMBER_WALKLIST_POP_DIAGNOSTIC
#endif

// Entries that do not keep their index.
struct WalkListNoMove {
    template <class T>
    void operator()(T&, std::size_t) const {}
};

template <class T, class Moved = WalkListNoMove>
class WalkList {
    struct Frame {
        Frame* outer;
        bool gone = false;  // the list was destroyed
    };

public:
    static constexpr std::size_t npos = static_cast<std::size_t>(-1);

    WalkList() = default;
    WalkList(const WalkList&) = delete;
    WalkList& operator=(const WalkList&) = delete;
    ~WalkList() {
        for (Frame* f = frames_; f; f = f->outer) f->gone = true;
    }

    // Holds the cleaning back while it lives, as a walk does: for a batch of removals
    // outside a walk, or for indices kept across calls that may remove.
    class Hold {
    public:
        explicit Hold(WalkList& list) : list_(list), frame_{list.frames_} { list.frames_ = &frame_; }
        ~Hold() {
            if (frame_.gone) return;
            list_.frames_ = frame_.outer;
            list_.Clean();
        }
        Hold(const Hold&) = delete;
        Hold& operator=(const Hold&) = delete;

    private:
        WalkList& list_;
        Frame frame_;
    };

    // Room for `count` entries, and for cleaning that many away, without allocating.
    void Reserve(std::size_t count) {
        items_.reserve(count);
        if constexpr (!std::is_trivially_destructible_v<T>) graveyard_.reserve(count);
    }
    std::size_t capacity() const { return items_.capacity(); }

    // The new entry's index; it holds until a cleaning moves the entry (Moved tells).
    std::size_t Add(T value) {
        items_.push_back(Item{std::move(value), false});
        return items_.size() - 1;
    }
    void Remove(std::size_t index) {
        CHAMBER_ASSERT(index < items_.size());
        if (index >= items_.size() || items_[index].removed) return;
        items_[index].removed = true;
        ++removed_;
        Clean();
    }
    // Removes every entry `pred` accepts; `pred` must not change the list.
    template <class P>
    void RemoveIf(P&& pred) {
        for (Item& item : items_)
            if (!item.removed && pred(static_cast<const T&>(item.value))) {
                item.removed = true;
                ++removed_;
            }
        Clean();
    }
    void Clear() {
        RemoveIf([](const T&) { return true; });
    }

    template <class F>
    void Walk(F&& f) {
        Visit(f, false);
    }
    template <class F>
    void WalkBackwards(F&& f) {
        Visit(f, true);
    }

    // The first live entry `pred` accepts, or npos.
    template <class P>
    std::size_t Find(P&& pred) const {
        for (std::size_t i = 0; i < items_.size(); ++i)
            if (!items_[i].removed && pred(items_[i].value)) return i;
        return npos;
    }
    template <class P>
    std::size_t CountIf(P&& pred) const {
        std::size_t n = 0;
        for (const Item& item : items_) n += !item.removed && pred(item.value) ? 1 : 0;
        return n;
    }

    // Live entries.
    std::size_t count() const { return items_.size() - removed_; }
    bool empty() const { return count() == 0; }
    // An entry by index, live or a hole not cleaned yet.
    T& operator[](std::size_t index) {
        CHAMBER_ASSERT(index < items_.size());
        return items_[index].value;
    }
    const T& operator[](std::size_t index) const {
        CHAMBER_ASSERT(index < items_.size());
        return items_[index].value;
    }
    bool walking() const { return frames_ != nullptr; }

private:
    struct Item {
        T value;
        bool removed;
    };

    template <class F>
    void Visit(F& f, bool backwards) {
        Frame frame{frames_};
        frames_ = &frame;
        const std::size_t n = items_.size();
        for (std::size_t k = 0; k < n; ++k) {
            const std::size_t i = backwards ? n - 1 - k : k;
            if (items_[i].removed) continue;
            Call(f, i);
            if (frame.gone) return;
        }
        frames_ = frame.outer;
        Clean();
    }

    template <class F>
    void Call(F& f, std::size_t i) {
        if constexpr (std::is_invocable_v<F&, T&, std::size_t>) {
            f(items_[i].value, i);
        } else {
            f(items_[i].value);
        }
    }

    void Clean() {
        if (frames_ || removed_ == 0) return;
        while (removed_ > 0) {
            std::size_t out = 0;
            for (std::size_t i = 0; i < items_.size(); ++i) {
                if (items_[i].removed) {
                    if constexpr (!std::is_trivially_destructible_v<T>) graveyard_.push_back(std::move(items_[i].value));
                    continue;
                }
                if (out != i) {
                    items_[out] = std::move(items_[i]);
                    Moved{}(items_[out].value, out);
                }
                ++out;
            }
            items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(out), items_.end());
            removed_ = 0;
            if constexpr (!std::is_trivially_destructible_v<T>) {
                // The destructors may change this list, or destroy it: held as a walk,
                // from a local the list does not own.
                Frame frame{frames_};
                frames_ = &frame;
                std::vector<T> dead;
                dead.swap(graveyard_);
                dead.clear();
                if (frame.gone) return;
                frames_ = frame.outer;
                graveyard_.swap(dead);  // keeps the capacity
            }
        }
    }

    std::vector<Item> items_;
    std::vector<T> graveyard_;
    std::size_t removed_ = 0;
    Frame* frames_ = nullptr;  // innermost running walk or hold
};

#ifdef CHAMBER_WALKLIST_POP_DIAGNOSTIC
#pragma GCC diagnostic pop
#undef CHAMBER_WALKLIST_POP_DIAGNOSTIC
#endif

}  // namespace engine
