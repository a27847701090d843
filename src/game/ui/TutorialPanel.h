#pragma once
// TutorialPanel: shows its hint for a moment at the start of the run, in a level where a
// tutorial fired since the panel was made (one main scene, one level). It hears both
// through event assets; nothing in code calls it.
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "rx/Disposable.h"

namespace engine {
class SceneObject;
}
namespace Signalry {
class GameEventBase;
}

namespace GameAssets::Scripts::UI {

class TutorialPanel final : public engine::Component {
public:
    float skipTutorialDuration = 1.f;  // seconds the hint stays
    engine::Ref<engine::SceneObject> content;
    Signalry::GameEventBase* onGameStart = nullptr;
    Signalry::GameEventBase* onFirstTutorialShowed = nullptr;
    bool thisTutorialLevel = false;

    void Awake() override;
    void OnDestroy() override;
    void Fields(engine::FieldVisitor& v) override;

private:
    void OnFirstTutorialShowed();
    void OnGameStart();
    void HideContent();

    rx::Disposable hideTimer_;
};

}  // namespace GameAssets::Scripts::UI
