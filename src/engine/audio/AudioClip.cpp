/*
 * Names a clip through its Object base and lists its data fields by key for a FieldVisitor.
 */
#include "engine/audio/AudioClip.h"

namespace engine {

AudioClip::AudioClip(std::string_view name, float lengthSeconds) : length(lengthSeconds) {
    SetName(std::string(name));
}

void AudioClip::Fields(FieldVisitor& v) {
    Field(v, "length", length);
    Field(v, "file", file);
    Field(v, "musicSeed", musicSeed);
}

}  // namespace engine
