/*
 * Checks a set of colour zones: an index kept in Prefs picks one colour from each list, and
 * ChangeSkin puts those colours on the main camera and the global fog. SaveColors works the other
 * way and copies the current look into a slot. The fixture fills three zones with distinct
 * colours, so a wrong index shows up as a wrong colour.
 */
#include "game/levels/Zoning.h"

#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/render/RenderSettings.h"
#include "engine/scene/SceneObject.h"
#include "engine/storage/Prefs.h"
#include "harness/GameHarness.h"

namespace levelstest {
namespace {

using CorvelFramework::Game::Level::Zoning;
using engine::Color;

class ZoningTest : public ::testing::Test {
protected:
    ZoningTest() {
        zoning.skyboxColors = {Color(1, 0, 0, 1), Color(0, 1, 0, 1), Color(0, 0, 1, 1)};
        zoning.fogColors = {Color(0.1f, 0.1f, 0.1f, 1), Color(0.2f, 0.2f, 0.2f, 1), Color(0.3f, 0.3f, 0.3f, 1)};
    }
    // Fog is global render state.
    ~ZoningTest() override { engine::RenderSettings::Reset(); }

    // Made on request, so a test can first run with no camera in the scene. The tag is what marks
    // it as the main camera.
    engine::Camera& MainCamera() {
        engine::SceneObject& object = h.CodeScene().CreateObject("Main Camera");
        object.SetTag("MainCamera");
        return object.AddComponent<engine::Camera>();
    }

    harness::GameHarness h;
    Zoning zoning;
};

TEST_F(ZoningTest, IncreaseColorIndexCyclesThroughTheZones) {
    EXPECT_EQ(zoning.GetColorIndex(), 0) << "a fresh install is in zone 0";
    struct Case {
        int stored;  // -1: nothing stored
        int next;
    };
    // With three zones, index 2 steps to 3 and goes back to 0. A stored 7 also gives 0, which a
    // plain remainder would not: 8 modulo 3 is 2.
    for (Case c : {Case{-1, 1}, Case{1, 2}, Case{2, 0}, Case{7, 0}}) {
        SCOPED_TRACE("from " + std::to_string(c.stored));
        // The key has to be deleted, as an earlier case may have left a value in it.
        if (c.stored < 0) engine::Prefs::DeleteKey(Zoning::colorSaveKey);
        else engine::Prefs::SetInt(Zoning::colorSaveKey, c.stored);
        zoning.IncreaseColorIndex();
        EXPECT_EQ(engine::Prefs::GetInt("_zone_color", -1), c.next);
        EXPECT_EQ(zoning.GetColorIndex(), c.next);
    }
}

TEST_F(ZoningTest, ChangeSkinAppliesTheCurrentZoneToTheMainCameraAndTheFog) {
    // Written under the literal key, which also pins the name under which the index is saved.
    engine::Prefs::SetInt("_zone_color", 1);
    zoning.ChangeSkin();  // no camera yet: the fog alone
    EXPECT_EQ(engine::RenderSettings::fogColor(), zoning.fogColors[1]);

    engine::Camera& camera = MainCamera();
    engine::Prefs::SetInt("_zone_color", 2);
    zoning.ChangeSkin();
    EXPECT_EQ(camera.backgroundColor(), zoning.skyboxColors[2]);
    EXPECT_EQ(engine::RenderSettings::fogColor(), zoning.fogColors[2]);
}

// The look is set up before the capture, with values that differ from slot 0, so the slot can
// match only if it was overwritten.
TEST_F(ZoningTest, SaveColorsCapturesTheCurrentLookIntoASlot) {
    engine::Camera& camera = MainCamera();
    camera.SetBackgroundColor(Color(0.5f, 0.6f, 0.7f, 1));
    engine::RenderSettings::SetFogColor(Color(0.9f, 0.8f, 0.7f, 1));
    zoning.SaveColors(0);
    EXPECT_EQ(zoning.skyboxColors[0], Color(0.5f, 0.6f, 0.7f, 1));
    EXPECT_EQ(zoning.fogColors[0], Color(0.9f, 0.8f, 0.7f, 1));
    EXPECT_EQ(zoning.skyboxColors[1], Color(0, 1, 0, 1)) << "other slots untouched";
}

}  // namespace
}  // namespace levelstest
