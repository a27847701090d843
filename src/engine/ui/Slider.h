#pragma once
// Slider: a value between minValue and maxValue shown as a bar. The value is always
// clamped to the range (and rounded with wholeNumbers); the fill rectangle's anchors
// follow the value so the bar draws without further help.
#include <array>
#include <string_view>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/ListenerList.h"

namespace engine {

class RectTransform;

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

template <>
struct EnumNames<SliderDirection> {
    static constexpr std::array<std::string_view, 4> names{"LeftToRight", "RightToLeft", "BottomToTop",
                                                           "TopToBottom"};
};

class Slider final : public Component {
public:
    float minValue() const { return minValue_; }
    float maxValue() const { return maxValue_; }
    bool wholeNumbers() const { return wholeNumbers_; }
    // Changing the range or the rounding re-clamps the value (and notifies if it moved).
    void SetMinValue(float v);
    void SetMaxValue(float v);
    void SetWholeNumbers(bool on);

    float value() const { return value_; }
    // Runs onValueChanged with the new value when the clamped value differs.
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    // Where the value lies in the range, 0..1 (0 for an empty range).
    float normalizedValue() const;
    void SetNormalizedValue(float t);

    SliderDirection direction() const { return direction_; }
    void SetDirection(SliderDirection d);
    bool interactable() const { return interactable_; }
    void SetInteractable(bool on) { interactable_ = on; }

    RectTransform* fillRect() const { return fillRect_.Get(); }
    RectTransform* handleRect() const { return handleRect_.Get(); }
    void SetFillRect(RectTransform* rect);
    void SetHandleRect(RectTransform* rect);

    ListenerList<float> onValueChanged;

    void OnEnable() override;
    void Fields(FieldVisitor& v) override;

private:
    float Clamped(float v) const;
    void Set(float v, bool notify);
    void UpdateVisuals();

    Ref<RectTransform> fillRect_;
    Ref<RectTransform> handleRect_;
    SliderDirection direction_ = SliderDirection::LeftToRight;
    float minValue_ = 0.f;
    float maxValue_ = 1.f;
    bool wholeNumbers_ = false;
    float value_ = 0.f;
    bool interactable_ = true;
};

}  // namespace engine
