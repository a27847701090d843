/*
 * Turns a drum model along with the first bullet in GunManager's pathBullets, and scales it to the
 * path that bullet rides. The follower and its percent from the last call are the state carried
 * between frames; the turn is summed from their differences. If the gun, drum, first bullet or
 * follower is missing, the frame is skipped and that state stays as it was.
 */
#include "game/weapon/LoaderDrum.h"

#include <cmath>

#include "engine/math/Quaternion.h"
#include "engine/scene/Transform.h"
#include "game/weapon/GunManager.h"
#include "game/weapon/PathBullet.h"
#include "spline/SplineFollower.h"
#include "spline/SplinePath.h"

namespace {
constexpr double TWO_PI = 6.283185307179586;
}

void LoaderDrum::LateUpdate() {
    const GunManager* gun = gunManager.Get();
    engine::Transform* turned = drum.Get();
    if (!gun || !turned) return;
    const PathBullet* first = gun->pathBullets.empty() ? nullptr : gun->pathBullets.front().Get();
    spline::SplineFollower* follower = first ? first->follower.Get() : nullptr;
    if (!follower) return;

    const double percent = follower->GetPercent();
    if (chamber_.Get() == follower) {
        double moved = percent - lastPercent_;
        // Percent runs 0 to 1 round the loop. Going from 0.98 to 0.03 gives -0.95, floor(-0.45) is
        // -1, so the step becomes 0.05, or 18 degrees forward. The result lies between -0.5 and
        // 0.5, so a larger step counts as a shorter one backwards.
        moved -= std::floor(moved + 0.5);  // the short way round, across the loop's start
        angle_ += 360.0 * moved;
    }
    chamber_ = follower;
    lastPercent_ = percent;

    // The sum is unbounded, so it is wrapped while still a double; narrowing it to float first
    // would lose precision as it grows.
    const double wrapped = std::fmod(angle_, 360.0);
    turned->SetLocalRotation(engine::Quaternion::Euler(static_cast<float>(wrapped), 0, 0));
    if (const spline::SplinePath* path = follower->GetSpline(); path && builtForRadius > 0.f) {
        // Length over two pi is the loop's radius: a radius of 1.5 on a drum built for 0.75 gives
        // scale 2.
        const float scale = static_cast<float>(path->length() / TWO_PI) / builtForRadius;
        turned->SetLocalScale(engine::Vector3(scale, scale, scale));
    }
}

void LoaderDrum::Fields(engine::FieldVisitor& v) {
    engine::Field(v, "gunManager", gunManager);
    engine::Field(v, "drum", drum);
    engine::Field(v, "builtForRadius", builtForRadius);
}
