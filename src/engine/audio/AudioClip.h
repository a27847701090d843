#pragma once
// AudioClip: a sound asset: a name, its length, and the sound file the window plays
// (or the seed its music is composed from).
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
    int musicSeed = 0;   // not 0: a music loop composed from this seed (MusicSynth)

    void Fields(FieldVisitor& v);
};

}  // namespace engine
