// The shipped upgrade object on the track: bullets that enter it fill its bar, one level
// per hit, the surplus carried over.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/loop/Engine.h"
#include "engine/render/TextLabel.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "game/shop/UpgradeObject.h"
#include "game/weapon/Bullet.h"
#include "game/weapon/WeaponTestSupport.h"

namespace weapontest {
namespace {

class UpgradeObjectTest : public ::testing::Test, protected WeaponScene {
protected:
    // With a physics step in each frame, the frame counts used below are also counts of collision
    // checks.
    UpgradeObjectTest() : WeaponScene(0.02f) {  // one physics step per frame
        Build({.loader = false});
        engine::SceneObject* o =
            engine::Instantiate(*Template("UpgradeObject"), {0, 0, 10}, engine::Quaternion::identity());
        object = o->GetComponent<UpgradeObject>();
        // Gives the new object one frame to start up before its values are read or it is shot.
        h.Step();
    }

    void Shoot(float damage) {
        // The bullet is placed at the object, 1.5 above its origin, so the hit does not depend on
        // flight.
        engine::SceneObject* o = pools->GetFromPool("Bullet", object->transform().position() + Vector3{0, 1.5f, 0});
        o->GetComponent<Bullet>()->SetContent(0, damage);
        h.Step(2);
        EXPECT_FALSE(o->activeSelf()) << "the bullet goes back to its pool";
    }
    // Gives the index of the first active model, or -1 when none is showing.
    int ShownModel() const {
        for (std::size_t i = 0; i < object->models.size(); ++i)
            if (object->models[i]->activeSelf()) return static_cast<int>(i);
        return -1;
    }

    UpgradeObject* object = nullptr;
};

TEST_F(UpgradeObjectTest, EachFullBarRaisesOneLevelAndCarriesTheRest) {
    ASSERT_EQ(object->health, 10);
    ASSERT_EQ(object->healthIncreaseAmount, 5);
    ASSERT_EQ(object->models.size(), 4u);
    // The damage of one hit, then the level, bar size and fill expected after it.
    struct Step {
        float damage;
        int level;
        float bar;
        float fill;
    };
    // Bar sizes 10, 15, 25, 40, 60: each grows by 5 x (level - 1) on top of the last.
    for (const Step& s : {Step{4, 1, 10, 4}, Step{8, 2, 15, 2}, Step{100, 3, 25, 87}, Step{0.5f, 4, 40, 62.5f},
                          Step{0, 5, 60, 22.5f}}) {
        // Traced: 4 stays below 10. 4 + 8 = 12 fills 10 and leaves 2. 2 + 100 = 102 fills 15 and
        // leaves 87. 87.5 fills 25 and leaves 62.5. A hit of 0 still fills 40 and leaves 22.5, so
        // a surplus larger than the bar waits for the next hit.
        SCOPED_TRACE(s.level);
        Shoot(s.damage);
        EXPECT_EQ(object->level, s.level) << "one level per hit";
        EXPECT_FLOAT_EQ(object->health, s.bar);
        EXPECT_FLOAT_EQ(object->currentHealth, s.fill);
        EXPECT_EQ(ShownModel(), std::min(s.level, 4) - 1) << "past the last model the last one stays";
        EXPECT_EQ(object->firstLevelText->text(), std::to_string(s.level));
        EXPECT_EQ(object->lastLevelText->text(), std::to_string(s.level + 1));
        // The slider is read only after some time has passed, while the fields above change with
        // the hit.
        h.RunFor(0.2f);
        EXPECT_FLOAT_EQ(object->slider->maxValue(), s.bar);
        EXPECT_FLOAT_EQ(object->slider->value(), std::min(s.fill, s.bar)) << "a full bar shows the surplus";
    }
    // 22.5 + 1000000 - 60 would leave 999962.5, so the surplus is cut to the cap.
    Shoot(1e6f);
    EXPECT_FLOAT_EQ(object->currentHealth, UpgradeObject::MAX_CARRY_OVER);
}

}  // namespace
}  // namespace weapontest
