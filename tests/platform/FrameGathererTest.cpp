// What a frame draws, checked on the gathered draw list (no GPU needed): batching by
// mesh and material, culling to the camera, and the interface layer.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "app/window/Graphics.h"
#include "engine/loop/Engine.h"
#include "engine/render/BlobShadow.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraBrain.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TextLabel.h"
#include "engine/render/VirtualCamera.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UiText.h"
#include "platform/gl/DrawList.h"
#include "platform/gl/FontAtlas.h"
#include "platform/gl/FrameGatherer.h"
#include "platform/gl/SpriteAtlas.h"

namespace {

using namespace engine;
using platform::gl::DrawList;

class FrameGathererTest : public ::testing::Test {
protected:
    FrameGathererTest() : gatherer(font, sprites) {
        Screen::Reset();
        std::string error;
        fontLoaded = font.Load(app::FontFile(), error);
        SceneObject& cam = engine.CreateObject("Main Camera");
        cam.SetTag("MainCamera");
        cam.AddComponent<Camera>();
        red.SetColor(Color::red());
        green.SetColor(Color::green());
    }

    MeshRenderer& Add(PrimitiveMesh mesh, Material& material, Vector3 at) {
        SceneObject& o = engine.CreateObject("thing");
        o.transform().SetPosition(at);
        MeshRenderer& r = o.AddComponent<MeshRenderer>();
        r.SetMesh(mesh);
        r.SetSharedMaterial(&material);
        return r;
    }

    Engine engine;
    platform::gl::FontAtlas font;
    platform::gl::SpriteAtlas sprites;
    platform::gl::FrameGatherer gatherer;
    bool fontLoaded = false;
    Material red{"Red"}, green{"Green"};
    DrawList list;
};

TEST_F(FrameGathererTest, ManyObjectsOfTwoMaterialsTakeAHandfulOfCallsAndWhatIsOutOfViewIsLeftOut) {
    // A track's worth of objects ahead of the camera, in an order that mixes the kinds.
    for (int i = 0; i < 600; ++i) {
        const Vector3 at(static_cast<float>(i % 5 - 2), 0.f, 5.f + static_cast<float>(i) * 0.5f);
        if (i % 3 == 0) Add(PrimitiveMesh::HexPrism, green, at);
        else Add(PrimitiveMesh::Cube, i % 2 ? red : green, at);
    }
    // Behind the camera, far to the side, beyond the far plane: none of them is drawn.
    Add(PrimitiveMesh::Cube, red, {0.f, 0.f, -10.f});
    Add(PrimitiveMesh::Cube, red, {500.f, 0.f, 20.f});
    Add(PrimitiveMesh::Cube, green, {0.f, 0.f, 2000.f});
    // Half in view across the near edge: drawn.
    Add(PrimitiveMesh::Cube, red, {0.f, 0.f, 0.1f});

    gatherer.Gather(engine, 540, 960, list);

    EXPECT_EQ(list.culled, 3);
    EXPECT_EQ(list.instances.size(), 601u);
    // Hexagons in green, cubes in red, cubes in green.
    ASSERT_EQ(list.batches.size(), 3u);
    EXPECT_EQ(list.drawCalls(), 3);
    int total = 0;
    for (const platform::gl::MeshBatch& b : list.batches) {
        total += b.instanceCount;
        // Every instance of a batch carries its batch's colour.
        const Color c = b.material->color();
        for (int i = b.firstInstance; i < b.firstInstance + b.instanceCount; ++i) {
            EXPECT_EQ(list.instances[i].color[0], c.r);
            EXPECT_EQ(list.instances[i].color[1], c.g);
        }
    }
    EXPECT_EQ(total, 601);
}

TEST_F(FrameGathererTest, WhatStandsOnTheTrackGetsOneSoftShadowAndAllShadowsAreOneCall) {
    Add(PrimitiveMesh::Cube, red, {0.f, 0.5f, 10.f});        // a box on the track
    Add(PrimitiveMesh::Capsule, green, {2.f, 1.f, 12.f});    // a runner, 2 high
    Add(PrimitiveMesh::HexPrism, red, {-2.f, 0.55f, 14.f});  // a post just off the ground
    Add(PrimitiveMesh::Cube, red, {0.f, 3.f, 10.f});         // in the air
    Add(PrimitiveMesh::Cube, red, {0.f, 0.5f, -10.f});       // behind the camera
    Add(PrimitiveMesh::Plane, green, {0.f, 0.f, 20.f});      // flat: nothing stands
    MeshRenderer& track = Add(PrimitiveMesh::Cube, green, {0.f, -0.1f, 10.f});
    track.transform().SetLocalScale({12.f, 0.2f, 1.f});      // the track itself: wider than tall
    MeshRenderer& rail = Add(PrimitiveMesh::Cube, green, {6.f, 0.25f, 10.f});
    rail.transform().SetLocalScale({0.5f, 0.5f, 1.f});

    gatherer.Gather(engine, 540, 960, list);

    const auto& v = list.shadows.vertices();
    ASSERT_EQ(v.size(), 3u * 6u) << "one quad under each of the three standing in view";
    const float centres[3][2] = {{0.f, 10.f}, {2.f, 12.f}, {-2.f, 14.f}};
    for (int q = 0; q < 3; ++q) {
        float x = 0.f, z = 0.f;
        for (int i = 0; i < 6; ++i) {
            const platform::gl::SpriteVertex& p = v[static_cast<std::size_t>(q * 6 + i)];
            EXPECT_GT(p.y, 0.f) << "on the track, not in it";
            EXPECT_LT(p.y, 0.1f);
            EXPECT_EQ(p.r + p.g + p.b, 0) << "dark";
            EXPECT_GT(p.a, 0);
            EXPECT_LT(p.a, 255) << "see-through";
            x += p.x / 6.f;
            z += p.z / 6.f;
        }
        EXPECT_NEAR(x, centres[q][0], 1e-3f) << "shadow " << q;
        EXPECT_NEAR(z, centres[q][1], 1e-3f) << "shadow " << q;
    }
    // The meshes' batches and one more call for every shadow.
    EXPECT_EQ(list.drawCalls(), static_cast<int>(list.batches.size()) + 1);
}

TEST_F(FrameGathererTest, AComposedWalkerCastsOnlyTheShadowItsPartsLeaveToOneCasterThatIsNotDrawn) {
    // Two legs standing on the track, their shadows off; one caster under the body that
    // draws nothing but its shadow.
    for (float x : {-0.25f, 0.25f}) {
        MeshRenderer& leg = Add(PrimitiveMesh::Capsule, red, {x, 0.5f, 10.f});
        leg.transform().SetLocalScale({0.3f, 0.5f, 0.3f});
        leg.SetCastShadows(false);
    }
    MeshRenderer& caster = Add(PrimitiveMesh::Cylinder, green, {0.f, 0.5f, 10.f});
    caster.transform().SetLocalScale({1.f, 0.5f, 1.f});
    caster.SetShadowsOnly(true);

    gatherer.Gather(engine, 540, 960, list);

    ASSERT_EQ(list.shadows.vertices().size(), 6u) << "one shadow for the whole walker";
    float x = 0.f;
    for (const platform::gl::SpriteVertex& p : list.shadows.vertices()) x += p.x / 6.f;
    EXPECT_NEAR(x, 0.f, 1e-3f) << "under the middle, not under a leg";
    ASSERT_EQ(list.batches.size(), 1u) << "the legs are drawn, the caster is not";
    EXPECT_EQ(list.batches[0].material, &red);
    EXPECT_EQ(list.batches[0].instanceCount, 2);
}

TEST_F(FrameGathererTest, AModelOfManyMeshesGetsTheOneShadowOfItsBlobShadow) {
    // Two legs standing on the track, casting none, under a root with the model's shadow.
    SceneObject& root = engine.CreateObject("hero");
    root.transform().SetPosition({1.f, 0.f, 12.f});
    root.AddComponent<BlobShadow>().radius = 0.8f;
    for (float side : {-0.2f, 0.2f}) {
        MeshRenderer& leg = Add(PrimitiveMesh::Capsule, green, {1.f + side, 0.45f, 12.f});
        leg.transform().SetLocalScale({0.25f, 0.45f, 0.25f});
        leg.transform().SetParent(&root.transform(), true);
        leg.SetCastShadows(false);
    }
    // Out of view, a blob shadow draws nothing.
    engine.CreateObject("behind").AddComponent<BlobShadow>().transform().SetPosition({0.f, 0.f, -20.f});

    gatherer.Gather(engine, 540, 960, list);

    const auto& v = list.shadows.vertices();
    ASSERT_EQ(v.size(), 6u) << "one quad for the whole model";
    float minX = 1e9f, maxX = -1e9f, z = 0.f;
    for (const platform::gl::SpriteVertex& p : v) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        z += p.z / 6.f;
        EXPECT_GT(p.y, 0.f);
        EXPECT_LT(p.y, 0.1f);
    }
    EXPECT_NEAR(0.5f * (minX + maxX), 1.f, 1e-3f);
    EXPECT_NEAR(maxX - minX, 1.6f, 1e-3f) << "the blob's radius each way";
    EXPECT_NEAR(z, 12.f, 1e-3f);
}

TEST_F(FrameGathererTest, TransparentBatchesComeAfterOpaqueOnesAndTextureOffsetsReachTheInstances) {
    Material glass("Glass");
    glass.SetColor({1.f, 1.f, 1.f, 0.5f});
    Material band("Band");
    band.SetMainTexture("Stripes");
    band.SetMainTextureOffset({0.f, 0.25f});
    Add(PrimitiveMesh::Cube, glass, {0.f, 0.f, 10.f});
    Add(PrimitiveMesh::Plane, band, {0.f, -1.f, 10.f});

    gatherer.Gather(engine, 540, 960, list);

    ASSERT_EQ(list.batches.size(), 2u);
    EXPECT_FALSE(list.batches[0].transparent);
    EXPECT_EQ(list.batches[0].pattern, platform::gl::SurfacePattern::Stripes);
    EXPECT_EQ(list.instances[list.batches[0].firstInstance].uvOffsetScale[1], 0.25f);
    EXPECT_TRUE(list.batches[1].transparent);
}

TEST_F(FrameGathererTest, OpaqueCallsGoFrontToBackTheFloorLastAndSeeThroughOnesBackToFront) {
    Material floor("Floor"), glass("Glass"), smoke("Smoke");
    floor.SetMainTexture("Floor");
    glass.SetColor({1.f, 1.f, 1.f, 0.5f});
    smoke.SetColor({0.5f, 0.5f, 0.5f, 0.5f});
    MeshRenderer& track = Add(PrimitiveMesh::Cube, floor, {0.f, -2.f, 100.f});
    track.transform().SetLocalScale({12.f, 0.2f, 200.f});
    for (float z : {30.f, 10.f, 20.f}) Add(PrimitiveMesh::Cube, red, {0.f, 0.f, z});
    Add(PrimitiveMesh::Cube, green, {0.f, 0.f, 5.f});
    for (float z : {10.f, 40.f}) Add(PrimitiveMesh::Cube, glass, {0.f, 0.f, z});
    Add(PrimitiveMesh::Cube, smoke, {0.f, 0.f, 60.f});

    gatherer.Gather(engine, 540, 960, list);

    std::vector<std::pair<std::string, std::vector<float>>> order;  // material, the instances' z
    for (const platform::gl::MeshBatch& b : list.batches) {
        std::vector<float> zs;
        for (int i = b.firstInstance; i < b.firstInstance + b.instanceCount; ++i) zs.push_back(list.instances[i].model[14]);
        order.emplace_back(b.material->name(), zs);
    }
    const std::vector<std::pair<std::string, std::vector<float>>> expected = {
        {"Green", {5.f}}, {"Red", {10.f, 20.f, 30.f}}, {"Floor", {100.f}}, {"Smoke", {60.f}}, {"Glass", {40.f, 10.f}}};
    EXPECT_EQ(order, expected);
    EXPECT_EQ(list.batches[2].pattern, platform::gl::SurfacePattern::Floor);
    EXPECT_EQ(list.batches[1].pattern, platform::gl::SurfacePattern::Plain);
}

TEST_F(FrameGathererTest, InterfaceTextBecomesGlyphsInsideItsRectangle) {
    if (!fontLoaded) GTEST_SKIP() << "the font " << app::FontFile() << " is not installed";
    SceneObject& root = engine.CreateObject("Canvas");
    root.AddComponent<RectTransform>();
    root.AddComponent<Canvas>();
    SceneObject& label = engine.CreateObject("Level", &root.transform());
    RectTransform& rt = label.AddComponent<RectTransform>();
    rt.SetSizeDelta({600.f, 200.f});
    label.AddComponent<UiText>().SetText("LEVEL 1");

    gatherer.Gather(engine, 540, 960, list);

    // Six glyphs (the space draws nothing), two triangles each, all in the centred box.
    ASSERT_EQ(list.ui.vertices().size(), 6u * 6u);
    for (const platform::gl::SpriteVertex& v : list.ui.vertices()) {
        EXPECT_GE(v.x, 540.f - 300.f);
        EXPECT_LE(v.x, 540.f + 300.f);
        EXPECT_GE(v.y, 960.f - 100.f);
        EXPECT_LE(v.y, 960.f + 100.f);
    }
}

TEST_F(FrameGathererTest, WorldLabelsPassedByWhatTheCameraFollowsAreLeftOutAndTheRestAreOutlined) {
    if (!fontLoaded) GTEST_SKIP() << "the font " << app::FontFile() << " is not installed";
    Camera* camera = Camera::main();
    ASSERT_NE(camera, nullptr);
    camera->gameObject().AddComponent<CameraBrain>();
    SceneObject& runner = engine.CreateObject("runner");
    runner.transform().SetPosition({0.f, 0.f, 20.f});
    SceneObject& shot = engine.CreateObject("shot");
    shot.transform().SetEulerAngles({30.f, 0.f, 0.f});
    VirtualCamera& follow = shot.AddComponent<VirtualCamera>();
    follow.follow = &runner.transform();
    follow.followOffset = Vector3(0.f, 16.f, -16.f);
    auto label = [&](const char* text, Vector3 at) -> TextLabel& {
        SceneObject& o = engine.CreateObject(text);
        o.transform().SetPosition(at);
        TextLabel& l = o.AddComponent<TextLabel>();
        l.SetText(text);
        l.SetColor(Color::white());
        return l;
    };
    label("7", {0.f, 4.f, 17.f});  // behind the runner, still in the camera's view
    label("8", {0.f, 4.f, 30.f});  // ahead
    engine.Tick(1.f / 60.f);       // the brain takes its shot

    gatherer.Gather(engine, 1080, 2340, list);

    // One glyph: eight dark strokes around it, then the white glyph over them.
    const auto& v = list.world.vertices();
    ASSERT_EQ(v.size(), 9u * 6u);
    for (std::size_t i = 0; i < v.size(); ++i) {
        const bool fill = i >= 8u * 6u;
        EXPECT_EQ(v[i].r, fill ? 255 : 13) << i;
        EXPECT_GT(v[i].z, 25.f) << "only the label ahead is drawn";
    }
}

TEST_F(FrameGathererTest, AWorldLabelShrinksToTheWidthOfItsObjectAsTheObjectIsNarrowed) {
    if (!fontLoaded) GTEST_SKIP() << "the font " << app::FontFile() << " is not installed";
    // A gate of a row of three: narrowed across to 0.78, its name may take 4 of its units.
    SceneObject& gate = engine.CreateObject("gate");
    gate.transform().SetPosition({0.f, 0.f, 20.f});
    gate.transform().SetLocalScale({0.78f, 1.f, 1.f});
    SceneObject& name = engine.CreateObject("name", &gate.transform());
    name.transform().SetLocalPosition({0.f, 3.4f, 0.f});
    TextLabel& label = name.AddComponent<TextLabel>();
    label.SetText("DOUBLE SHOOT");
    label.SetMaxWidth(4.f);

    gatherer.Gather(engine, 1080, 2340, list);

    const auto& v = list.world.vertices();
    ASSERT_FALSE(v.empty());
    float left = v[0].x, right = v[0].x;
    for (const platform::gl::SpriteVertex& p : v) {
        left = std::min(left, p.x);
        right = std::max(right, p.x);
    }
    // The outline reaches a little past the glyphs.
    EXPECT_LE(right - left, 4.f * 0.78f * 1.05f);
    EXPECT_GT(right - left, 4.f * 0.78f * 0.9f) << "it shrinks only as far as it must";

    // Allowed two lines, the name breaks at its space and is drawn larger, still inside.
    auto glyphHeight = [&] {
        float bottom = v[0].y, top = v[0].y;
        for (const platform::gl::SpriteVertex& p : v) {
            bottom = std::min(bottom, p.y);
            top = std::max(top, p.y);
        }
        return top - bottom;
    };
    const float oneLine = glyphHeight();
    label.SetMaxLines(2);
    gatherer.Gather(engine, 1080, 2340, list);
    ASSERT_FALSE(v.empty());
    float twoLeft = v[0].x, twoRight = v[0].x;
    for (const platform::gl::SpriteVertex& p : v) {
        twoLeft = std::min(twoLeft, p.x);
        twoRight = std::max(twoRight, p.x);
    }
    EXPECT_LE(twoRight - twoLeft, 4.f * 0.78f * 1.05f);
    // Two lines of glyphs, each larger than the one shrunk line was.
    EXPECT_GT(glyphHeight(), 2.f * oneLine);
    EXPECT_LT(glyphHeight(), 1.3f * 1.1f) << "the two lines keep to about one line's height";
}

}  // namespace
