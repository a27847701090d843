#pragma once
// Disposable: the handle of a subscription, or of an action to run once when something
// ends. Move-only. Destroying a handle does NOT end what it names: a subscription runs
// until it completes, is disposed, or the lifetime it was bound to (AddTo) ends. Keep
// the handle, add it to a CompositeDisposable, or AddTo a component. Disposing twice, or
// disposing an empty handle, does nothing. Main thread only.
#include <functional>
#include <memory>

#include "engine/scene/Object.h"

namespace engine {
class Component;
}

namespace rx {

class CompositeDisposable;

namespace detail {

// What a handle ends: one stage of a subscription, or an action. The source of a
// subscription owns its stages (through the callbacks it holds); handles, composites and
// lifetime triggers share them; a downstream stage points at its upstream weakly, so a
// finished pipeline frees itself.
class DisposeState {
public:
    DisposeState() = default;
    DisposeState(const DisposeState&) = delete;
    DisposeState& operator=(const DisposeState&) = delete;
    virtual ~DisposeState() = default;

    bool disposed() const { return disposed_; }
    void Dispose() {
        if (disposed_) return;
        disposed_ = true;
        OnDispose();
    }

    // Lifetime binding. Ending: the bound component was disabled; only flags may change
    // here (it runs inside the engine's routine bookkeeping, where no game code may run).
    virtual void LifetimeEnding() {}
    // Ended: the bound lifetime is over; a TakeUntil... gate completes, the rest dispose.
    virtual void LifetimeEnded() { Dispose(); }
    // AddTo(component) on a subscription: deliveries stop once that component is freed,
    // even before its object goes.
    virtual void GuardWith(engine::Handle) {}

protected:
    virtual void OnDispose() {}

private:
    bool disposed_ = false;
};

struct DisposableAccess;

}  // namespace detail

class Disposable {
public:
    Disposable() = default;
    // A handle that runs `action` once, when disposed.
    static Disposable Create(std::function<void()> action);

    Disposable(Disposable&&) noexcept = default;
    // Replaces the handle; what the old one named keeps running.
    Disposable& operator=(Disposable&&) noexcept = default;
    Disposable(const Disposable&) = delete;
    Disposable& operator=(const Disposable&) = delete;
    ~Disposable() = default;

    void Dispose();
    // True for an empty handle, after Dispose, and once the subscription has completed.
    bool IsDisposed() const { return !state_ || state_->disposed(); }
    // False for an empty handle (what a failed subscription returns).
    explicit operator bool() const { return state_ != nullptr; }

    // The composite disposes it with itself.
    Disposable& AddTo(CompositeDisposable& composite) &;
    Disposable AddTo(CompositeDisposable& composite) &&;
    // Disposed when the component is destroyed (alone, with its object, or with its
    // scene). A subscription bound this way never calls its callbacks after the
    // component was freed.
    Disposable& AddTo(engine::Component& component) &;
    Disposable AddTo(engine::Component& component) &&;

private:
    friend struct detail::DisposableAccess;
    explicit Disposable(std::shared_ptr<detail::DisposeState> state) : state_(std::move(state)) {}
    std::shared_ptr<detail::DisposeState> state_;
};

namespace detail {

// For the stages and holders inside the module.
struct DisposableAccess {
    static Disposable Make(std::shared_ptr<DisposeState> state) { return Disposable(std::move(state)); }
    static const std::shared_ptr<DisposeState>& State(const Disposable& d) { return d.state_; }
};

}  // namespace detail

}  // namespace rx
