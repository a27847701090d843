#pragma once
// Animator: the parameters and current state of an animation controller. Clips are not
// played here; the window may pose models from the state. Parameters come into being
// when first set (there is no controller asset to declare them). Every request is
// written to a short log of the most recent calls, which tests read; parameter and state
// names are kept once, so repeated calls with known names do not allocate.
#include <array>
#include <deque>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Component.h"

namespace engine {

enum class AnimatorCallKind { SetTrigger, ResetTrigger, SetBool, SetFloat, SetInteger, Play };

struct AnimatorCall {
    AnimatorCallKind kind;
    std::string_view name;  // parameter or state; stays valid as long as the animator
    float value;            // the bool (0 or 1), float or integer set; 0 otherwise
};

class Animator final : public Component {
public:
    static constexpr std::size_t kCallLogCapacity = 64;

    Animator();

    float speed = 1.f;         // playback speed multiplier
    std::string controller;    // name of the animation set the window uses

    // A trigger stays set until ResetTrigger (nothing here consumes it).
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    bool GetTrigger(std::string_view name) const;
    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;
    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;
    void SetInteger(std::string_view name, int value);
    int GetInteger(std::string_view name) const;
    bool HasParameter(std::string_view name) const;

    // Jumps to a state, restarting it.
    void Play(std::string_view stateName);
    // Empty before the first Play.
    std::string_view currentState() const { return currentState_; }
    int playCount() const { return playCount_; }

    // Most recent calls, oldest first; at most kCallLogCapacity.
    std::span<const AnimatorCall> calls() const { return calls_; }
    void ClearCalls() { calls_.clear(); }
    // How many calls of a kind with a name are in the log.
    int CountCalls(AnimatorCallKind kind, std::string_view name) const;

    void Fields(FieldVisitor& v) override;

private:
    enum class ParamType { Trigger, Bool, Float, Int };
    struct Param {
        std::string_view name;
        ParamType type;
        float value;
    };

    std::string_view Intern(std::string_view name);
    Param& Set(std::string_view name, ParamType type, float value);
    const Param* Find(std::string_view name) const;
    void Record(AnimatorCallKind kind, std::string_view name, float value);

    std::deque<std::string> names_;  // stable storage for the views below
    std::vector<Param> params_;
    std::vector<AnimatorCall> calls_;
    std::string_view currentState_;
    int playCount_ = 0;
};

}  // namespace engine
