// The interface's pictures: one for every sprite name the shipped content uses, each its
// own, and names it does not hold left to the plain rectangle.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "app/GameStart.h"
#include "engine/loop/Engine.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "platform/gl/FontAtlas.h"
#include "platform/gl/FrameGatherer.h"
#include "platform/gl/SpriteAtlas.h"

namespace {

using platform::gl::SpriteAtlas;

// Every sprite an Image names, every upgrade's icon and the weapon generations' icons.
std::set<std::string> ContentSpriteNames() {
    std::set<std::string> names;
    // Takes the value of a "sprite" or "icon" key: "icon": "coin" gives coin. An empty value does
    // not match, so images without a sprite add no name.
    const std::regex named("\"(?:sprite|icon)\"\\s*:\\s*\"([^\"]+)\"");
    // Weapon icons are a list, so they take two passes: this captures everything between the
    // brackets, over several lines if need be, and the next pattern picks out each quoted name.
    const std::regex weapons("\"WeaponIcons\"\\s*:\\s*\\[([^\\]]*)\\]");
    const std::regex quoted("\"([^\"]+)\"");
    for (const auto& entry : std::filesystem::recursive_directory_iterator(app::DefaultContentDir())) {
        if (entry.path().extension() != ".json") continue;
        std::ifstream in(entry.path());
        std::stringstream text;
        text << in.rdbuf();
        // The regex iterators point into the string they search, so the text needs a named copy
        // that outlives the loops; the same goes for the list below.
        const std::string s = text.str();
        for (std::sregex_iterator m(s.begin(), s.end(), named), end; m != end; ++m) names.insert((*m)[1]);
        for (std::sregex_iterator m(s.begin(), s.end(), weapons), end; m != end; ++m) {
            const std::string list = (*m)[1];
            for (std::sregex_iterator q(list.begin(), list.end(), quoted); q != end; ++q) names.insert((*q)[1]);
        }
    }
    return names;
}

// Share of a cell's texels whose coverage differs by more than a quarter.
float Difference(const SpriteAtlas& atlas, const SpriteAtlas::Sprite& a, const SpriteAtlas::Sprite& b) {
    // Compares alpha only, the fourth byte of each RGBA texel, so two pictures of one shape in
    // different colours count as the same. A difference of 64 or less out of 255 is put down to
    // soft edges.
    int differ = 0;
    for (int y = 0; y < SpriteAtlas::kCell; ++y)
        for (int x = 0; x < SpriteAtlas::kCell; ++x) {
            const int ia = atlas.pixels()[((a.y + y) * atlas.width() + a.x + x) * 4 + 3];
            const int ib = atlas.pixels()[((b.y + y) * atlas.width() + b.x + x) * 4 + 3];
            differ += std::abs(ia - ib) > 64;
        }
    return static_cast<float>(differ) / (SpriteAtlas::kCell * SpriteAtlas::kCell);
}

TEST(SpriteAtlasTest, EverySpriteTheContentNamesHasItsOwnPictureAndOthersHaveNone) {
    SpriteAtlas atlas;
    EXPECT_EQ(atlas.Find("settings"), nullptr) << "nothing before it is built";
    atlas.Build();
    const std::set<std::string> names = ContentSpriteNames();
    // Without this, a wrong content folder or a pattern that matches nothing would leave the loop
    // below with no names, and the test would pass.
    ASSERT_GE(names.size(), 20u) << "the content's sprite names were not found";
    for (const std::string& name : names) {
        const SpriteAtlas::Sprite* s = atlas.Find(name);
        ASSERT_NE(s, nullptr) << "no picture for " << name;
        EXPECT_GE(s->u0, SpriteAtlas::kPageU);
        // The v coordinate grows downwards in the atlas, so the top edge has the smaller value.
        EXPECT_LT(s->vTop, s->vBottom);
    }
    EXPECT_EQ(atlas.Find(""), nullptr);
    EXPECT_EQ(atlas.Find("no_such_sprite"), nullptr);

    // From here every sprite in the atlas is checked, including those the content does not name.
    const auto& all = atlas.sprites();
    for (std::size_t i = 0; i < all.size(); ++i) {
        // Something drawn, and a transparent border so linear filtering takes nothing
        // from the neighbouring cell.
        int covered = 0, border = 0;
        for (int y = 0; y < SpriteAtlas::kCell; ++y)
            for (int x = 0; x < SpriteAtlas::kCell; ++x) {
                // A cell's x and y are its top-left texel in the atlas, whose rows are width()
                // texels long with 4 bytes each; + 3 is the alpha.
                const int a = atlas.pixels()[((all[i].y + y) * atlas.width() + all[i].x + x) * 4 + 3];
                covered += a > 128;
                if (x == 0 || y == 0 || x == SpriteAtlas::kCell - 1 || y == SpriteAtlas::kCell - 1) border += a > 8;
            }
        // At least a twentieth of the cell, 5%, must be more than half opaque.
        EXPECT_GT(covered, SpriteAtlas::kCell * SpriteAtlas::kCell / 20) << all[i].name << " is (nearly) empty";
        EXPECT_EQ(border, 0) << all[i].name << " touches its cell's edge";
        // Starting at i + 1 compares each pair once and no sprite with itself: three sprites give
        // (0,1), (0,2) and (1,2).
        for (std::size_t j = i + 1; j < all.size(); ++j)
            EXPECT_GT(Difference(atlas, all[i], all[j]), 0.03f) << all[i].name << " looks like " << all[j].name;
    }
}

TEST(SpriteAtlasTest, AnImageOfAKnownSpriteReadsItsPictureAndAnUnknownOneStaysAPlainRectangle) {
    engine::Screen::Reset();
    platform::gl::FontAtlas font;  // unloaded: its white texel is still where plain shapes read
    SpriteAtlas atlas;
    // Must come before Gather, since Find knows no sprite until the atlas is built.
    atlas.Build();
    platform::gl::FrameGatherer gatherer(font, atlas);
    engine::Engine engine;
    engine::SceneObject& root = engine.CreateObject("Canvas");
    root.AddComponent<engine::RectTransform>();
    root.AddComponent<engine::Canvas>();
    auto add = [&](const char* sprite, bool keepAspect) {
        engine::SceneObject& o = engine.CreateObject(sprite, &root.transform());
        o.AddComponent<engine::RectTransform>().SetSizeDelta({100.f, 300.f});
        engine::Image& image = o.AddComponent<engine::Image>();
        image.SetSprite(sprite);
        image.SetPreserveAspect(keepAspect);
    };
    // The order matters: the first image fills vertices 0 to 5 and the second 6 to 11, which the
    // checks below rely on.
    add("close", true);
    add("missing", true);
    platform::gl::DrawList list;
    gatherer.Gather(engine, 540, 960, list);

    // Two images, each a rectangle of two triangles with three vertices.
    ASSERT_EQ(list.ui.vertices().size(), 12u);
    // Keeping its aspect, the square picture fits the tall rectangle as a centred square;
    // the plain rectangle has no aspect of its own and fills it.
    auto height = [&](int first) {
        // The bounds start inside out, so the first vertex replaces both and no corner order is
        // assumed.
        float lo = 1e9f, hi = -1e9f;
        for (int i = first; i < first + 6; ++i) {
            lo = std::min(lo, list.ui.vertices()[i].y);
            hi = std::max(hi, list.ui.vertices()[i].y);
        }
        return hi - lo;
    };
    // The largest square in 100 x 300 has a side of 100. The frame is gathered at 540 x 960, yet
    // the height is not halved, so vertices are in the engine's screen units.
    EXPECT_FLOAT_EQ(height(0), 100.f);
    EXPECT_FLOAT_EQ(height(6), 300.f);
    const SpriteAtlas::Sprite* close = atlas.Find("close");
    std::set<float> us;
    for (int i = 0; i < 6; ++i) us.insert(list.ui.vertices()[i].u);
    // Six vertices share two u values, the picture's left and right edges, and the set folds the
    // repeats.
    EXPECT_EQ(us, (std::set<float>{close->u0, close->u1}));
    // With all its vertices on one white texel, the plain rectangle samples a constant and shows
    // its own colour.
    for (int i = 6; i < 12; ++i) EXPECT_EQ(list.ui.vertices()[i].u, font.whiteU());
}

}  // namespace
