#pragma once
// Ease: the shape of a tween's progress over its normalised time. The curves are the
// standard Penner ones; every curve maps 0 to exactly 0 and 1 to exactly 1, so a tween
// that reaches its end lands bitwise on its end value. Unset means "the default ease"
// (out-quad) and is value 0 so a zeroed data field picks the default.
#include <array>
#include <string_view>

#include "engine/scene/FieldVisitor.h"

namespace tween {

enum class Ease : int {
    Unset,
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InElastic, OutElastic, InOutElastic,
    InBack, OutBack, InOutBack,
    InBounce, OutBounce, InOutBounce,
};

inline constexpr Ease kDefaultEase = Ease::OutQuad;
inline constexpr float kDefaultOvershoot = 1.70158f;

// Eased progress for t in [0, 1] (t outside is clamped). overshoot only shapes the
// Back curves. Unset evaluates as the default ease.
float Evaluate(Ease ease, float t, float overshoot = kDefaultOvershoot);

}  // namespace tween

template <>
struct engine::EnumNames<tween::Ease> {
    static constexpr std::array<std::string_view, 32> names{
        "Unset",
        "Linear",
        "InSine", "OutSine", "InOutSine",
        "InQuad", "OutQuad", "InOutQuad",
        "InCubic", "OutCubic", "InOutCubic",
        "InQuart", "OutQuart", "InOutQuart",
        "InQuint", "OutQuint", "InOutQuint",
        "InExpo", "OutExpo", "InOutExpo",
        "InCirc", "OutCirc", "InOutCirc",
        "InElastic", "OutElastic", "InOutElastic",
        "InBack", "OutBack", "InOutBack",
        "InBounce", "OutBounce", "InOutBounce",
    };
};
