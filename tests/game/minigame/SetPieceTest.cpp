/*
 * Checks that a SetPiece shows one of its variants at each enable. Piece() lists the variants on
 * an inactive object and then enables it, and the tests switch it off and on to get a new choice.
 * Shown() gives the visible index, or -1 unless exactly one is visible.
 */
#include "game/minigame/SetPiece.h"

#include <gtest/gtest.h>

#include <set>

#include "engine/scene/Scene.h"
#include "harness/GameHarness.h"

namespace {

class SetPieceTest : public ::testing::Test {
protected:
    SetPiece& Piece(int variants) {
        engine::SceneObject& o = scene.CreateObject("SetPiece");
        o.SetActive(false);
        SetPiece& piece = o.AddComponent<SetPiece>();
        for (int i = 0; i < variants; ++i)
            piece.pieces.emplace_back(&scene.CreateObject("Variant" + std::to_string(i), &o.transform()));
        o.SetActive(true);
        return piece;
    }
    static int Shown(const SetPiece& piece) {
        int shown = -1, count = 0;
        for (std::size_t i = 0; i < piece.pieces.size(); ++i)
            if (piece.pieces[i]->activeSelf()) shown = static_cast<int>(i), ++count;
        return count == 1 ? shown : -1;
    }

    harness::GameHarness h;
    engine::Scene& scene = h.CodeScene("Game");
};

TEST_F(SetPieceTest, EveryEnableShowsExactlyOneVariantAndInTimeEachOfThem) {
    SetPiece& piece = Piece(3);
    std::set<int> seen;
    // If the three were equally likely, 60 rounds would miss a given one with a chance of
    // (2/3)^60, about 3 in 100 billion.
    for (int round = 0; round < 60; ++round) {
        const int shown = Shown(piece);
        ASSERT_GE(shown, 0) << "round " << round;
        seen.insert(shown);
        piece.gameObject().SetActive(false);
        piece.gameObject().SetActive(true);
    }
    EXPECT_EQ(seen.size(), 3u);
}

TEST_F(SetPieceTest, ASingleVariantIsAlwaysShown) {
    SetPiece& piece = Piece(1);
    for (int round = 0; round < 5; ++round) {
        EXPECT_EQ(Shown(piece), 0);
        piece.gameObject().SetActive(false);
        piece.gameObject().SetActive(true);
    }
}

}  // namespace
