#pragma once
// CameraBrain: sits on the real Camera and moves it to the live virtual camera every
// LateUpdate (after the game has moved what the cameras follow). When the live camera
// changes it blends from where the view was to the new shot over blendTime seconds;
// the outgoing shot keeps moving during the blend if it still exists. A switch during a
// blend starts a new blend from the current view. The first shot cuts in.
#include <array>
#include <string_view>

#include "engine/render/VirtualCamera.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {

enum class CameraBlendStyle { Cut, EaseInOut, Linear };

template <>
struct EnumNames<CameraBlendStyle> {
    static constexpr std::array<std::string_view, 3> names{"Cut", "EaseInOut", "Linear"};
};

class CameraBrain final : public Component {
public:
    CameraBlendStyle blendStyle = CameraBlendStyle::EaseInOut;
    float blendTime = 2.f;  // seconds
    bool ignoreTimeScale = false;

    VirtualCamera* activeVirtualCamera() const { return active_.Get(); }
    bool isBlending() const { return blending_; }
    // Share of the current blend done, 0..1 before easing; 1 when not blending.
    float blendProgress() const;

    // One evaluation step of dt seconds; LateUpdate runs it with the frame time.
    void Evaluate(float dt);

    void LateUpdate() override;
    void Fields(FieldVisitor& v) override;

private:
    CameraPose CurrentView() const;
    void Apply(const CameraPose& pose);

    Ref<VirtualCamera> active_;
    Ref<VirtualCamera> from_;  // the outgoing shot, while it exists
    CameraPose fromPose_;      // the view when the blend began, if not from_
    bool blending_ = false;
    float blendElapsed_ = 0.f;
};

}  // namespace engine
