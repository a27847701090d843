#pragma once
// AdminPanel: the hidden debug panel. While it is enabled, its button switches the
// frames-per-second read-out on, now and, through the store, at every later start.
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class Button;
}

class AdminPanel final : public engine::Component {
public:
    engine::Ref<engine::Button> activateFPS;
    std::string fpsKey = "FPSCounter";

    void OnEnable() override;
    void OnDisable() override;
    void Fields(engine::FieldVisitor& v) override;

private:
    void ActivateFPSClicked();

    int listener_ = 0;  // the button's listener id, 0 while not listening
};
