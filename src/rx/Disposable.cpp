#include "rx/Disposable.h"

#include <utility>

#include "engine/scene/Component.h"
#include "rx/CompositeDisposable.h"
#include "rx/Storage.h"

namespace rx {
namespace detail {

// One lifetime binding: watches the component and holds its state alive until one of
// them ends. The state owns the link and the link holds the state; Dispose breaks the
// cycle.
class LifetimeLink final : public engine::ComponentWatcher, public InBlocks {
public:
    LifetimeLink(std::shared_ptr<DisposeState> state, LifetimeEvent event) : state_(std::move(state)), event_(event) {}

    void OnWatchedDisable(engine::Component&) override {
        if (event_ == LifetimeEvent::Disable) End(true);
    }
    void OnWatchedDestroy(engine::Component& component) override { End(component.lifecycle().destroyed); }

    void Unwatch() {
        if (engine::Component* c = watched()) c->RemoveWatcher(*this);
    }

    std::unique_ptr<LifetimeLink> next;

private:
    void End(bool whole) {
        // Ending the state frees this link: only the local copy is used after the call.
        std::shared_ptr<DisposeState> state = state_;
        state->LifetimeEnded(whole);
        if (!state->disposed()) state->Dispose();
    }

    std::shared_ptr<DisposeState> state_;
    LifetimeEvent event_;
};

// Out of line: the link chain is a complete type only here.
DisposeState::DisposeState() = default;
DisposeState::~DisposeState() = default;

void DisposeState::Dispose() {
    if (disposed_) return;
    disposed_ = true;
    if (!links_) {
        OnDispose();
        return;
    }
    // The links hold this state: they are freed at the end, after OnDispose.
    std::unique_ptr<LifetimeLink> links = std::move(links_);
    for (LifetimeLink* l = links.get(); l; l = l->next.get()) l->Unwatch();
    OnDispose();
}

bool DisposeState::Bind(const std::shared_ptr<DisposeState>& state, engine::Component& component,
                        LifetimeEvent event) {
    auto link = std::make_unique<LifetimeLink>(state, event);
    if (!component.AddWatcher(*link)) return false;
    link->next = std::move(state->links_);
    state->links_ = std::move(link);
    return true;
}

}  // namespace detail

namespace {

class ActionState final : public detail::DisposeState {
public:
    explicit ActionState(Callback<void()> action) : action_(std::move(action)) {}

protected:
    void OnDispose() override {
        Callback<void()> action = std::move(action_);
        action_ = nullptr;
        if (action) action();
    }

private:
    Callback<void()> action_;
};

void BindToComponent(const std::shared_ptr<detail::DisposeState>& state, engine::Component& component) {
    if (!state || state->disposed()) return;
    if (!detail::DisposeState::Bind(state, component, detail::LifetimeEvent::Destroy)) state->Dispose();  // gone already
}

}  // namespace

Disposable Disposable::Create(Callback<void()> action) {
    return Disposable(detail::MakeShared<ActionState>(std::move(action)));
}

void Disposable::Dispose() {
    if (!state_) return;
    std::shared_ptr<detail::DisposeState> keep = state_;  // disposing may drop other holders
    keep->Dispose();
}

Disposable& Disposable::AddTo(CompositeDisposable& composite) & {
    composite.AddShared(state_);
    return *this;
}

Disposable Disposable::AddTo(CompositeDisposable& composite) && {
    composite.AddShared(state_);
    return std::move(*this);
}

Disposable& Disposable::AddTo(engine::Component& component) & {
    BindToComponent(state_, component);
    return *this;
}

Disposable Disposable::AddTo(engine::Component& component) && {
    BindToComponent(state_, component);
    return std::move(*this);
}

}  // namespace rx
