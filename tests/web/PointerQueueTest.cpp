// The canvas' touches and mouse as the pointers a frame's sink receives.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/WindowSurface.h"
#include "platform/web/PointerQueue.h"

namespace {

using platform::web::PointerQueue;

// Writes down what reaches it: "d1@10,20", "m0@5,5", "u2", "bg1".
class Recorder final : public engine::WindowEventSink {
public:
    std::vector<std::string> seen;
    static std::string At(engine::Vector2 p) {
        return std::to_string(static_cast<int>(p.x)) + "," + std::to_string(static_cast<int>(p.y));
    }
    void OnPointerDown(int p, engine::Vector2 at) override { seen.push_back("d" + std::to_string(p) + "@" + At(at)); }
    void OnPointerMove(int p, engine::Vector2 at) override { seen.push_back("m" + std::to_string(p) + "@" + At(at)); }
    void OnPointerUp(int p) override { seen.push_back("u" + std::to_string(p)); }
    void OnKey(engine::KeyCode, bool) override {}
    void OnBackground(bool bg) override { seen.push_back(bg ? "bg1" : "bg0"); }
    void OnQuitRequested() override {}
};

TEST(PointerQueueTest, TouchesTakeTheirOwnPointersInOrderAndFreeThemOnRelease) {
    PointerQueue q;
    Recorder r;
    q.Touch(PointerQueue::Down, 700, {10, 20});
    q.Touch(PointerQueue::Down, 701, {30, 40});  // a second finger while the first holds
    q.Touch(PointerQueue::Move, 700, {12, 22});
    q.Touch(PointerQueue::Up, 700, {12, 22});
    q.Touch(PointerQueue::Move, 999, {1, 1});    // never landed: ignored
    q.Touch(PointerQueue::Down, 702, {50, 60});  // takes the freed first slot
    q.Deliver(r);
    EXPECT_EQ(r.seen, (std::vector<std::string>{"d1@10,20", "d2@30,40", "m1@12,22", "u1", "d1@50,60"}));
    EXPECT_EQ(q.size(), 0u);

    // An eleventh finger is ignored until one lifts.
    PointerQueue full;
    Recorder fr;
    for (int i = 0; i < 11; ++i) full.Touch(PointerQueue::Down, i, {0, 0});
    full.Deliver(fr);
    ASSERT_EQ(fr.seen.size(), PointerQueue::kTouchSlots);
    EXPECT_EQ(fr.seen.back(), "d10@0,0");
}

TEST(PointerQueueTest, AMouseDragIsPointerZeroInCanvasPixelsWhereverItMoves) {
    PointerQueue q;
    Recorder r;
    q.MouseMove({500, 500});             // not held: nothing
    q.MouseDown({40, 50}, {140, 250});   // the canvas sits at (100, 200) on the page
    q.MouseMove({90, 180});              // outside the canvas: still steering, negative allowed
    q.MouseUp();
    q.MouseUp();                         // a second release is nothing
    q.Deliver(r);
    EXPECT_EQ(r.seen, (std::vector<std::string>{"d0@40,50", "m0@-10,-20", "u0"}));
}

TEST(PointerQueueTest, ReleaseAllLetsGoOfEverythingHeld) {
    PointerQueue q;
    Recorder r;
    q.MouseDown({1, 1}, {1, 1});
    q.Touch(PointerQueue::Down, 5, {2, 2});
    q.Touch(PointerQueue::Down, 6, {3, 3});
    q.Touch(PointerQueue::Up, 5, {2, 2});
    q.ReleaseAll();
    q.ReleaseAll();
    q.Deliver(r);
    EXPECT_EQ(r.seen, (std::vector<std::string>{"d0@1,1", "d1@2,2", "d2@3,3", "u1", "u0", "u2"}));
}

TEST(PointerQueueTest, AFullQueueDropsMovesButKeepsPressesAndReleasesInOrder) {
    PointerQueue q;
    Recorder r;
    q.Touch(PointerQueue::Down, 1, {0, 0});
    while (q.size() < PointerQueue::kCapacity) q.Touch(PointerQueue::Move, 1, {1, 1});
    q.Touch(PointerQueue::Move, 1, {2, 2});  // dropped
    q.Touch(PointerQueue::Up, 1, {3, 3});    // kept, in the place of a move
    EXPECT_EQ(q.size(), PointerQueue::kCapacity);
    q.Deliver(r);
    EXPECT_EQ(r.seen.front(), "d1@0,0");
    EXPECT_EQ(r.seen.back(), "u1");
    EXPECT_EQ(r.seen[r.seen.size() - 2], "m1@1,1");
}

}  // namespace
