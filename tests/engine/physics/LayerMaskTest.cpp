/*
 * Exercises the static layer name table and the masks built from it. The fixture resets the table
 * before and after each test, since names set in one test would otherwise still be there for the
 * next.
 */
#include "engine/physics/LayerMask.h"

#include <gtest/gtest.h>

#include <string>

namespace engine {
namespace {

class LayerMaskTest : public ::testing::Test {
protected:
    void SetUp() override {
        LayerMask::ResetLayerNames();
        LayerMask::SetLayerName(7, "Gate");
        LayerMask::SetLayerName(9, "Player");
    }
    void TearDown() override { LayerMask::ResetLayerNames(); }
};

TEST_F(LayerMaskTest, NamesAndMasks) {
    EXPECT_EQ(LayerMask::NameToLayer("Default"), 0);
    EXPECT_EQ(LayerMask::NameToLayer("Gate"), 7);
    EXPECT_EQ(LayerMask::NameToLayer("Nope"), -1);
    EXPECT_EQ(LayerMask::NameToLayer(""), -1) << "unnamed layers are not found by an empty name";
    EXPECT_EQ(LayerMask::LayerToName(9), "Player");
    EXPECT_EQ(LayerMask::LayerToName(3), "");
    EXPECT_EQ(LayerMask::LayerToName(32), "");

    EXPECT_EQ(LayerMask::GetMask("Gate"), 1 << 7);
    // An unknown name adds no bit, so the result is 128 | 512 = 640 with or without "Nope".
    EXPECT_EQ(LayerMask::GetMask("Gate", std::string("Player"), "Nope"), (1 << 7) | (1 << 9));
    EXPECT_EQ(LayerMask::GetMask("Nope"), 0);

    LayerMask::SetLayerName(31, "Top");
    // Bit 31 is the sign bit of int, so the shift is done unsigned and then cast.
    EXPECT_EQ(LayerMask::GetMask("Top"), static_cast<int>(1u << 31));
    LayerMask::SetLayerName(40, "Ignored");
    EXPECT_EQ(LayerMask::NameToLayer("Ignored"), -1);
}

}  // namespace
}  // namespace engine
