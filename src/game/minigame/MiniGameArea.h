#pragma once
// MiniGameArea: one minigame stand, with a row of spots that gathered bullets fill in
// array order and a banner that drops away when the character arrives. Shot bullets that
// reach the stand's trigger volume simply go back to their pool.
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class Transform;
}

class MiniGameArea final : public engine::Component {
public:
    static constexpr float BANNER_DROP = 7;               // world units down
    static constexpr float BANNER_DROP_DURATION = 0.3f;  // seconds

    std::vector<engine::Ref<engine::Transform>> bulletSpots;
    engine::Ref<engine::Transform> minigameBanner;
    int bulletIndex = -1;  // the last spot handed out

    // The next free spot, the first one first. Null once every spot is taken: a surplus
    // bullet stays where it is (it is still loaded with the others).
    engine::Transform* SetBulletToSpot();
    void CloseBanner();

    void OnTriggerEnter(engine::Collider& other) override;
    void Fields(engine::FieldVisitor& v) override;
};
