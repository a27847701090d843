#pragma once
// Disposable: the handle of a subscription, or of an action to run once when something
// ends. Move-only. Destroying a handle does NOT end what it names: a subscription runs
// until it completes, is disposed, or the lifetime it was bound to (AddTo) ends. Keep
// the handle, add it to a CompositeDisposable, or AddTo a component. Disposing twice, or
// disposing an empty handle, does nothing. Main thread only.
#include <memory>

#include "engine/scene/Object.h"
#include "rx/Callback.h"

namespace engine {
class Component;
}

namespace rx {

class CompositeDisposable;

namespace detail {

class LifetimeLink;

// What ends a lifetime binding. Disable: the component is disabled, its object
// deactivated, or it is destroyed (with its object or scene). Destroy: only the last.
enum class LifetimeEvent { Disable, Destroy };

// What a handle ends: one stage of a subscription, or an action. The source of a
// subscription owns its stages (through the callbacks it holds); handles and composites
// share them; a downstream stage points at its upstream weakly, so a finished pipeline
// frees itself. A state bound to a component's lifetime is also held by that binding
// until it ends.
class DisposeState {
public:
    DisposeState();
    DisposeState(const DisposeState&) = delete;
    DisposeState& operator=(const DisposeState&) = delete;
    virtual ~DisposeState();

    bool disposed() const { return disposed_; }
    void Dispose();

    // Ends `state` when `component` ends as `event` says, in the engine callback that
    // ends it. False, and nothing bound, when the engine destroyed the component already.
    static bool Bind(const std::shared_ptr<DisposeState>& state, engine::Component& component, LifetimeEvent event);
    // The bound lifetime is over; a TakeUntil... gate completes, the rest dispose.
    // `whole`: the component is still intact (a disable, or the engine destroying it);
    // false when it is being freed some other way and callbacks could reach freed things.
    virtual void LifetimeEnded(bool /*whole*/) { Dispose(); }

protected:
    virtual void OnDispose() {}

private:
    bool disposed_ = false;
    std::unique_ptr<LifetimeLink> links_;  // a chain: one per Bind
};

struct DisposableAccess;

}  // namespace detail

class Disposable {
public:
    Disposable() = default;
    // A handle that runs `action` once, when disposed.
    static Disposable Create(Callback<void()> action);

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
    // scene), right after its OnDestroy; at once when it was destroyed already. The
    // binding keeps what it names running until then, so a subscription bound this way
    // never calls its callbacks after the component was freed.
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
