/*
 * A fixed pool of texts is built once in Start and lent out by SpawnText without a separate free
 * list. The active flag of a text's own object is the whole bookkeeping: the tween's start
 * callback raises it and the completion callback lowers it, so a text returns to the pool without
 * any call from the requester. Until Start has filled the pool, SpawnText finds no text and
 * returns.
 */
#include "game/economy/UIHudSpawner.h"

#include "engine/loop/Engine.h"
#include "engine/render/Camera.h"
#include "engine/ui/UiText.h"
#include "tween/ValueTweens.h"

namespace GameAssets::Scripts {

namespace {
constexpr float RISE_PIXELS = 200.f;
constexpr float RISE_DURATION = 0.75f;  // seconds
}  // namespace

void UIHudSpawner::Awake() { instance_ = engine::Ref<UIHudSpawner>(this); }

void UIHudSpawner::Start() {
    camera = engine::Ref<engine::Camera>(engine::Camera::main());
    if (!textTemplate) return;
    // A negative poolAmount cast straight to size_t would ask for an enormous reserve. As zero it
    // leaves the pool empty, and the loop does not run either.
    scoreTexts.reserve(static_cast<std::size_t>(poolAmount > 0 ? poolAmount : 0));
    for (int i = 0; i < poolAmount; ++i) {
        engine::SceneObject* made = engine::Instantiate(*textTemplate, &transform());
        engine::UiText* text = made ? made->GetComponentInChildren<engine::UiText>(true) : nullptr;
        if (!text) return;
        // Hidden and shown is the text's own object: that is what marks it free.
        text->gameObject().SetActive(false);
        scoreTexts.emplace_back(text);
    }
}

void UIHudSpawner::SpawnText(engine::Transform& target, engine::Vector3 offset, const std::string& message,
                             engine::Color color) {
    engine::UiText* text = nullptr;
    for (const auto& candidate : scoreTexts)
        if (engine::UiText* t = candidate.Get(); t && !t->gameObject().activeSelf()) {
            text = t;
            break;
        }
    if (!text) return;

    // The target may be destroyed during the rise, so the callbacks hold references and resolve
    // them again at each step instead of keeping pointers.
    engine::Ref<engine::UiText> shown(text);
    engine::Ref<engine::Transform> followed(&target);
    engine::Ref<engine::Camera> view = camera;
    tween::DOValue(*text, 0.f, RISE_PIXELS, RISE_DURATION,
                   [shown, followed, view, offset](float v) {
                       engine::UiText* t = shown.Get();
                       engine::Transform* f = followed.Get();
                       engine::Camera* c = view.Get();
                       if (!t || !f || !c) return;
                       engine::Vector3 screen = c->WorldToScreenPoint(f->position() + offset);
                       // The offset is added in world units before the projection, the rise in
                       // pixels after it, so the rise is equally long at any distance from the
                       // camera. The linear ease gives v = 100 at 0.375 s.
                       screen.y += v;
                       t->transform().SetPosition(screen);
                   })
        .SetEase(tween::Ease::Linear)
        .OnStart([shown, message, color] {
            if (engine::UiText* t = shown.Get()) {
                t->SetColor(color);
                t->SetText(message);
                t->gameObject().SetActive(true);
            }
        })
        .OnComplete([shown] {
            if (engine::UiText* t = shown.Get()) t->gameObject().SetActive(false);
        });
}

void UIHudSpawner::Fields(engine::FieldVisitor& v) {
    engine::Field(v, "textTemplate", textTemplate);
    engine::Field(v, "poolAmount", poolAmount);
}

}  // namespace GameAssets::Scripts
