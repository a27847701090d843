#pragma once
// SFX: one entry of the audio manager's clip table.
#include "engine/audio/AudioClip.h"
#include "engine/scene/FieldVisitor.h"
#include "game/feedback/Audio.h"

struct SFX {
    ::Audio Audio = ::Audio::Success;
    engine::AudioClip* Clip = nullptr;

    void Fields(engine::FieldVisitor& v) {
        engine::Field(v, "Audio", Audio);
        engine::Field(v, "Clip", Clip);
    }
};
