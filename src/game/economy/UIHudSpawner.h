#pragma once
// UIHudSpawner: floating screen texts over scene objects. poolAmount hidden texts are
// made on the first frame; a text shows a message in a colour, follows its object while
// it rises RISE_PIXELS over RISE_DURATION, then hides. With every text showing, a request
// shows nothing. Reached through Instance() while its scene is loaded.
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/scene/Ref.h"

namespace engine {
class Camera;
class Transform;
class UiText;
}  // namespace engine

namespace GameAssets::Scripts {

class UIHudSpawner final : public engine::Component {
public:
    // The spawner created last, while it lives; null otherwise.
    static UIHudSpawner* Instance() { return instance_.Get(); }

    const engine::ObjectTemplate* textTemplate = nullptr;  // a screen-space text
    int poolAmount = 100;

    // A text counts as taken once its rise has started (the next tween step), not from
    // the request: two requests before that share one text and the later message wins.
    void SpawnText(engine::Transform& target, engine::Vector3 offset, const std::string& message,
                   engine::Color color);

    const std::vector<engine::Ref<engine::UiText>>& texts() const { return scoreTexts; }

    void Awake() override;
    void Start() override;
    void Fields(engine::FieldVisitor& v) override;

private:
    static inline engine::Ref<UIHudSpawner> instance_;
    engine::Ref<engine::Camera> camera;  // the main camera, from the first frame
    std::vector<engine::Ref<engine::UiText>> scoreTexts;
};

}  // namespace GameAssets::Scripts
