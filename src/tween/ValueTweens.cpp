/*
 * Turns colours, alphas, fill amounts, slider values and caller-supplied functions into tweens by
 * pairing a target with an accessor that reads and writes it as one or four floats. Each public
 * function passes its end value through Make, which fills a Setup and hands it to the manager of
 * the target's engine. The two callback forms then store their functions in the new record, which
 * must happen before the tween starts. The accessors are namespace-scope constants because records
 * keep a plain pointer to them.
 */
#include "tween/ValueTweens.h"

#include "engine/render/Material.h"
#include "engine/render/TextLabel.h"
#include "engine/scene/Object.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"  // Slider.h uses it inline without including it
#include "engine/ui/Slider.h"
#include "tween/TweenManager.h"

namespace tween {

using detail::Accessor;
using detail::SpeedMetric;
using detail::TweenRecord;

namespace {

// The order r, g, b, a must match the colour setters below, which rebuild a Color from in[0] to
// in[3]; changing one side alone would swap channels.
void Put(engine::Color c, float* out) {
    out[0] = c.r;
    out[1] = c.g;
    out[2] = c.b;
    out[3] = c.a;
}

// There is no property to read here, so the start value comes from the record's from[0]. Under the
// Unit metric a speed of 4 lasts 1 / 4 = 0.25 s, however far apart the two ends are.
const Accessor kFloatCallback{1, SpeedMetric::Unit, [](TweenRecord& r, engine::Object*, float* out) { out[0] = r.from[0]; },
                              [](TweenRecord& r, engine::Object*, const float* in) {
                                  // Calling an empty std::function throws, so a tween made without
                                  // a callback just writes nowhere.
                                  if (r.floatSetter) r.floatSetter(in[0]);
                              }};

const Accessor kColorCallback{4, SpeedMetric::Unit,
                              [](TweenRecord& r, engine::Object*, float* out) {
                                  // Without a getter the tween starts from a default-constructed
                                  // Color.
                                  Put(r.colorGetter ? r.colorGetter() : engine::Color(), out);
                              },
                              [](TweenRecord& r, engine::Object*, const float* in) {
                                  if (r.colorSetter) r.colorSetter(engine::Color(in[0], in[1], in[2], in[3]));
                              }};

// Anything with color() / SetColor(Color).
template <class T>
const Accessor kColorOf{4, SpeedMetric::Unit,
                        [](TweenRecord&, engine::Object* o, float* out) { Put(static_cast<T*>(o)->color(), out); },
                        [](TweenRecord&, engine::Object* o, const float* in) {
                            // The cast is unchecked: T must be the type the tween was made for,
                            // which holds because the overloads below name their own parameter
                            // type as T.
                            static_cast<T*>(o)->SetColor(engine::Color(in[0], in[1], in[2], in[3]));
                        }};

// For types whose alpha lives inside their colour, so a fade has to write the whole colour back.
template <class T>
const Accessor kAlphaOf{1, SpeedMetric::Unit,
                        [](TweenRecord&, engine::Object* o, float* out) { out[0] = static_cast<T*>(o)->color().a; },
                        [](TweenRecord&, engine::Object* o, const float* in) {
                            T* t = static_cast<T*>(o);
                            // Reading the colour at each write keeps what other code did to r, g
                            // and b in between: if it turned red meanwhile, writing 0.5 gives (1,
                            // 0, 0, 0.5).
                            engine::Color c = t->color();
                            c.a = in[0];
                            t->SetColor(c);
                        }};

// A CanvasGroup is faded through its own alpha() and SetAlpha, so kAlphaOf, which needs color(),
// does not fit it.
const Accessor kGroupAlpha{
    1, SpeedMetric::Unit,
    [](TweenRecord&, engine::Object* o, float* out) { out[0] = static_cast<engine::CanvasGroup*>(o)->alpha(); },
    [](TweenRecord&, engine::Object* o, const float* in) { static_cast<engine::CanvasGroup*>(o)->SetAlpha(in[0]); }};

const Accessor kFillAmount{
    1, SpeedMetric::Unit,
    [](TweenRecord&, engine::Object* o, float* out) { out[0] = static_cast<engine::Image*>(o)->fillAmount(); },
    [](TweenRecord&, engine::Object* o, const float* in) { static_cast<engine::Image*>(o)->SetFillAmount(in[0]); }};

const Accessor kSliderValue{
    1, SpeedMetric::Unit,
    [](TweenRecord&, engine::Object* o, float* out) { out[0] = static_cast<engine::Slider*>(o)->value(); },
    [](TweenRecord&, engine::Object* o, const float* in) { static_cast<engine::Slider*>(o)->SetValue(in[0]); }};

// `end` must point at accessor.dims floats or more. They are copied before the return, so callers
// may pass the address of a local or a by-value parameter.
Tween Make(engine::Object& target, const Accessor& accessor, const float* end, float duration) {
    TweenManager::Setup s;
    s.target = &target;
    s.accessor = &accessor;
    // With dims 1 only given[0] is written, and the other three stay 0.
    for (int i = 0; i < accessor.dims; ++i) s.given[i] = end[i];
    s.duration = duration;
    return TweenManager::For(target).Create(s);
}

Tween MakeColor(engine::Object& target, const Accessor& accessor, engine::Color end, float duration) {
    float v[4];
    Put(end, v);
    return Make(target, accessor, v, duration);
}

}  // namespace

Tween DOValue(engine::Object& liveness, float from, float to, float duration, std::function<void(float)> onUpdate) {
    TweenManager& manager = TweenManager::For(liveness);
    // `to` travels as the end value; `from` has no place in Setup and goes into the record
    // afterwards.
    Tween t = Make(liveness, kFloatCallback, &to, duration);
    TweenRecord* r = manager.Find(t);
    // Has to be set before the tween starts, since kFloatCallback reads from[0] as the start
    // value.
    r->from[0] = from;
    r->floatSetter = std::move(onUpdate);
    return t;
}

Tween DOColor(engine::Object& liveness, std::function<engine::Color()> get, std::function<void(engine::Color)> set,
              engine::Color end, float duration) {
    TweenManager& manager = TweenManager::For(liveness);
    Tween t = MakeColor(liveness, kColorCallback, end, duration);
    TweenRecord* r = manager.Find(t);
    // Both functions move into the record, so whatever they capture must stay valid as long as the
    // tween can call them.
    r->colorGetter = std::move(get);
    r->colorSetter = std::move(set);
    return t;
}

Tween DOColor(engine::Graphic& target, engine::Color end, float duration) {
    // The template argument repeats the parameter's type to match the accessor's cast; an Image
    // passed here is handled as a Graphic.
    return MakeColor(target, kColorOf<engine::Graphic>, end, duration);
}
Tween DOColor(engine::Material& target, engine::Color end, float duration) {
    return MakeColor(target, kColorOf<engine::Material>, end, duration);
}
Tween DOColor(engine::TextLabel& target, engine::Color end, float duration) {
    return MakeColor(target, kColorOf<engine::TextLabel>, end, duration);
}

Tween DOFade(engine::Graphic& target, float alpha, float duration) {
    return Make(target, kAlphaOf<engine::Graphic>, &alpha, duration);
}
Tween DOFade(engine::Material& target, float alpha, float duration) {
    return Make(target, kAlphaOf<engine::Material>, &alpha, duration);
}
Tween DOFade(engine::TextLabel& target, float alpha, float duration) {
    return Make(target, kAlphaOf<engine::TextLabel>, &alpha, duration);
}
Tween DOFade(engine::CanvasGroup& target, float alpha, float duration) {
    return Make(target, kGroupAlpha, &alpha, duration);
}

Tween DOFillAmount(engine::Image& target, float end, float duration) { return Make(target, kFillAmount, &end, duration); }

// Told apart from the generic DOValue by its argument count; it starts from the slider's current
// value, so `end` is in the slider's own units.
Tween DOValue(engine::Slider& target, float end, float duration) { return Make(target, kSliderValue, &end, duration); }

}  // namespace tween
