/*
 * Keeps a value inside its range and mirrors it in the anchors of the fill and handle rectangles.
 * The value setters go through Set, which clamps, stores, redraws and then notifies, while Fields
 * assigns the value directly and only clamps and redraws. The range, direction and rectangle
 * setters refresh the anchors themselves.
 */
#include "engine/ui/Slider.h"

#include "engine/math/Mathf.h"
#include "engine/ui/RectTransform.h"

namespace engine {

float Slider::Clamped(float v) const {
    v = Mathf::Clamp(v, minValue_, maxValue_);
    return wholeNumbers_ ? Mathf::Round(v) : v;
}

void Slider::Set(float v, bool notify) {
    const float clamped = Clamped(v);
    // Compares after clamping: in a 0..1 range with the value at 1, setting 5 clamps to 1 and ends
    // here, with no redraw or notification.
    if (clamped == value_) return;
    value_ = clamped;
    UpdateVisuals();
    // Comes last, so listeners already read the new value.
    if (notify) onValueChanged.Invoke(value_);
}

void Slider::SetValue(float v) { Set(v, true); }
void Slider::SetValueWithoutNotify(float v) { Set(v, false); }

void Slider::SetMinValue(float v) {
    minValue_ = v;
    Set(value_, true);
    UpdateVisuals();  // the share of the range changed even when the value did not
}

void Slider::SetMaxValue(float v) {
    maxValue_ = v;
    Set(value_, true);
    UpdateVisuals();
}

void Slider::SetWholeNumbers(bool on) {
    wholeNumbers_ = on;
    Set(value_, true);
}

float Slider::normalizedValue() const {
    if (Mathf::Approximately(minValue_, maxValue_)) return 0.f;
    return Mathf::InverseLerp(minValue_, maxValue_, value_);
}

void Slider::SetNormalizedValue(float t) { SetValue(Mathf::Lerp(minValue_, maxValue_, t)); }

void Slider::SetDirection(SliderDirection d) {
    direction_ = d;
    UpdateVisuals();
}

void Slider::SetFillRect(RectTransform* rect) {
    fillRect_ = rect;
    UpdateVisuals();
}

void Slider::SetHandleRect(RectTransform* rect) {
    handleRect_ = rect;
    UpdateVisuals();
}

void Slider::UpdateVisuals() {
    const float t = normalizedValue();
    const bool reversed = direction_ == SliderDirection::RightToLeft || direction_ == SliderDirection::TopToBottom;
    const int axis = direction_ == SliderDirection::LeftToRight || direction_ == SliderDirection::RightToLeft ? 0 : 1;
    if (RectTransform* fill = fillRect_.Get()) {
        Vector2 min = Vector2::zero(), max = Vector2::one();
        // With range 0..4 and value 3, t is 0.75: left to right the fill spans 0 to 0.75 on x,
        // right to left 0.25 to 1.
        if (reversed) min[axis] = 1.f - t;
        else max[axis] = t;
        if (fill->anchorMin() != min || fill->anchorMax() != max) fill->SetAnchors(min, max);
    }
    if (RectTransform* handle = handleRect_.Get()) {
        Vector2 min = Vector2::zero(), max = Vector2::one();
        min[axis] = max[axis] = reversed ? 1.f - t : t;
        if (handle->anchorMin() != min || handle->anchorMax() != max) handle->SetAnchors(min, max);
    }
}

void Slider::OnEnable() { UpdateVisuals(); }

void Slider::Fields(FieldVisitor& v) {
    Field(v, "fillRect", fillRect_);
    Field(v, "handleRect", handleRect_);
    Field(v, "direction", direction_);
    Field(v, "minValue", minValue_);
    Field(v, "maxValue", maxValue_);
    Field(v, "wholeNumbers", wholeNumbers_);
    Field(v, "value", value_);
    Field(v, "interactable", interactable_);
    // Runs after the visits because clamping needs the final limits and rounding flag; the direct
    // assignment leaves listeners uncalled.
    value_ = Clamped(value_);
    UpdateVisuals();
}

}  // namespace engine
