#pragma once
// ParticleSystem: the timing state of a particle effect; the window draws the particles.
// Playing emits for `duration` seconds (again and again with loop); the system stays
// playing until its last particle dies, startLifetime seconds after emission ends. Then
// the stop action runs: an effect object can deactivate itself (back to its pool) or
// destroy itself. Time is scaled game time unless useUnscaledTime.
#include <array>
#include <string_view>

#include "engine/math/Color.h"
#include "engine/scene/Component.h"

namespace engine {

enum class ParticleSystemStopAction { None, Disable, Destroy };

template <>
struct EnumNames<ParticleSystemStopAction> {
    static constexpr std::array<std::string_view, 3> names{"None", "Disable", "Destroy"};
};

class ParticleSystem final : public Component {
public:
    float duration = 1.f;       // seconds of emission per cycle
    bool loop = false;
    bool playOnAwake = true;    // plays each time the object is enabled
    float startLifetime = 0.f;  // seconds a particle lives
    float startSpeed = 5.f;     // units per second
    float startSize = 1.f;      // units
    Color startColor = Color::white();
    float emissionRate = 10.f;  // particles per second while emitting
    int burstCount = 0;         // particles emitted at once when a cycle starts
    int maxParticles = 100;
    bool useUnscaledTime = false;
    ParticleSystemStopAction stopAction = ParticleSystemStopAction::None;

    // Starts emitting (again, if emission had ended). A system still emitting carries on.
    // withChildren also plays the active particle systems below this object.
    void Play(bool withChildren = true);
    // Ends emission; the particles already out live on.
    void Stop(bool withChildren = true);
    // Removes the particles already out; a stopped system then ends at the next update.
    void Clear(bool withChildren = true);

    bool isPlaying() const { return playing_; }
    bool isEmitting() const { return emitting_; }
    // Seconds since the current cycle began.
    float time() const { return elapsed_; }
    // Play calls so far (tests and effects read it).
    int playCount() const { return playCount_; }

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void Fields(FieldVisitor& v) override;

private:
    template <class F>
    void ForEach(bool withChildren, F f);
    void PlaySelf();
    void StopSelf();
    void ClearSelf();
    void Finish();

    bool playing_ = false;
    bool emitting_ = false;
    float elapsed_ = 0.f;
    float aliveUntil_ = 0.f;  // cycle time at which the last particle dies, once emission ended
    int playCount_ = 0;
};

}  // namespace engine
