#pragma once
// Subject<T>: a synchronous multicast stream that code pushes into (the event-bus
// channels, asset events). OnNext calls every subscriber, in subscription order, on the
// caller's thread, before it returns.
//
// Re-entrancy: a callback may push into this subject or another one; the inner push is
// delivered completely before the outer one goes on. A subscriber added during a
// delivery does not get the value being delivered (it does get values pushed after it
// subscribed); one removed during a delivery is skipped if it has not been called yet.
// Subscribers live as nodes in a WalkList, so neither pushing nor removing during a
// delivery moves or frees a callback that is running.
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

#include "engine/scene/WalkList.h"
#include "rx/Disposable.h"
#include "rx/Observable.h"
#include "rx/Observer.h"
#include "rx/Unit.h"

namespace rx {

template <class T>
class Subject : public Observable<T> {
public:
    Subject() : Subject(detail::MakeShared<Core>()) {}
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
        core->slots.Walk([&value](const std::shared_ptr<Slot>& s) {
            Slot* slot = s.get();
            if (!slot->disposed()) slot->observer.onNext(value);
        });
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
        core->slots.Walk([](const std::shared_ptr<Slot>& s) {
            Slot* slot = s.get();
            slot->Dispose();
        });
    }

    bool IsDisposed() const { return !core_ || core_->state == State::Disposed; }
    // Completed or failed.
    bool IsCompleted() const { return core_ && (core_->state == State::Completed || core_->state == State::Failed); }
    bool HasObservers() const {
        if (!core_ || core_->state != State::Open) return false;
        return core_->slots.CountIf([](const std::shared_ptr<Slot>& s) { return !s->disposed(); }) > 0;
    }

    Observable<T> AsObservable() const { return *this; }

    // Room for `more` subscribers besides the present ones: subscribing that many later
    // grows no list.
    void Reserve(std::size_t more) {
        if (core_) core_->slots.Reserve(core_->slots.count() + more);
    }

private:
    enum class State { Open, Completed, Failed, Disposed };
    struct Core;

    struct Slot final : detail::DisposeState {
        Observer<T> observer;
        std::weak_ptr<Core> core;
        std::size_t index = 0;  // in core->slots, kept up to date by the list

    protected:
        void OnDispose() override {
            if (std::shared_ptr<Core> c = core.lock()) c->slots.Remove(index);
        }
    };
    struct SlotMoved {
        void operator()(std::shared_ptr<Slot>& s, std::size_t index) const { s->index = index; }
    };

    struct Core {
        // A disposed subscriber leaves a hole, cleaned once no delivery runs; freeing it
        // runs destructors of its callbacks' captures, which may drop or add subscribers
        // of this subject again.
        engine::WalkList<std::shared_ptr<Slot>, SlotMoved> slots;
        State state = State::Open;
        Error error;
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
        auto slot = detail::MakeShared<Slot>();
        slot->observer = std::move(observer);
        slot->core = core;
        slot->index = core->slots.Add(slot);
        return detail::DisposableAccess::Make(std::move(slot));
    }

    // What a subscriber of an ended subject gets: a handle, already disposed (an empty
    // one would read as a refusal).
    static Disposable Ended() {
        auto state = detail::MakeShared<detail::DisposeState>();
        state->Dispose();
        return detail::DisposableAccess::Make(std::move(state));
    }

    // Completion or failure: each subscriber's handle reads disposed before its callback.
    template <class Call>
    void Finish(Call call) {
        std::shared_ptr<Core> core = core_;
        core->slots.Walk([&call](const std::shared_ptr<Slot>& s) {
            Slot* slot = s.get();
            if (slot->disposed()) return;
            slot->Dispose();
            call(*slot);
        });
    }

    std::shared_ptr<Core> core_;
};

}  // namespace rx
