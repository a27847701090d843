#pragma once
// AudioListener: the ears of the scene, usually on the camera. Its master volume and
// pause are global and apply to every source.
#include "engine/scene/Component.h"

namespace engine {

class AudioListener final : public Component {
public:
    static float volume();
    static void SetVolume(float v);  // clamped to 0..1
    static bool pause();
    static void SetPause(bool paused);
    // Volume 1, not paused (tests start from here).
    static void Reset();
};

}  // namespace engine
