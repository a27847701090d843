// The track's surface as the renderer draws it, offscreen: fog that leaves the near track
// alone and swallows the far one, the floor's tiles that lie in the world (the run passes
// over them), a blob shadow that stays whole on a pad lying on the track, and the sky
// a scene sets.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "app/window/Graphics.h"
#include "engine/loop/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/SceneRenderSettings.h"
#include "engine/scene/Transform.h"
#include "platform/OffscreenGraphics.h"
#include "platform/gl/ScreenLayout.h"

namespace surface_draw_test {

using namespace engine;

constexpr int kWidth = 270, kHeight = 480;

struct Pixel {
    int r, g, b;
    int Sum() const { return r + g + b; }
    bool Near(const Pixel& o, int tolerance) const {
        return std::abs(r - o.r) <= tolerance && std::abs(g - o.g) <= tolerance && std::abs(b - o.b) <= tolerance;
    }
};

class SurfaceDrawTest : public ::testing::Test {
protected:
    void SetUp() override {
        RenderSettings::Reset();
        const std::string why = support::OpenOffscreen(graphics, kWidth, kHeight);
        if (!why.empty()) GTEST_SKIP() << why;
        SceneObject& cam = engine.CreateObject("Main Camera");
        cam.SetTag("MainCamera");
        cam.transform().SetPosition({0.f, 9.f, -11.f});
        cam.transform().SetEulerAngles({28.f, 0.f, 0.f});
        camera = &cam.AddComponent<Camera>();
        camera->SetFarClipPlane(400.f);
        camera->SetBackgroundColor({0.f, 0.f, 0.f, 1.f});
        SceneObject& sun = engine.CreateObject("Sun");
        sun.transform().SetEulerAngles({50.f, -30.f, 0.f});
        sun.AddComponent<Light>();
    }
    void TearDown() override {
        RenderSettings::Reset();
        Screen::Reset();
    }

    MeshRenderer& Add(PrimitiveMesh mesh, Material& material, Vector3 at, Vector3 scale) {
        SceneObject& o = engine.CreateObject("thing");
        o.transform().SetPosition(at);
        o.transform().SetLocalScale(scale);
        MeshRenderer& r = o.AddComponent<MeshRenderer>();
        r.SetMesh(mesh);
        r.SetSharedMaterial(&material);
        return r;
    }
    // The track: a long slab whose top is at y 0.
    void AddTrack(Material& material) { Add(PrimitiveMesh::Cube, material, {0.f, -0.1f, 190.f}, {12.f, 0.2f, 420.f}); }

    void Draw() {
        graphics.renderer->Render(engine, kWidth, kHeight);
        ASSERT_TRUE(graphics.renderer->ReadPixels(kWidth, kHeight, rgba));
    }
    Pixel At(int x, int y) const {
        const std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * kWidth + x) * 4];
        return {p[0], p[1], p[2]};
    }
    // Where a point of the world lands in the last frame's image.
    bool Project(Vector3 world, int& x, int& y) const {
        Vector2 p;
        if (!platform::gl::ProjectToImage(graphics.renderer->lastDrawList().view, world, kWidth, kHeight, p)) return false;
        x = static_cast<int>(p.x);
        y = static_cast<int>(p.y);
        return x >= 0 && x < kWidth && y >= 0 && y < kHeight;
    }

    app::Graphics graphics;
    Engine engine;
    Camera* camera = nullptr;
    std::vector<std::uint8_t> rgba;
};

TEST_F(SurfaceDrawTest, FogLeavesTheTrackNearerThanItsStartAloneAndCoversItBeyondItsEnd) {
    Material floor("Floor");
    floor.SetColor({0.8f, 0.8f, 0.8f, 1.f});
    AddTrack(floor);
    Draw();
    int nx = 0, ny = 0, fx = 0, fy = 0;
    ASSERT_TRUE(Project({0.f, 0.f, 15.f}, nx, ny));   // 20 or so from the camera
    ASSERT_TRUE(Project({0.f, 0.f, 250.f}, fx, fy));  // far past the fog's end
    const Pixel nearClear = At(nx, ny);

    RenderSettings::SetFog(true);
    RenderSettings::SetFogColor({0.f, 0.f, 1.f, 1.f});
    RenderSettings::SetFogDistances(40.f, 160.f);
    Draw();
    // One slab from under the camera to far beyond the fog: the fog's ramp is the
    // distance's at every pixel, not smeared across the slab's few corners.
    EXPECT_TRUE(At(nx, ny).Near(nearClear, 2)) << "near: " << At(nx, ny).r << " " << At(nx, ny).g << " " << At(nx, ny).b;
    EXPECT_TRUE(At(fx, fy).Near({0, 0, 255}, 2)) << "far: " << At(fx, fy).r << " " << At(fx, fy).g << " " << At(fx, fy).b;
    // Halfway into the fog: between the two.
    int mx = 0, my = 0;
    ASSERT_TRUE(Project({0.f, 0.f, 95.f}, mx, my));
    const Pixel mid = At(mx, my);
    EXPECT_LT(mid.r, nearClear.r - 40);
    EXPECT_GT(mid.r, 40);
}

TEST_F(SurfaceDrawTest, TheFloorsTilesLieInTheWorldSoTheRunPassesOverThem) {
    Material floor("Floor");
    floor.SetColor({0.8f, 0.8f, 0.8f, 1.f});
    floor.SetMainTexture("Floor");
    AddTrack(floor);
    // Down the middle of a tile (x 0, a lane's centre) from z 2 to 18: the seams every 4
    // units across the track are darker than the tiles between them.
    auto seams = [&](std::vector<float>& at) {
        at.clear();
        Draw();
        int px = 0, py = 0;
        ASSERT_TRUE(Project({0.f, 0.f, 10.f}, px, py));
        const int tile = At(px, py).Sum();
        int top = 0, bottom = 0, x = 0;
        ASSERT_TRUE(Project({0.f, 0.f, 18.f}, x, top));
        ASSERT_TRUE(Project({0.f, 0.f, 2.f}, x, bottom));
        bool inSeam = false;
        for (int y = bottom; y >= top; --y) {
            const bool dark = At(px, y).Sum() < tile - 30;
            if (dark && !inSeam) at.push_back(static_cast<float>(y));
            inSeam = dark;
        }
    };
    std::vector<float> before, after;
    seams(before);
    EXPECT_EQ(before.size(), 4u) << "seams at z 4, 8, 12 and 16";
    // The camera runs on a unit: every seam comes closer, lower in the picture.
    camera->transform().SetPosition({0.f, 9.f, -10.f});
    seams(after);
    ASSERT_EQ(after.size(), before.size());
    for (std::size_t i = 0; i < before.size(); ++i) EXPECT_GT(after[i], before[i]) << "seam " << i;
}

TEST_F(SurfaceDrawTest, AShadowOnAPadLyingOnTheTrackStaysWholeAtAPhonesSize) {
    // A pad lies on the track a little above it, as the speed bands do; a box stands on it.
    Material floor("Floor"), pad("Pad"), box("Box");
    floor.SetColor({0.8f, 0.8f, 0.8f, 1.f});
    pad.SetColor({1.f, 0.6f, 0.1f, 1.f});
    AddTrack(floor);
    Add(PrimitiveMesh::Plane, pad, {0.f, 0.02f, 14.f}, {4.f, 1.f, 2.f});
    Draw();
    int px = 0, py = 0;
    ASSERT_TRUE(Project({0.f, 0.f, 14.f}, px, py));
    const Pixel bare = At(px, py);

    Add(PrimitiveMesh::Cube, box, {0.f, 0.5f, 14.f}, {1.f, 1.f, 1.f});
    Draw();
    // Beside the box, inside the disc's dark middle: every pixel darker than the bare
    // pad (a disc that fought the pad for depth let the pad through in streaks).
    int checked = 0, bright = 0;
    for (float x : {-0.68f, 0.68f})
        for (float z = 13.5f; z <= 14.3f; z += 0.05f) {
            int ix = 0, iy = 0;
            if (!Project({x, 0.f, z}, ix, iy)) continue;
            ++checked;
            bright += At(ix, iy).Sum() > bare.Sum() - 60;
        }
    EXPECT_GT(checked, 20);
    EXPECT_EQ(bright, 0) << "of " << checked << " pixels under the disc";
}

TEST_F(SurfaceDrawTest, AScenesSkyReplacesTheCamerasBackground) {
    Draw();
    EXPECT_TRUE(At(2, 2).Near({0, 0, 0}, 1)) << "the camera's own";
    SceneObject& env = engine.CreateObject("Environment");
    auto& settings = env.AddComponent<SceneRenderSettings>();
    settings.skyColor = Color(1.f, 0.5f, 0.f, 1.f);
    settings.Apply();
    Draw();
    EXPECT_TRUE(At(2, 2).Near({255, 128, 0}, 2));
}

}  // namespace surface_draw_test
