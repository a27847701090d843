#pragma once
// TweenAnimation: one tween set up in data on a scene object and played on demand (or on
// Start when autoPlay). It animates its own object: the transform for moves, rotations,
// scales and punches; for Color and Fade the first of a CanvasGroup (Fade only), an
// Image or UiText, a TextLabel, or a renderer's own material found on the object.
#include <array>
#include <string>
#include <string_view>

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "tween/Ease.h"
#include "tween/Tween.h"

namespace tween {

enum class TweenAnimationType : int { Move, LocalMove, Rotate, LocalRotate, Scale, PunchScale, PunchPosition, Color, Fade };

class TweenAnimation : public engine::Component {
public:
    // Which end value a type uses: Vector3 for the transform kinds (Euler degrees for
    // rotations, the punch strength for punches), Color for Color, float (alpha) for Fade.
    TweenAnimationType animationType = TweenAnimationType::Move;
    engine::Vector3 endValueV3;
    float endValueFloat = 0.f;
    engine::Color endValueColor = engine::Color::white();
    float duration = 1.f;  // seconds
    float delay = 0.f;     // seconds
    Ease easeType = kDefaultEase;
    int loops = 1;  // -1: forever
    LoopType loopType = LoopType::Restart;
    bool isRelative = false;
    bool autoPlay = true;
    bool autoKill = true;
    std::string id;

    void Fields(engine::FieldVisitor& v) override;
    void Start() override;
    void OnDestroy() override;

    // Creates the tween if there is none (start values are read when it starts), else
    // resumes a paused one. A finished one kept by autoKill = false stays finished.
    void DOPlay();
    // From the start values again, delay included; creates the tween if there is none.
    void DORestart();
    void DOPause();
    void DOComplete();
    void DOKill();

    // Runs each time the animation completes (wired by code, e.g. a panel's fade end).
    void SetOnComplete(Callback callback) { onComplete_ = std::move(callback); }
    Tween tween() const { return tween_; }

private:
    Tween CreateTween();
    Tween CreateColorTween();
    Tween CreateFadeTween();

    Tween tween_;
    Callback onComplete_;
};

}  // namespace tween

template <>
struct engine::EnumNames<tween::TweenAnimationType> {
    static constexpr std::array<std::string_view, 9> names{
        "Move", "LocalMove", "Rotate", "LocalRotate", "Scale", "PunchScale", "PunchPosition", "Color", "Fade"};
};
