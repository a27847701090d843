/*
 * Checks that renderers sharing a material see each other's changes, until one of them asks for
 * its own copy and is cut off from the shared one.
 */
#include <gtest/gtest.h>

#include "engine/loop/Engine.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

namespace engine {
namespace {

TEST(RendererTest, SharedMaterialChangesEveryUserOwnCopyOnlyOne) {
    Engine engine;
    Material band("Band");
    band.SetColor(Color::red());
    MeshRenderer& a = engine.CreateObject("a").AddComponent<MeshRenderer>();
    MeshRenderer& b = engine.CreateObject("b").AddComponent<MeshRenderer>();
    a.SetSharedMaterial(&band);
    b.SetSharedMaterial(&band);

    band.SetMainTextureOffset({0.f, -0.01f});
    EXPECT_EQ(b.sharedMaterial()->mainTextureOffset(), Vector2(0.f, -0.01f));

    // The first call to material() copies the shared material and installs the copy, so
    // sharedMaterial() returns the copy from then on.
    Material* own = a.material();
    ASSERT_NE(own, &band);
    EXPECT_EQ(own->color(), Color::red()) << "the copy starts from the shared values";
    EXPECT_EQ(own->mainTextureOffset(), Vector2(0.f, -0.01f));
    EXPECT_EQ(a.material(), own) << "made once";
    EXPECT_EQ(a.sharedMaterial(), own);

    own->SetColor(Color::blue());
    EXPECT_EQ(band.color(), Color::red());
    EXPECT_EQ(b.sharedMaterial()->color(), Color::red());

    // A new shared material replaces the copy; asking again copies the new one.
    a.SetSharedMaterial(&band);
    // Must come before the next material() call, which makes a copy again.
    EXPECT_FALSE(a.hasOwnMaterial());
    // Red, not the blue set on the earlier copy, shows that the old copy isn't reused.
    EXPECT_EQ(a.material()->color(), Color::red());
}

}  // namespace
}  // namespace engine
