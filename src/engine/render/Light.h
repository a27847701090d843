#pragma once
// Light: a light source at the object's Transform; directional lights shine along its
// forward. Range and spot angle apply to point and spot lights.
#include <array>
#include <string_view>

#include "engine/math/Color.h"
#include "engine/scene/Component.h"

namespace engine {

enum class LightType { Directional, Point, Spot };

template <>
struct EnumNames<LightType> {
    static constexpr std::array<std::string_view, 3> names{"Directional", "Point", "Spot"};
};

class Light final : public Component {
public:
    LightType type = LightType::Directional;
    Color color = Color::white();
    float intensity = 1.f;
    float range = 10.f;      // world units
    float spotAngle = 30.f;  // degrees, full cone
    bool shadows = false;

    void Fields(FieldVisitor& v) override;
};

}  // namespace engine
