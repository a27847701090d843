#pragma once
// Image: a sprite (named picture from the content) drawn in the element's rectangle,
// whole or partly filled (bars, radial timers).
#include <array>
#include <string>
#include <string_view>

#include "engine/ui/Graphic.h"

namespace engine {

enum class ImageType { Simple, Sliced, Filled };
enum class ImageFillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

template <>
struct EnumNames<ImageType> {
    static constexpr std::array<std::string_view, 3> names{"Simple", "Sliced", "Filled"};
};
template <>
struct EnumNames<ImageFillMethod> {
    static constexpr std::array<std::string_view, 5> names{"Horizontal", "Vertical", "Radial90", "Radial180",
                                                           "Radial360"};
};

class Image final : public Graphic {
public:
    // Empty: a plain rectangle in the image's colour.
    const std::string& sprite() const { return sprite_; }
    void SetSprite(std::string_view name) { sprite_.assign(name); }
    ImageType type() const { return type_; }
    void SetType(ImageType t) { type_ = t; }
    ImageFillMethod fillMethod() const { return fillMethod_; }
    void SetFillMethod(ImageFillMethod m) { fillMethod_ = m; }
    // Which edge or corner the fill starts from (0 = left / bottom, per method).
    int fillOrigin() const { return fillOrigin_; }
    void SetFillOrigin(int origin) { fillOrigin_ = origin; }
    bool fillClockwise() const { return fillClockwise_; }
    void SetFillClockwise(bool on) { fillClockwise_ = on; }
    // Drawn share for a Filled image, clamped to [0, 1].
    float fillAmount() const { return fillAmount_; }
    void SetFillAmount(float amount);
    bool preserveAspect() const { return preserveAspect_; }
    void SetPreserveAspect(bool on) { preserveAspect_ = on; }

    void Fields(FieldVisitor& v) override;

private:
    std::string sprite_;
    ImageType type_ = ImageType::Simple;
    ImageFillMethod fillMethod_ = ImageFillMethod::Horizontal;
    int fillOrigin_ = 0;
    bool fillClockwise_ = true;
    float fillAmount_ = 1.f;
    bool preserveAspect_ = false;
};

}  // namespace engine
