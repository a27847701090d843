#include "engine/render/Light.h"

namespace engine {

void Light::Fields(FieldVisitor& v) {
    Field(v, "lightType", type);  // "type" names the component in data
    Field(v, "color", color);
    Field(v, "intensity", intensity);
    Field(v, "range", range);
    Field(v, "spotAngle", spotAngle);
    Field(v, "shadows", shadows);
}

}  // namespace engine
