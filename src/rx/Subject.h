#pragma once
// Subject<T>: a synchronous multicast stream that code pushes into (the event-bus
// channels, asset events). OnNext calls every subscriber, in subscription order, on the
// caller's thread, before it returns.
//
// Re-entrancy: a callback may push into this subject or another one; the inner push is
// delivered completely before the outer one goes on. A subscriber added during a
// delivery does not get the value being delivered (it does get values pushed after it
// subscribed); one removed during a delivery is skipped if it has not been called yet.
// Subscribers live as nodes in a vector that is only compacted when no delivery runs,
// so neither pushing nor removing during a delivery moves a callback that is running.
//
// End states: OnCompleted (or OnError) tells every subscriber, then the subject ignores
// further values and answers a new subscriber with the completion at once. Dispose
// closes it: every subscriber is dropped at once, without a callback (their handles are
// not told), and from then on OnNext returns false and Subscribe returns an empty handle;
// the caller reports that.
// Destroying a subject disposes it.
#include <cstddef>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "rx/Disposable.h"
#include "rx/Observable.h"
#include "rx/Observer.h"
#include "rx/Unit.h"

namespace rx {

template <class T>
class Subject : public Observable<T> {
public:
    Subject() : Subject(std::make_shared<Core>()) {}
    ~Subject() { Dispose(); }
    Subject(Subject&& other) noexcept = default;
    // Disposes this subject's channel, then takes the other's.
    Subject& operator=(Subject&& other) noexcept {
        if (this != &other) {
            Dispose();
            Observable<T>::operator=(std::move(other));
            core_ = std::move(other.core_);
        }
        return *this;
    }
    Subject(const Subject&) = delete;
    Subject& operator=(const Subject&) = delete;

    // False when the subject is disposed. Values after completion are ignored.
    bool OnNext(const T& value) {
        if (!core_ || core_->state == State::Disposed) return false;
        if (core_->state != State::Open) return true;
        std::shared_ptr<Core> core = core_;  // a callback may destroy this subject
        ++core->depth;
        const std::size_t n = core->slots.size();
        for (std::size_t i = 0; i < n; ++i) {
            Slot* slot = core->slots[i].get();  // re-read: the vector may have grown
            if (!slot->disposed()) slot->observer.onNext(value);
        }
        --core->depth;
        core->Compact();
        return true;
    }
    // For unit channels: OnNext(Unit{}).
    bool OnNext()
        requires std::is_same_v<T, Unit>
    {
        return OnNext(Unit{});
    }
    bool OnError(const Error& error) {
        if (!core_ || core_->state == State::Disposed) return false;
        if (core_->state != State::Open) return true;
        core_->state = State::Failed;
        core_->error = error;
        Finish([&error](Slot& s) { s.observer.onError(error); });
        return true;
    }
    bool OnCompleted() {
        if (!core_ || core_->state == State::Disposed) return false;
        if (core_->state != State::Open) return true;
        core_->state = State::Completed;
        Finish([](Slot& s) { s.observer.onCompleted(); });
        return true;
    }

    // Closes the subject: drops every subscriber at once. Harmless when repeated.
    void Dispose() {
        if (!core_ || core_->state == State::Disposed) return;
        std::shared_ptr<Core> core = core_;
        core->state = State::Disposed;
        ++core->depth;
        for (std::size_t i = 0; i < core->slots.size(); ++i) core->slots[i]->Dispose();
        --core->depth;
        core->Compact();
    }

    bool IsDisposed() const { return !core_ || core_->state == State::Disposed; }
    // Completed or failed.
    bool IsCompleted() const { return core_ && (core_->state == State::Completed || core_->state == State::Failed); }
    bool HasObservers() const {
        if (!core_ || core_->state != State::Open) return false;
        for (const auto& s : core_->slots)
            if (!s->disposed()) return true;
        return false;
    }

    Observable<T> AsObservable() const { return *this; }

private:
    enum class State { Open, Completed, Failed, Disposed };
    struct Core;

    struct Slot final : detail::DisposeState {
        Observer<T> observer;
        std::weak_ptr<Core> core;

    protected:
        void OnDispose() override {
            if (std::shared_ptr<Core> c = core.lock()) {
                c->dead = true;
                c->Compact();
            }
        }
    };

    struct Core {
        std::vector<std::shared_ptr<Slot>> slots;
        std::vector<std::shared_ptr<Slot>> graveyard;  // reused: compaction allocates nothing
        State state = State::Open;
        Error error;
        int depth = 0;  // deliveries running
        bool dead = false;
        bool compacting = false;

        void Compact() {
            if (depth > 0 || compacting) return;
            compacting = true;
            // Freeing a node runs destructors of its callbacks' captures, which may drop
            // or add subscribers of this subject again: loop until calm.
            while (dead) {
                dead = false;
                std::size_t out = 0;
                for (std::size_t i = 0; i < slots.size(); ++i) {
                    if (slots[i]->disposed()) {
                        graveyard.push_back(std::move(slots[i]));
                    } else {
                        if (out != i) slots[out] = std::move(slots[i]);
                        ++out;
                    }
                }
                slots.resize(out);
                graveyard.clear();
            }
            compacting = false;
        }
    };

    explicit Subject(std::shared_ptr<Core> core)
        : Observable<T>([core](Observer<T> observer) { return SubscribeCore(core, std::move(observer)); }),
          core_(std::move(core)) {}

    static Disposable SubscribeCore(const std::shared_ptr<Core>& core, Observer<T> observer) {
        switch (core->state) {
            case State::Disposed: return {};  // refused
            case State::Completed: observer.onCompleted(); return Ended();
            case State::Failed: observer.onError(core->error); return Ended();
            case State::Open: break;
        }
        auto slot = std::make_shared<Slot>();
        slot->observer = std::move(observer);
        slot->core = core;
        core->slots.push_back(slot);
        return detail::DisposableAccess::Make(std::move(slot));
    }

    // What a subscriber of an ended subject gets: a handle, already disposed (an empty
    // one would read as a refusal).
    static Disposable Ended() {
        auto state = std::make_shared<detail::DisposeState>();
        state->Dispose();
        return detail::DisposableAccess::Make(std::move(state));
    }

    // Completion or failure: each subscriber's handle reads disposed before its callback.
    template <class Call>
    void Finish(Call call) {
        std::shared_ptr<Core> core = core_;
        ++core->depth;
        const std::size_t n = core->slots.size();
        for (std::size_t i = 0; i < n; ++i) {
            Slot* slot = core->slots[i].get();
            if (slot->disposed()) continue;
            slot->Dispose();
            call(*slot);
        }
        --core->depth;
        core->Compact();
    }

    std::shared_ptr<Core> core_;
};

}  // namespace rx
