// The hero of the shipped Game scene: the character's parts, its run cycle once a touch
// starts the run, the eight guns, and the loader's drum turning with the fire rate.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/render/BlobShadow.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/storage/Prefs.h"
#include "game/core/EventManager.h"
#include "game/player/CharacterPose.h"
#include "game/player/PlayerStats.h"
#include "game/weapon/GunManager.h"
#include "game/weapon/PathBullet.h"
#include "harness/GameHarness.h"
#include "spline/SplineFollower.h"
#include "spline/SplinePath.h"

namespace hero_test {
namespace {

using engine::MeshRenderer;
using engine::Transform;
using engine::Vector3;

// The shipped game on its first level, loaded and at rest before the run.
class ShippedHero {
public:
    ShippedHero() {
        // The observer goes in before the game starts so that a LevelLoaded raised during startup
        // is not missed. The lambda captures nothing, so the flag travels through the void
        // pointer.
        EventManager::SetRaiseObserver(
            [](GameEventType type, void* flag) {
                if (type == GameEventType::LevelLoaded) *static_cast<bool*>(flag) = true;
            },
            &loaded_);
        // An empty result from the start counts as success; otherwise the wait for the level is
        // skipped and started stays false, which each test asserts on first.
        started = h.StartShippedGame().empty() && h.RunUntil([&] { return loaded_; }, 120);
        // The observer is static and holds a pointer into this object, so it is removed before the
        // object can go away.
        EventManager::SetRaiseObserver(nullptr, nullptr);
        h.RunFor(0.1f);
        if (PlayerStats* stats = PlayerStats::Instance()) player = &stats->transform();
    }

    // With the player found, a wrong path records a failure naming it and yields the player's
    // root, so the remaining checks still run.
    Transform& Part(const char* path) const {
        Transform* t = player ? player->Find(path) : nullptr;
        EXPECT_NE(t, nullptr) << path;
        return t ? *t : *player;
    }
    // Every mesh under `t`, active or not.
    static std::vector<MeshRenderer*> Meshes(const Transform& t) {
        std::vector<MeshRenderer*> out;
        t.gameObject().GetComponentsInChildren(out, true);
        return out;
    }

    harness::GameHarness h;
    bool started = false;
    Transform* player = nullptr;

private:
    bool loaded_ = false;
};

TEST(HeroTest, TheCharacterHasItsPartsOneShadowAndRunsOnceTheRunStarts) {
    ShippedHero s;
    ASSERT_TRUE(s.started);
    for (const char* part : {"Model/Body/Torso/Chest", "Model/Body/Torso/Head/Face", "Model/Body/Torso/Head/LeftEye",
                             "Model/Body/Torso/Head/RightEye", "Model/Body/Torso/Head/Mouth",
                             "Model/Body/Torso/LeftArm/Hand", "Model/Body/Torso/RightArm/Hand",
                             "Model/Body/LeftLeg/Thigh", "Model/Body/RightLeg/Shoe"})
        EXPECT_NE(s.Part(part).gameObject().GetComponent<MeshRenderer>(), nullptr) << part;
    // The right hand holds the gun's grip.
    const Vector3 hand = s.Part("Model/Body/Torso/RightArm/Hand").position();
    const Vector3 grip = s.Part("Model/Body/Gun/Gun0/Model/Grip").position();
    // Both positions are in world space, because the hand and the grip hang under different
    // parents.
    EXPECT_LT((hand - grip).magnitude(), 0.2f);

    // One shadow for the whole character: its parts cast none.
    std::vector<engine::BlobShadow*> shadows;
    s.player->gameObject().GetComponentsInChildren(shadows, true);
    EXPECT_EQ(shadows.size(), 1u);
    for (const MeshRenderer* m : ShippedHero::Meshes(s.Part("Model")))
        EXPECT_FALSE(m->castShadows()) << m->gameObject().name();

    const CharacterPose* pose = s.Part("Model/Body").gameObject().GetComponent<CharacterPose>();
    ASSERT_NE(pose, nullptr);
    const Transform& leftLeg = s.Part("Model/Body/LeftLeg");
    const Transform& rightLeg = s.Part("Model/Body/RightLeg");
    // The rest rotations are read before the touch and serve as the zero for the swing angles
    // measured below.
    const engine::Quaternion leftRest = leftLeg.localRotation(), rightRest = rightLeg.localRotation();
    s.h.Step(30);
    EXPECT_FALSE(pose->running());
    EXPECT_LT(engine::Quaternion::Angle(leftLeg.localRotation(), leftRest), 0.01f) << "standing still before the run";

    // One frame passes between press and release so that the game sees the finger down.
    s.h.PressFinger({540, 600});
    s.h.Step();
    s.h.ReleaseFinger();
    EXPECT_TRUE(pose->running()) << "\"Run\" set at the start";
    float widest = 0;
    int opposite = 0, frames = 0;
    for (int i = 0; i < 60; ++i) {
        s.h.Step();
        const float left = engine::Quaternion::Angle(leftLeg.localRotation(), leftRest);
        const float right = engine::Quaternion::Angle(rightLeg.localRotation(), rightRest);
        widest = std::max(widest, left);
        // Opposite phase: when one leg swings forward the other swings back.
        const float leftForward = (leftLeg.localRotation() * Vector3::down()).z - (leftRest * Vector3::down()).z;
        // Rotating the down vector shows where the foot points, and its z less the rest value is
        // positive when the leg is swung forward.
        const float rightForward = (rightLeg.localRotation() * Vector3::down()).z - (rightRest * Vector3::down()).z;
        // Near the crossing both swings are close to zero and their signs mean little, so only
        // frames with both legs more than 10 degrees out are counted.
        if (left > 10.f && right > 10.f) {
            ++frames;
            opposite += leftForward * rightForward < 0 ? 1 : 0;
        }
    }
    EXPECT_GT(widest, 30.f) << "a full stride within a second of running";
    // Guards the next check, which would also hold if no frame had been counted.
    EXPECT_GT(frames, 10);
    EXPECT_EQ(opposite, frames);
    // The first letter is left out so that both "Error" and "error" match.
    EXPECT_FALSE(s.h.Logged("rror"));
}

// The farthest forward (world z) any mesh under `t` reaches.
float FrontOf(const Transform& t) {
    // Lower than any real part, so the first corner replaces it; a transform without meshes would
    // return this value.
    float front = -1e9f;
    for (const MeshRenderer* m : ShippedHero::Meshes(t)) {
        const bool tall = m->mesh() == engine::PrimitiveMesh::Capsule || m->mesh() == engine::PrimitiveMesh::Cylinder;
        // Capsule and cylinder meshes are two units tall and the other primitives one, hence half
        // heights of 1 and 0.5. The eight corners of that box go through the full transform, so a
        // barrel lying on its side is measured along its length.
        const float hy = tall ? 1.f : 0.5f;
        for (float x : {-0.5f, 0.5f})
            for (float y : {-hy, hy})
                for (float z : {-0.5f, 0.5f}) front = std::max(front, m->transform().TransformPoint({x, y, z}).z);
    }
    return front;
}

TEST(HeroTest, EachGunGenerationHasItsOwnSilhouetteAndFiresFromItsMuzzle) {
    ShippedHero s;
    ASSERT_TRUE(s.started);
    using Piece = std::tuple<int, std::string, int, int, int>;  // mesh, material, scale in hundredths
    // One sorted list of pieces per generation; two guns built from the same pieces would give
    // equal entries.
    std::set<std::vector<Piece>> looks;
    float lastFront = -1e9f;
    for (int g = 0; g < 8; ++g) {
        SCOPED_TRACE("generation " + std::to_string(g));
        const std::string gun = "Model/Body/Gun/Gun" + std::to_string(g);
        std::vector<Piece> look;
        for (const MeshRenderer* m : ShippedHero::Meshes(s.Part((gun + "/Model").c_str()))) {
            // Hundredths rounded to whole numbers make the comparison exact despite float noise: a
            // scale of 0.123 becomes 12.
            const Vector3 k = m->transform().localScale() * 100.f;
            look.emplace_back(static_cast<int>(m->mesh()), m->sharedMaterial() ? m->sharedMaterial()->name() : "",
                              static_cast<int>(std::lround(k.x)), static_cast<int>(std::lround(k.y)),
                              static_cast<int>(std::lround(k.z)));
        }
        // Sorting removes the order in the hierarchy, so the same pieces in another order do not
        // pass as a new look.
        std::sort(look.begin(), look.end());
        EXPECT_GE(look.size(), 3u);
        EXPECT_TRUE(looks.insert(look).second) << "looks like an earlier generation";
        // The barrel ends where the shots start, and each generation reaches farther.
        const float front = FrontOf(s.Part((gun + "/Model").c_str()));
        // Both values are world z, which is the forward direction here, so the shot must start
        // within 0.03 of the barrel's tip.
        EXPECT_NEAR(front, s.Part((gun + "/FirePoint").c_str()).position().z, 0.03f);
        EXPECT_GT(front, lastFront);
        lastFront = front;
    }
}

// Degrees the drum turns over `frames` frames, summed frame by frame.
float Turned(ShippedHero& s, const Transform& drum, int frames) {
    float turned = 0;
    // Comparing only the first and last rotation would lose whole turns, since an angle between
    // two rotations is at most 180 degrees. The sum is right while the drum turns less than that
    // in one frame.
    engine::Quaternion last = drum.localRotation();
    for (int i = 0; i < frames; ++i) {
        s.h.Step();
        turned += engine::Quaternion::Angle(last, drum.localRotation());
        last = drum.localRotation();
    }
    return turned;
}

TEST(HeroTest, TheDrumTurnsWithTheBulletsAndFasterWithEachFireRateUpgrade) {
    std::vector<float> perSecond;
    for (int fireRateLevel : {1, 3}) {
        SCOPED_TRACE("fire rate level " + std::to_string(fireRateLevel));
        // A new game for each level, so no distance or rotation carries over from the previous
        // pass.
        ShippedHero s;
        ASSERT_TRUE(s.started);
        // The level is written after loading but before the touch, so the run has to pick up the
        // stored value when it starts.
        engine::Prefs::SetInt("fireRatelevel", fireRateLevel);  // two upgrades bought, or none
        const Transform& drum = s.Part("Model/Body/Loader/LoaderBody/Drum");
        EXPECT_LT(Turned(s, drum, 20), 0.01f) << "at rest with its bullets before the run";

        s.h.PressFinger({540, 600});
        s.h.Step();
        s.h.ReleaseFinger();
        const GunManager* gun = GunManager::Instance();
        ASSERT_NE(gun, nullptr);
        const spline::SplineFollower& chamber = *gun->pathBullets.front()->follower.Get();
        // Read after the frame that starts the run, so the distance and the drum's angle cover the
        // same 60 frames.
        const double before = chamber.GetDistance();
        const float turned = Turned(s, drum, 60);
        double rode = chamber.GetDistance() - before;
        const double length = chamber.GetSpline()->length();
        // The path is a loop and the distance starts over at its end. On a loop of 5, going from
        // 4.5 to 1 gives -3.5, and adding 5 gives the 1.5 really ridden. This covers at most one
        // pass over the seam.
        if (rode < 0) rode += length;
        // A second of riding: the drum turns the bullets' share of the loop.
        EXPECT_NEAR(turned, 360.0 * rode / length, 1.0);
        // Sixty frames are one second, so the distance should equal the follow speed itself.
        EXPECT_NEAR(rode, chamber.followSpeed * 1.0, 0.05) << "the bullets ride at the fire rate";
        perSecond.push_back(turned);
    }
    // Stops the test here if a pass added no value, since the next line indexes both.
    ASSERT_EQ(perSecond.size(), 2u);
    EXPECT_GT(perSecond[1], perSecond[0] * 1.2f) << perSecond[0] << " then " << perSecond[1] << " degrees a second";
}

}  // namespace
}  // namespace hero_test
