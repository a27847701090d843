#pragma once
// Observable<T>: a stream description. It holds one subscribe function: given an
// observer, start delivering to it and return the subscription's handle. Nothing runs
// until Subscribe; every subscription gets its own run of the pipeline.
//
// Cost model: the stages' state and callbacks live in the streams' Storage blocks, so
// building a pipeline and subscribing take blocks from its free lists (the heap only
// while those grow); delivering a value through a built pipeline takes nothing.
//
// Ownership: a source owns the callbacks it delivers to, and so the stages behind them;
// a stage points at its upstream weakly. A hand-written subscribe function must return
// a handle its source keeps alive while it may deliver (an empty handle means the
// subscription was refused, as a disposed Subject does).
//
// Time: Delay and DelayFrame run on the current engine's FrameScheduler, in its Update
// pass; like timers, a delayed value never arrives in the frame it was sent.
// Unhandled errors (a failure with no onError given) are logged.
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>

#include "engine/loop/Time.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "rx/Disposable.h"
#include "rx/FrameTask.h"
#include "rx/Observer.h"
#include "rx/RingQueue.h"
#include "rx/Storage.h"
#include "rx/Unit.h"

namespace rx {

template <class T>
class Observable;

namespace detail {

void ReportUnhandledError(const Error& error);

inline void DisposeWeak(std::weak_ptr<DisposeState>& handle) {
    std::shared_ptr<DisposeState> held = handle.lock();
    handle.reset();
    if (held) held->Dispose();
}

// Runs `subscribe` for a stage and keeps the upstream handle in `slot`. The upstream may
// deliver, and even end the stage, before it returns. False when it refused.
template <class Fn, class Obs>
bool Attach(DisposeState& stage, std::weak_ptr<DisposeState>& slot, const Fn& subscribe, Obs observer) {
    if (!subscribe) return true;  // a stream that never delivers
    Disposable upstream = subscribe(std::move(observer));
    if (!upstream) return stage.disposed();
    if (stage.disposed()) {
        upstream.Dispose();
    } else {
        slot = DisposableAccess::State(upstream);
    }
    return true;
}

template <class T, class F>
Callback<void(const T&)> NextCallback(F&& f) {
    if constexpr (std::is_invocable_v<F&, const T&>) {
        return Callback<void(const T&)>(std::forward<F>(f));
    } else {
        static_assert(std::is_invocable_v<F&>, "onNext takes the value, or nothing");
        return [g = std::forward<F>(f)](const T&) mutable { g(); };
    }
}

// A stage with state: it is the handle its downstream holds.
template <class Down, class Base = DisposeState>
class Stage : public Base {
public:
    explicit Stage(Observer<Down> d) : down(std::move(d)) {}

    void Complete() {
        if (this->disposed()) return;
        this->Dispose();
        down.onCompleted();
    }
    void Fail(const Error& error) {
        if (this->disposed()) return;
        this->Dispose();
        down.onError(error);
    }

    Observer<Down> down;
    std::weak_ptr<DisposeState> upstream;

protected:
    void OnDispose() override { DisposeWeak(upstream); }
};

// The observer a stage hands upstream: every event goes to the stage's members.
template <class T, class S>
Observer<T> Forward(const std::shared_ptr<S>& stage) {
    return Observer<T>{[stage](const T& v) { stage->Next(v); }, [stage](const Error& e) { stage->Fail(e); },
                       [stage] { stage->Complete(); }};
}

template <class T>
class TerminalStage final : public Stage<T> {
public:
    using Stage<T>::Stage;
    void Next(const T& v) {
        if (!this->disposed() && this->down.onNext) this->down.onNext(v);
    }
    void Fail(const Error& e) {
        if (this->disposed()) return;
        this->Dispose();
        if (this->down.onError) {
            this->down.onError(e);
        } else {
            ReportUnhandledError(e);
        }
    }
    void Complete() {
        if (this->disposed()) return;
        this->Dispose();
        if (this->down.onCompleted) this->down.onCompleted();
    }
};

template <class T>
class TakeStage final : public Stage<T> {
public:
    TakeStage(Observer<T> d, int count, bool first) : Stage<T>(std::move(d)), left_(count), first_(first) {}
    void Next(const T& v) {
        if (this->disposed()) return;
        if (--left_ > 0) {
            this->down.onNext(v);
            return;
        }
        this->Dispose();  // before delivering: a re-entrant value must not pass
        this->down.onNext(v);
        this->down.onCompleted();
    }
    void Complete() {
        if (first_) {
            this->Fail(Error{"First: the stream completed without a value"});
        } else {
            Stage<T>::Complete();
        }
    }

private:
    int left_;
    bool first_;
};

// TakeUntil and SkipUntil: a main stream and a trigger stream.
template <class T>
class UntilStage final : public Stage<T> {
public:
    UntilStage(Observer<T> d, bool skip) : Stage<T>(std::move(d)), skip_(skip) {}
    void Next(const T& v) {
        if (!this->disposed() && open_) this->down.onNext(v);
    }
    void Triggered() {
        if (!skip_) {
            this->Complete();
        } else if (!open_) {
            open_ = true;
            DisposeWeak(other);
        }
    }
    bool open() const { return open_; }
    std::weak_ptr<DisposeState> other;

private:
    void OnDispose() override {
        DisposeWeak(other);
        Stage<T>::OnDispose();
    }
    bool skip_;
    bool open_ = !skip_;
};

template <class T>
class MergeStage final : public Stage<T> {
public:
    using Stage<T>::Stage;
    void Next(const T& v) {
        if (!this->disposed()) this->down.onNext(v);
    }
    void Complete() {
        if (--active_ == 0) Stage<T>::Complete();
    }
    std::weak_ptr<DisposeState> second;

private:
    void OnDispose() override {
        DisposeWeak(second);
        Stage<T>::OnDispose();
    }
    int active_ = 2;
};

// TakeUntilDisable / TakeUntilDestroy: completes inside the engine callback that ends
// the bound lifetime, before the component can be freed.
template <class T>
class GateStage final : public Stage<T> {
public:
    using Stage<T>::Stage;
    void Next(const T& v) {
        if (!this->disposed()) this->down.onNext(v);
    }
    void LifetimeEnded(bool whole) override {
        if (whole) {
            this->Complete();
        } else {
            this->Dispose();  // freed outside the engine: its callbacks could reach freed things
        }
    }
};

// Repeat: subscribes to the source again each time it completes.
template <class T>
class RepeatStage final : public Stage<T> {
public:
    RepeatStage(Observer<T> d, Callback<Disposable(Observer<T>)> source)
        : Stage<T>(std::move(d)), source_(std::move(source)) {}

    // False when the source refused the first round.
    bool Start(const std::shared_ptr<RepeatStage>& self) {
        self_ = self;
        return Round();
    }
    void Next(const T& v) {
        if (!this->disposed()) this->down.onNext(v);
    }
    void Complete() {
        if (this->disposed()) return;
        if (subscribing_) {
            // A round that ends inside its own subscription would loop for ever.
            Stage<T>::Complete();
            return;
        }
        Round();
    }

private:
    bool Round() {
        std::shared_ptr<RepeatStage> self = self_.lock();
        if (!self || this->disposed()) return true;
        subscribing_ = true;
        const bool ok = Attach(*this, this->upstream, source_, Forward<T>(self));
        subscribing_ = false;
        if (!ok) this->Dispose();
        return ok;
    }

    Callback<Disposable(Observer<T>)> source_;
    std::weak_ptr<RepeatStage> self_;
    bool subscribing_ = false;
};

// Delay / DelayFrame: values wait in a ring, the scheduler hands them on when due.
// Errors pass at once; completion waits behind the last value.
template <class T>
class DelayStage final : public Stage<T, FrameTask> {
public:
    DelayStage(Observer<T> d, double seconds, int frames)
        : Stage<T, FrameTask>(std::move(d)), seconds_(seconds), frames_(frames) {}

    void Next(const T& v) {
        if (this->disposed() || completing_) return;
        queue_.push(Item{Stamp(), v});
    }
    void Complete() {
        if (this->disposed() || completing_) return;
        completing_ = true;
        end_ = Stamp();
    }
    void Run(const FrameClock& clock) override {
        while (!this->disposed() && !queue_.empty() && Due(queue_.front().due, clock)) {
            T value = std::move(queue_.front().value);
            queue_.pop();
            this->down.onNext(value);
        }
        if (completing_ && queue_.empty() && Due(end_, clock)) Stage<T, FrameTask>::Complete();
    }

private:
    struct Mark {
        long frame = 0;
        double time = 0.0;
    };
    struct Item {
        Mark due;
        T value{};
    };
    Mark Stamp() const {
        FrameClock now;
        CurrentClock(now);
        if (frames_ > 0) return Mark{now.frame + frames_, 0.0};
        return Mark{now.frame + 1, now.time + seconds_};
    }
    static bool Due(const Mark& m, const FrameClock& c) {
        return c.frame >= m.frame && engine::TimeReached(c.time, m.time);
    }

    RingQueue<Item> queue_;
    double seconds_;
    int frames_;  // > 0: frame-counted
    Mark end_;
    bool completing_ = false;
};

// ObserveEveryValueChanged: checks the getter once per frame (Update pass).
template <class V, class F>
class WatchStage final : public Stage<V, FrameTask> {
public:
    WatchStage(Observer<V> d, F getter, engine::Handle target)
        : Stage<V, FrameTask>(std::move(d)), getter_(std::move(getter)), target_(target) {}
    void First() {
        last_ = getter_();
        this->down.onNext(last_);
    }
    void Run(const FrameClock&) override {
        if (target_.index != 0 && !engine::Object::Resolve(target_)) {
            this->Dispose();  // the watched component is gone
            return;
        }
        V now = getter_();
        if (now == last_) return;
        last_ = std::move(now);
        this->down.onNext(last_);
    }

private:
    F getter_;
    engine::Handle target_;
    V last_{};
};

template <class V, class F>
Observable<V> WatchValue(F getter, engine::Handle target);

}  // namespace detail

template <class T>
class Observable {
public:
    using value_type = T;
    using SubscribeFn = Callback<Disposable(Observer<T>)>;

    // Default: a stream that never delivers anything.
    Observable() = default;
    explicit Observable(SubscribeFn subscribe) : subscribe_(std::move(subscribe)) {}

    // Starts a subscription. The handle is empty when the source refused it (a disposed
    // Subject, no engine for a timer); it reads disposed once the stream has ended.
    // Callbacks left empty are skipped; an error with no onError is logged.
    Disposable Subscribe(Observer<T> observer) const {
        auto stage = detail::MakeShared<detail::TerminalStage<T>>(std::move(observer));
        if (!detail::Attach(*stage, stage->upstream, subscribe_, detail::Forward<T>(stage))) {
            stage->Dispose();
            return {};
        }
        return detail::DisposableAccess::Make(std::move(stage));
    }
    // onNext takes the value or nothing.
    template <class N>
        requires(!std::is_same_v<std::decay_t<N>, Observer<T>>)
    Disposable Subscribe(N&& onNext) const {
        return Subscribe(Observer<T>{detail::NextCallback<T>(std::forward<N>(onNext)), {}, {}});
    }
    template <class N, class C>
    Disposable Subscribe(N&& onNext, C&& onCompleted) const {
        return Subscribe(Observer<T>{detail::NextCallback<T>(std::forward<N>(onNext)), {},
                                     Callback<void()>(std::forward<C>(onCompleted))});
    }
    template <class N, class E, class C>
    Disposable Subscribe(N&& onNext, E&& onError, C&& onCompleted) const {
        return Subscribe(Observer<T>{detail::NextCallback<T>(std::forward<N>(onNext)),
                                     Callback<void(const Error&)>(std::forward<E>(onError)),
                                     Callback<void()>(std::forward<C>(onCompleted))});
    }

    template <class P>
    Observable<T> Where(P predicate) const {
        return Observable<T>([src = subscribe_, predicate](Observer<T> down) -> Disposable {
            if (!src) return Never();
            return src(Observer<T>{[next = std::move(down.onNext), predicate](const T& v) mutable {
                                       if (predicate(v)) next(v);
                                   },
                                   std::move(down.onError), std::move(down.onCompleted)});
        });
    }

    template <class F, class U = std::decay_t<std::invoke_result_t<F&, const T&>>>
    Observable<U> Select(F selector) const {
        return Observable<U>([src = subscribe_, selector](Observer<U> down) -> Disposable {
            if (!src) return Never();
            return src(Observer<T>{[next = std::move(down.onNext), selector](const T& v) mutable { next(selector(v)); },
                                   std::move(down.onError), std::move(down.onCompleted)});
        });
    }

    Observable<Unit> AsUnitObservable() const {
        return Select([](const T&) { return Unit{}; });
    }

    // The first value, then completion; a stream that completes empty fails instead.
    Observable<T> First() const { return TakeImpl(1, true); }
    // At most `count` values, then completion (at once for count <= 0).
    Observable<T> Take(int count) const { return TakeImpl(count, false); }

    Observable<T> Skip(int count) const {
        return Observable<T>([src = subscribe_, count](Observer<T> down) -> Disposable {
            if (!src) return Never();
            return src(Observer<T>{[next = std::move(down.onNext), left = count](const T& v) mutable {
                                       if (left > 0) {
                                           --left;
                                           return;
                                       }
                                       next(v);
                                   },
                                   std::move(down.onError), std::move(down.onCompleted)});
        });
    }

    // Completes at the first value of `other` (subscribed first). `other` completing
    // without a value changes nothing.
    template <class U>
    Observable<T> TakeUntil(const Observable<U>& other) const {
        return UntilImpl(other, false);
    }
    // Drops values until the first value of `other` (subscribed first), then passes all.
    template <class U>
    Observable<T> SkipUntil(const Observable<U>& other) const {
        return UntilImpl(other, true);
    }

    // Both streams' values as they come; completes when both have.
    Observable<T> Merge(const Observable<T>& other) const {
        return Observable<T>([a = subscribe_, b = other.subscribe_](Observer<T> down) -> Disposable {
            auto stage = detail::MakeShared<detail::MergeStage<T>>(std::move(down));
            if (!detail::Attach(*stage, stage->upstream, a, detail::Forward<T>(stage)) ||
                !detail::Attach(*stage, stage->second, b, detail::Forward<T>(stage))) {
                stage->Dispose();
                return {};
            }
            return detail::DisposableAccess::Make(std::move(stage));
        });
    }

    // Subscribes again each time the source completes (Timer(1).Repeat(): a ticker that
    // restarts after every tick). Each round subscribes anew, which allocates; a steady
    // ticker is better an Interval. A source that completes inside its own subscription
    // completes the repeat instead of looping.
    Observable<T> Repeat() const {
        return Observable<T>([src = subscribe_](Observer<T> down) -> Disposable {
            auto stage = detail::MakeShared<detail::RepeatStage<T>>(std::move(down), src);
            if (!stage->Start(stage)) return {};
            return detail::DisposableAccess::Make(std::move(stage));
        });
    }

    // Each value (and the completion) `seconds` of scaled game time later, in the first
    // later frame that reaches it.
    Observable<T> Delay(float seconds) const { return DelayImpl(seconds < 0.f ? 0.0 : seconds, 0); }
    // Each value (and the completion) `frames` frames later (at least one).
    // Both delays need a default-constructible T (values wait in a ring).
    Observable<T> DelayFrame(int frames) const { return DelayImpl(0.0, frames < 1 ? 1 : frames); }

    // Completes right after `component`'s OnDisable (it is disabled, or its object is
    // deactivated, destroyed or unloaded), or its destruction when it was not enabled.
    // A subscription made while it is not enabled waits for its next disable. At once
    // when the component is already gone.
    Observable<T> TakeUntilDisable(engine::Component& component) const {
        return GateImpl(component, detail::LifetimeEvent::Disable);
    }
    // Completes right after `component`'s OnDestroy (alone, with its object or scene).
    Observable<T> TakeUntilDestroy(engine::Component& component) const {
        return GateImpl(component, detail::LifetimeEvent::Destroy);
    }

private:
    template <class>
    friend class Observable;

    // What a stage over a never-delivering source hands down: a live handle of nothing.
    static Disposable Never() { return detail::DisposableAccess::Make(detail::MakeShared<detail::DisposeState>()); }

    Observable<T> TakeImpl(int count, bool first) const {
        return Observable<T>([src = subscribe_, count, first](Observer<T> down) -> Disposable {
            auto stage = detail::MakeShared<detail::TakeStage<T>>(std::move(down), count, first);
            if (count <= 0) {
                stage->Complete();
            } else if (!detail::Attach(*stage, stage->upstream, src, detail::Forward<T>(stage))) {
                stage->Dispose();
                return {};
            }
            return detail::DisposableAccess::Make(std::move(stage));
        });
    }

    template <class U>
    Observable<T> UntilImpl(const Observable<U>& other, bool skip) const {
        return Observable<T>([src = subscribe_, trigger = other.subscribe_, skip](Observer<T> down) -> Disposable {
            auto stage = detail::MakeShared<detail::UntilStage<T>>(std::move(down), skip);
            Observer<U> watcher{[stage](const U&) { stage->Triggered(); },
                                [stage](const Error& e) { stage->Fail(e); },
                                [stage] { detail::DisposeWeak(stage->other); }};
            bool ok = detail::Attach(*stage, stage->other, trigger, std::move(watcher));
            if (ok && skip && stage->open()) detail::DisposeWeak(stage->other);  // fired while subscribing
            if (ok && !stage->disposed()) ok = detail::Attach(*stage, stage->upstream, src, detail::Forward<T>(stage));
            if (!ok) {
                stage->Dispose();
                return {};
            }
            return detail::DisposableAccess::Make(std::move(stage));
        });
    }

    Observable<T> DelayImpl(double seconds, int frames) const {
        return Observable<T>([src = subscribe_, seconds, frames](Observer<T> down) -> Disposable {
            auto stage = detail::MakeShared<detail::DelayStage<T>>(std::move(down), seconds, frames);
            FrameClock clock;
            if (!detail::ScheduleOnCurrent(FramePass::Update, stage, clock) ||
                !detail::Attach(*stage, stage->upstream, src, detail::Forward<T>(stage))) {
                stage->Dispose();
                return {};
            }
            return detail::DisposableAccess::Make(std::move(stage));
        });
    }

    Observable<T> GateImpl(engine::Component& component, detail::LifetimeEvent event) const {
        return Observable<T>([src = subscribe_, target = component.handle(), event](Observer<T> down) -> Disposable {
            auto stage = detail::MakeShared<detail::GateStage<T>>(std::move(down));
            auto* bound = static_cast<engine::Component*>(engine::Object::Resolve(target));
            if (!bound || !detail::DisposeState::Bind(stage, *bound, event)) {
                stage->Complete();  // freed, or destroyed and waiting to be freed
                return detail::DisposableAccess::Make(std::move(stage));
            }
            if (!detail::Attach(*stage, stage->upstream, src, detail::Forward<T>(stage))) {
                stage->Dispose();
                return {};
            }
            return detail::DisposableAccess::Make(std::move(stage));
        });
    }

    SubscribeFn subscribe_;
};

namespace detail {

template <class V, class F>
Observable<V> WatchValue(F getter, engine::Handle target) {
    return Observable<V>([getter, target](Observer<V> down) -> Disposable {
        auto stage = detail::MakeShared<WatchStage<V, F>>(std::move(down), getter, target);
        if (target.index != 0 && !engine::Object::Resolve(target)) {
            stage->Dispose();  // nothing left to watch
            return DisposableAccess::Make(std::move(stage));
        }
        FrameClock clock;
        if (!ScheduleOnCurrent(FramePass::Update, stage, clock)) {
            stage->Dispose();
            return {};
        }
        stage->First();
        return DisposableAccess::Make(std::move(stage));
    });
}

}  // namespace detail

// The getter's value at once, then again in every frame (Update pass) where it differs
// from the last one sent (compared with ==). The getter runs once per frame: keep it
// cheap and non-allocating.
template <class F, class V = std::decay_t<std::invoke_result_t<F&>>>
Observable<V> ObserveEveryValueChanged(F getter) {
    return detail::WatchValue<V>(std::move(getter), engine::Handle{});
}
// The same, and it stops (without completing) once `target` is freed; the getter is
// never called after that.
template <class F, class V = std::decay_t<std::invoke_result_t<F&>>>
Observable<V> ObserveEveryValueChanged(const engine::Component& target, F getter) {
    return detail::WatchValue<V>(std::move(getter), target.handle());
}

}  // namespace rx
