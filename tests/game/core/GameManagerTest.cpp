/*
 * Checks which events the game rules raise for start, win and lose, and what IsGameEnded answers
 * while each is being delivered. The fixture listens to all event types on a real bus and records
 * the type together with the flag at that moment. This matters because subscribers may ask for the
 * flag from inside a callback, where it still has its old value.
 */
#include "game/core/GameManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "game/core/EventManager.h"
#include "engine/scene/Scene.h"
#include "harness/GameHarness.h"

namespace {

enum class Call { Start, Win, Lose };

struct Seen {
    GameEventType type;
    bool endedDuringDelivery;
    friend bool operator==(const Seen&, const Seen&) = default;
};

class GameManagerTest : public ::testing::Test {
protected:
    GameManagerTest() {
        engine::SceneObject& object = h.CodeScene("Game").CreateObject("Bus");
        bus = &object.AddComponent<EventManager>();
        bus->AddAllEventTypes();
        for (int i = 0; i < GAME_EVENT_TYPE_COUNT; ++i) {
            const auto type = static_cast<GameEventType>(i);
            // Listening to all types makes an unexpected event show up too. The callback looks up
            // game when it runs, so it follows the pointer when a test swaps in a new manager.
            bus->SubscribeEvent(type, [this, type] { seen.push_back({type, game->IsGameEnded()}); });
        }
    }

    void Do(Call c) {
        switch (c) {
            case Call::Start: game->StartGame(); break;
            case Call::Win: game->WinGame(); break;
            case Call::Lose: game->LoseGame(); break;
        }
    }

    harness::GameHarness h;
    EventManager* bus = nullptr;
    std::unique_ptr<GameManager> game = std::make_unique<GameManager>();
    std::vector<Seen> seen;
};

TEST_F(GameManagerTest, CallSequencesRaiseTheirEventsBeforeTheFlagMoves) {
    using E = GameEventType;
    constexpr bool open = false, ended = true;
    struct Case {
        const char* name;
        std::vector<Call> calls;
        std::vector<Seen> expected;
        bool endedAfter;
    };
    // In "start re-arms", the win sets the flag after GameEnd, so GameStart is still delivered as
    // ended. The flag clears after that, and the second win raises both its events again. Without
    // the start, a second win or a loss raises nothing.
    const std::vector<Case> cases{
        {"win", {Call::Win}, {{E::GameWon, open}, {E::GameEnd, open}}, true},
        {"win twice", {Call::Win, Call::Win}, {{E::GameWon, open}, {E::GameEnd, open}}, true},
        {"lose", {Call::Lose}, {{E::GameLost, open}, {E::GameEnd, open}}, true},
        {"lose after win", {Call::Win, Call::Lose}, {{E::GameWon, open}, {E::GameEnd, open}}, true},
        {"start twice", {Call::Start, Call::Start}, {{E::GameStart, open}, {E::GameStart, open}}, false},
        {"start re-arms",
         {Call::Win, Call::Start, Call::Win},
         {{E::GameWon, open}, {E::GameEnd, open}, {E::GameStart, ended}, {E::GameWon, open}, {E::GameEnd, open}},
         true},
        {"start then lose then win",
         {Call::Start, Call::Lose, Call::Win},
         {{E::GameStart, open}, {E::GameLost, open}, {E::GameEnd, open}},
         true},
        {"start after loss",
         {Call::Lose, Call::Start},
         {{E::GameLost, open}, {E::GameEnd, open}, {E::GameStart, ended}},
         false},
    };
    for (const Case& c : cases) {
        // A new manager resets the flag for each row, while the bus and its subscriptions carry
        // over.
        game = std::make_unique<GameManager>();
        seen.clear();
        for (Call call : c.calls) Do(call);
        EXPECT_EQ(seen, c.expected) << c.name;
        EXPECT_EQ(game->IsGameEnded(), c.endedAfter) << c.name;
    }
}

TEST_F(GameManagerTest, WinFromInsideGameWonIsDeliveredAgain) {
    // The flag moves only after both events, so a re-entrant win is not guarded.
    bool again = true;
    bus->SubscribeEvent(GameEventType::GameWon, [&] {
        // The exchange returns true only the first time, which limits the recursion to one extra
        // win.
        if (std::exchange(again, false)) game->WinGame();
    });
    game->WinGame();
    using E = GameEventType;
    // The outer GameWon is recorded, then the handler's inner win raises GameWon and GameEnd and
    // returns, and the outer win goes on to its own GameEnd.
    const std::vector<GameEventType> expected{E::GameWon, E::GameWon, E::GameEnd, E::GameEnd};
    std::vector<GameEventType> types;
    for (const Seen& s : seen) types.push_back(s.type);
    EXPECT_EQ(types, expected);
    EXPECT_TRUE(game->IsGameEnded());
}

}  // namespace
