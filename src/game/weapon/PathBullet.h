#pragma once
// PathBullet: one bullet riding the loader's path. Its level (0 and up) picks one of its
// models (index clamped to 0 ... LevelModels::MAX_MODEL_INDEX) and fixes its damage on
// its first frame at DAMAGE_STEP x (level + 1); every evolution then adds a level and
// DAMAGE_STEP damage, until the damage reaches MAX_DAMAGE. It looks loaded (its model
// shown) or spent (all models hidden); the look never gates firing. On GameEnd its
// follower stops for good.
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class SceneObject;
}
namespace spline {
class SplineFollower;
class SplinePath;
}  // namespace spline

class PathBullet final : public engine::Component {
public:
    static constexpr float MAX_DAMAGE = 12;
    static constexpr float DAMAGE_STEP = 0.1f;

    std::vector<engine::Ref<engine::SceneObject>> bulletModels;  // one per level
    engine::Ref<spline::SplineFollower> follower;
    int bulletLevel = 0;
    float damage = 0;

    float Damage() const { return damage; }
    int BulletLevel() const { return bulletLevel; }

    // Takes the level, shows its model alone, joins the path's transform (world pose
    // kept) and puts the follower on the path.
    void SetContent(spline::SplinePath& spline, int level);
    void SetSpline(spline::SplinePath& spline);
    // `distance` world units from the path's start, crossing no trigger.
    void SetDistance(float distance);
    void SetSpeed(float speed);
    // Shows the level's model; the others stay as they are.
    void ReloadBullet();
    // Hides every model, then fires one shot with this bullet's level and damage.
    void Fire();
    void Evolve();
    void ResetBullet();
    bool CanShoot() const { return true; }
    void ToggleShooting(bool) {}

    void Awake() override;
    void Start() override;
    void Fields(engine::FieldVisitor& v) override;

private:
    void HideModels();
    void ShowModel();
};
