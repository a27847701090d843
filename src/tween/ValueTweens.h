#pragma once
// Tweens of plain values, colours and alphas. The target (or `liveness` for the generic
// forms) ends the tween silently when it dies. With SetSpeedBased the duration argument
// is a speed and the tween lasts 1 / speed seconds.
#include <functional>

#include "engine/math/Color.h"
#include "tween/Tween.h"

namespace engine {
class CanvasGroup;
class Graphic;
class Image;
class Material;
class Object;
class Slider;
class TextLabel;
}  // namespace engine

namespace tween {

// onUpdate receives every value from `from` to `to`; relative makes `to` an offset.
Tween DOValue(engine::Object& liveness, float from, float to, float duration, std::function<void(float)> onUpdate);
// The colour is read through `get` when the tween starts.
Tween DOColor(engine::Object& liveness, std::function<engine::Color()> get, std::function<void(engine::Color)> set,
              engine::Color end, float duration);

// Graphic covers Image and UiText. A material is shared by every renderer using it.
Tween DOColor(engine::Graphic& target, engine::Color end, float duration);
Tween DOColor(engine::Material& target, engine::Color end, float duration);
Tween DOColor(engine::TextLabel& target, engine::Color end, float duration);

// Alpha only; the colour channels are read fresh at every write.
Tween DOFade(engine::Graphic& target, float alpha, float duration);
Tween DOFade(engine::Material& target, float alpha, float duration);
Tween DOFade(engine::TextLabel& target, float alpha, float duration);
Tween DOFade(engine::CanvasGroup& target, float alpha, float duration);

Tween DOFillAmount(engine::Image& target, float end, float duration);
// Through Slider::SetValue, so value listeners hear every step.
Tween DOValue(engine::Slider& target, float end, float duration);

}  // namespace tween
