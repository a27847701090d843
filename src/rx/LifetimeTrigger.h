#pragma once
// LifetimeTrigger: the hidden component that ends streams bound to the lifetime of a
// component on its object (AddTo, TakeUntilDisable, TakeUntilDestroy). One per object,
// added on the first binding.
//
// How the ends are seen:
//  - object deactivated, destroyed, or unloaded with its scene: this component's own
//    OnDisable / OnDestroy, at once (game callbacks may run there);
//  - the bound component alone disabled (or destroyed while enabled): a routine the
//    trigger starts on that component, which the engine ends when the component is
//    disabled. Inside that bookkeeping no game code may run, so the bound streams are
//    only flagged there (they deliver nothing more at once) and complete at the start
//    of the next scheduler pass;
//  - the freed component: every stage checks its handle before delivering, so nothing
//    is ever called on freed memory, and the trigger's destructor disposes what is left.
// A binding made while its component is not enabled (in Awake, on an inactive object)
// waits for the component's next disable after it has been enabled.
#include <cstddef>
#include <memory>
#include <vector>

#include "engine/scene/Component.h"
#include "rx/Disposable.h"

namespace rx {

class FrameScheduler;

enum class LifetimeEvent { Disable, Destroy };

class LifetimeTrigger final : public engine::Component {
public:
    LifetimeTrigger() = default;
    ~LifetimeTrigger() override;

    // `state` gets LifetimeEnded when `target` ends the way `event` says (Disable: the
    // component disabled, its object deactivated, destroyed or unloaded; Destroy: the
    // component destroyed, with its object or scene).
    static void Bind(engine::Component& target, LifetimeEvent event, std::shared_ptr<detail::DisposeState> state);

    void OnDisable() override;
    void OnDestroy() override;

    // Internal: the watch routine on `target` ended.
    void WatchEnded(engine::Handle target);
    // Internal: deferred work, run by the frame scheduler at the start of a pass.
    void Service();

    std::size_t bindingCount() const { return bindings_.size(); }

private:
    struct Binding {
        engine::Handle target;
        LifetimeEvent event = LifetimeEvent::Destroy;
        bool ending = false;  // flagged by a component-level disable, completes in Service
        std::shared_ptr<detail::DisposeState> state;
    };
    struct Watch {
        engine::Handle target;
        bool armed = false;
    };

    void Add(engine::Handle target, LifetimeEvent event, std::shared_ptr<detail::DisposeState> state);
    // Moves the bindings `pick` selects out of the list, then ends them: an ending
    // stream may bind again, to this trigger.
    template <class Pick>
    void End(Pick pick);
    bool ArmWatches();
    void RequestService();
    void Prune();

    std::vector<Binding> bindings_;
    std::vector<Watch> watches_;
    std::size_t pruneAt_ = 16;
    bool serviceRequested_ = false;
};

}  // namespace rx
