/*
 * Holds the single settings record, built with its defaults when State() is first called.
 */
#include "engine/render/RenderSettings.h"

namespace engine {

RenderSettings::Data& RenderSettings::State() {
    static Data data;
    return data;
}

void RenderSettings::SetFogDistances(float start, float end) {
    State().fogStart = start;
    State().fogEnd = end;
}

}  // namespace engine
