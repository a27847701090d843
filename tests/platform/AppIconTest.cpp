// The page's home-screen icons: a rounded one shown as it is, and a full-bleed one whose
// pistol survives any launcher's mask (only the middle circle is sure to be kept).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include "platform/gl/AppIcon.h"

namespace {

using platform::gl::AppIcon;
using platform::gl::IconShape;

struct Case {
    int size;
    IconShape shape;
};

// One pass over the texels gathers the counts for both shapes; the shape then decides whether the
// corners or the counts outside the circle are judged.
TEST(AppIconTest, ThePistolReadsAndAMaskKeepsItWholeAndOnlyTheRoundedIconHasTransparentCorners) {
    for (const Case c : {Case{192, IconShape::Rounded}, Case{512, IconShape::Rounded}, Case{192, IconShape::FullBleed},
                         Case{512, IconShape::FullBleed}}) {
        const bool rounded = c.shape == IconShape::Rounded;
        SCOPED_TRACE(::testing::Message() << c.size << (rounded ? " rounded" : " full bleed"));
        const auto rgba = AppIcon::Paint(c.size, c.shape);
        ASSERT_EQ(rgba.size(), static_cast<std::size_t>(c.size) * c.size * 4);
        // Rows follow one another, four bytes to a texel: at size 192, texel (1, 2) starts at byte
        // (2 * 192 + 1) * 4 = 1540.
        auto texel = [&](int x, int y) { return &rgba[(static_cast<std::size_t>(y) * c.size + x) * 4]; };
        const float middle = c.size * 0.5f, safe = AppIcon::kSafeRadius * c.size;
        int white = 0, whiteOutsideSafe = 0, seeThrough = 0;
        for (int y = 0; y < c.size; ++y)
            for (int x = 0; x < c.size; ++x) {
                const std::uint8_t* t = texel(x, y);
                // Counted before the white test below, whose continue would skip the see-through
                // texels.
                seeThrough += t[3] < 255;
                if (t[0] < 250 || t[1] < 250 || t[2] < 250 || t[3] < 255) continue;
                ++white;
                // Measured from the texel's centre, hence the half: at size 192 the middle is 96,
                // and texel 95 lies 0.5 from it on that axis.
                whiteOutsideSafe += std::hypot(x + 0.5f - middle, y + 0.5f - middle) > safe;
            }
        // At least a tenth of the area must be white: more than 3686 texels at size 192.
        EXPECT_GT(white, c.size * c.size / 10) << "the pistol is too small to read";
        if (rounded) {
            for (const auto& [x, y] : {std::pair{0, 0}, {c.size - 1, 0}, {0, c.size - 1}, {c.size - 1, c.size - 1}})
                EXPECT_EQ(texel(x, y)[3], 0) << "corner " << x << "," << y;
            // Opaque side middles show that the rounding takes only the corners and the shape
            // still reaches the edge.
            for (const auto& [x, y] : {std::pair{c.size / 2, 0}, {0, c.size / 2}, {c.size / 2, c.size - 1}})
                EXPECT_EQ(texel(x, y)[3], 255) << "edge " << x << "," << y;
        } else {
            EXPECT_EQ(whiteOutsideSafe, 0) << "a mask would cut the pistol";
            EXPECT_EQ(seeThrough, 0) << "a full-bleed icon has no transparent texel";
        }
    }
}

}  // namespace
