/*
 * Registers itself as an input source for its whole lifetime and turns finished touches into
 * button clicks.
 */
#include "app/window/ButtonTaps.h"

#include "engine/input/Input.h"
#include "engine/loop/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiHitTest.h"

namespace app {

ButtonTaps::ButtonTaps(engine::Engine& engine) : engine_(engine) { engine.Service<engine::Input>().AddSource(*this); }

ButtonTaps::~ButtonTaps() {
    if (auto* input = engine_.FindService<engine::Input>()) input->RemoveSource(*this);
}

void ButtonTaps::Feed(engine::Input& input, int) {
    for (const engine::Finger& f : input.fingers()) {
        if (!f.up || !f.startedOverGui) continue;
        // Both ends are looked up now; sliding off before lifting finds another button or none,
        // and nothing is clicked.
        engine::Button* pressed = engine::UiHitTest::ButtonAt(engine_, f.startScreenPosition);
        if (pressed && pressed == engine::UiHitTest::ButtonAt(engine_, f.screenPosition)) pressed->Click();
    }
}

}  // namespace app
