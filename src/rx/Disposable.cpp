#include "rx/Disposable.h"

#include <utility>

#include "rx/CompositeDisposable.h"
#include "rx/LifetimeTrigger.h"

namespace rx {
namespace {

class ActionState final : public detail::DisposeState {
public:
    explicit ActionState(std::function<void()> action) : action_(std::move(action)) {}

protected:
    void OnDispose() override {
        std::function<void()> action = std::move(action_);
        action_ = nullptr;
        if (action) action();
    }

private:
    std::function<void()> action_;
};

void BindToComponent(const std::shared_ptr<detail::DisposeState>& state, engine::Component& component) {
    if (!state || state->disposed()) return;
    state->GuardWith(component.handle());
    LifetimeTrigger::Bind(component, LifetimeEvent::Destroy, state);
}

}  // namespace

Disposable Disposable::Create(std::function<void()> action) {
    return Disposable(std::make_shared<ActionState>(std::move(action)));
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
