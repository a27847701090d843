#pragma once
// FillStation: what the count and the evolve station share, a shooting station with a
// bar that shots fill and that drains on its own. Subclasses say what a full bar does.
//   - Hit: the button punches, the pending bar tweens of earlier hits complete first (so
//     their full-bar check runs before this hit counts), the damage is added and the bar
//     tweens to it in SLIDER_DURATION; that tween's end checks for a full bar and lets it
//     drain.
//   - Full bar (maximum <= value): one level-up per completed tween, whatever the excess:
//     the bar restarts at a third of the old maximum, the maximum grows by
//     FillObjMaxValueIncreaseAmount x GrowthSteps(), the labels and the model turn.
//   - Drain: every DRAIN_PERIOD while enabled, once a hit has counted, the value drops by
//     clamp(level x DRAIN_PER_LEVEL, DRAIN_MIN, DRAIN_MAX) until it reaches (or just
//     passes) 0.
// Hits allocate nothing: the tweens call back through plain function pointers, each
// holding the station by a Ref, so a station gone before its tween ends is not called.
#include <string_view>

#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "rx/Disposable.h"
#include "tween/Tween.h"

namespace engine {
class Collider;
class MeshRenderer;
class SceneObject;
class Slider;
class Transform;
class UiText;
}  // namespace engine

class FillObject;
enum class Audio : int;

class FillStation : public engine::Component {
public:
    static constexpr float DRAIN_PERIOD = 0.025f;  // seconds

    float startValue = 0;
    float maxValue = 0;
    float currentValue = 0;
    int level = 0;  // the bar's end labels show level + 1 and level + 2
    engine::Ref<FillObject> fillObject;
    engine::Ref<engine::Transform> modelRoot;  // spun at each level-up
    engine::Ref<engine::SceneObject> barObj;  // shown at the first hit
    engine::Ref<engine::Collider> baseCollider;
    engine::Ref<engine::Slider> slider;
    engine::Ref<engine::UiText> firstText;
    engine::Ref<engine::UiText> lastText;
    engine::Ref<engine::MeshRenderer> buttonMesh;  // punched on every hit

    tween::Tween sliderTween, levelUpFillTween, rotateTween, buttonTween;
    rx::Disposable decreaseDispose;
    bool canDecrease = false;  // no drain before the first hit has counted
    engine::Vector3 buttonDefaultScale;

    void OnHit(float damage);
    // Ends the drain for good.
    void KillDecrease();

    void OnTriggerEnter(engine::Collider& other) override;

protected:
    // The collider tag that opens the station's base.
    virtual std::string_view OpeningTag() const = 0;
    virtual Audio FullBarSound() const = 0;
    // How many increase amounts the maximum grows by at a level-up.
    virtual float GrowthSteps() const = 0;
    // After the growth, the labels and the spin of a full bar.
    virtual void LeveledUp() = 0;

    void CaptureButtonScale();
    void SetTexts();
    void StartDrain();
    void ConfigureBar(float maximum);
    // Empties the bar at once (a tween of REFILL_DURATION) for the scene's own level changes.
    void EmptyBar();
    float IncreaseAmount() const;
    // The shared scene fields: the bar's values, then fillObject to lastText.
    void BarFields(engine::FieldVisitor& v);
    void SceneFields(engine::FieldVisitor& v);

private:
    void Drain();
    void SliderTweenDone();
    void CheckFullBar();
};
