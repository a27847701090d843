#pragma once
// AudioClip: a sound asset: a name, its length, and the sound file the window plays.
// Loaded once for the whole run, like every data asset.
#include <string>
#include <string_view>

#include "engine/scene/FieldVisitor.h"
#include "engine/scene/Object.h"

namespace engine {

class AudioClip final : public Object {
public:
    AudioClip() = default;
    AudioClip(std::string_view name, float lengthSeconds);

    float length = 0.f;  // seconds at pitch 1
    std::string file;    // sound file in the content; empty: silent

    void Fields(FieldVisitor& v);
};

}  // namespace engine
