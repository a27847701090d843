#pragma once
// PanelBase: one panel of the interface. Its type is fixed by the concrete panel when it
// is made; UIManager shows and hides panels by type.
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/ui/PanelType.h"
#include "tween/TweenAnimation.h"

namespace GameAssets::Scripts::UI {

class PanelBase : public engine::Component {
public:
    PanelType Type() const { return type_; }

protected:
    explicit PanelBase(PanelType type) : type_(type) {}

    // Has the end of `fade` call `onEnd` on `panel` for as long as the panel lives.
    template <class P>
    static void CallAtFadeEnd(tween::TweenAnimation* fade, P& panel, void (P::*onEnd)());

private:
    PanelType type_;
};

template <class P>
void PanelBase::CallAtFadeEnd(tween::TweenAnimation* fade, P& panel, void (P::*onEnd)()) {
    if (!fade) return;
    engine::Ref<P> self(&panel);
    fade->SetOnComplete([self, onEnd] {
        if (P* p = self.Get()) (p->*onEnd)();
    });
}

}  // namespace GameAssets::Scripts::UI
