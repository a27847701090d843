// WalkList: re-entrant delivery. Entries removed during a walk are skipped (never
// another one called twice), additions wait for the next walk, walks nest, and cleaning
// happens after the outermost walk, outside it.
#include "engine/scene/WalkList.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <ostream>
#include <string>

#include "support/AllocationCounter.h"

namespace engine {
namespace walk_list_test {

// Earlier and later are meant in walk order, not by index: in a backwards walk of 1 2 3 4, entry 3
// comes earlier than entry 2 and entry 1 later.
enum class Act { RemoveEarlier, RemoveLater, RemoveSelf, Add, NestedRaiseRemovingLast, RemoveAll };

struct Case {
    const char* name;
    bool backwards;
    Act act;  // done by entry 2 of 1 2 3 4, once
    // What the two raises are expected to hear, one digit per entry called; the nested case puts
    // the inner walk's digits in brackets.
    std::string first, second;
};
// gtest finds this by argument-dependent lookup, so it has to stay in the namespace of Case; a
// failure then prints the name instead of raw bytes.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class Reentrant : public ::testing::TestWithParam<Case> {
protected:
    WalkList<int> list;
    std::string heard;
    // Set at the first visit to entry 2 and never cleared, so the second raise changes nothing and
    // only shows what the first one left.
    bool acted = false;

    void Raise() {
        auto visit = [this](int id, std::size_t index) { Visit(id, index); };
        if (GetParam().backwards) list.WalkBackwards(visit);
        else list.Walk(visit);
    }
    std::size_t IndexOf(int id) const {
        return list.Find([id](int v) { return v == id; });
    }
    // The id is recorded before the act, so entry 2 is heard even when it removes itself or clears
    // the list.
    void Visit(int id, std::size_t index) {
        heard += std::to_string(id);
        if (id != 2 || acted) return;
        acted = true;
        const bool back = GetParam().backwards;
        switch (GetParam().act) {
            case Act::RemoveEarlier: list.Remove(IndexOf(back ? 3 : 1)); break;  // called already
            case Act::RemoveLater: list.Remove(IndexOf(back ? 1 : 3)); break;    // not called yet
            case Act::RemoveSelf: list.Remove(index); break;
            case Act::Add: list.Add(5); break;
            case Act::NestedRaiseRemovingLast:
                heard += "(";
                // The inner callback records on its own instead of going through Visit. Entry 4
                // goes while both walks are under way, and both must skip it: the inner one hears
                // 123, the outer one goes on with 3 alone, giving "12(123)3".
                list.Walk([this](int inner) {
                    heard += std::to_string(inner);
                    if (inner == 3) list.Remove(IndexOf(4));
                });
                heard += ")";
                break;
            case Act::RemoveAll: list.Clear(); break;
        }
    }
};

TEST_P(Reentrant, RemovedEntriesAreSkippedAndAddedOnesWait) {
    for (int id = 1; id <= 4; ++id) list.Add(id);
    Raise();
    EXPECT_EQ(heard, GetParam().first);
    heard.clear();
    Raise();
    EXPECT_EQ(heard, GetParam().second);
    // Comparing the count with the string's length works because each id is a single digit.
    EXPECT_EQ(list.count(), GetParam().second.size());
}

// An added entry goes to the end, so the next forward walk hears 5 last ("12345") and the next
// backward one hears it first ("54321").
const Case kCases[] = {
    {"RemoveEarlier", false, Act::RemoveEarlier, "1234", "234"},
    {"RemoveLater", false, Act::RemoveLater, "124", "124"},
    {"RemoveSelf", false, Act::RemoveSelf, "1234", "134"},
    {"AddDuringWalk", false, Act::Add, "1234", "12345"},
    {"NestedRaise", false, Act::NestedRaiseRemovingLast, "12(123)3", "123"},
    {"RemoveAll", false, Act::RemoveAll, "12", ""},
    {"BackwardsRemoveEarlier", true, Act::RemoveEarlier, "4321", "421"},
    {"BackwardsRemoveLater", true, Act::RemoveLater, "432", "432"},
    {"BackwardsRemoveSelf", true, Act::RemoveSelf, "4321", "431"},
    {"BackwardsAddDuringWalk", true, Act::Add, "4321", "54321"},
};

INSTANTIATE_TEST_SUITE_P(Cases, Reentrant, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Tells when it is destroyed, and may then change the list it was in.
struct Noisy {
    std::function<void()> onDestroy;
    ~Noisy() {
        if (onDestroy) onDestroy();
    }
};

// The inner walk removes entry 0, yet "inner done" is traced first: the value lives until the
// outer walk has ended as well. walking() still reads 1 while the values are being destroyed, so
// the removal made from entry 0's destructor is itself deferred, then picked up before that
// cleaning ends. Only the middle entry is left.
TEST(WalkList, RemovedValuesAreDestroyedAfterTheOutermostWalkOutsideIt) {
    WalkList<std::unique_ptr<Noisy>> list;
    WalkList<std::unique_ptr<Noisy>>* self = &list;
    std::string trace;
    for (int i = 0; i < 3; ++i) list.Add(std::make_unique<Noisy>());
    // The first one's destruction removes the third, which goes in the same cleaning.
    Noisy* third = list[2].get();
    list[0]->onDestroy = [&] {
        trace += "0 gone(walking=" + std::to_string(self->walking()) + ") ";
        self->Remove(self->Find([&](const std::unique_ptr<Noisy>& p) { return p.get() == third; }));
    };
    list[2]->onDestroy = [&] { trace += "2 gone "; };
    list.Walk([&](std::unique_ptr<Noisy>&, std::size_t i) {
        if (i != 1) return;
        list.Walk([&](std::unique_ptr<Noisy>&, std::size_t j) {
            if (j == 1) list.Remove(0);
        });
        trace += "inner done ";
    });
    EXPECT_EQ(trace, "inner done 0 gone(walking=1) 2 gone ");
    EXPECT_EQ(list.count(), 1u);
    list.Clear();
}

TEST(WalkList, ACallbackMayDestroyTheList) {
    auto list = std::make_unique<WalkList<int>>();
    for (int i = 0; i < 3; ++i) list->Add(i);
    int visited = 0;
    // Had the outer walk gone on to a second entry, visited would be 2 and the callback would call
    // Walk through a null pointer.
    list->Walk([&](int) {
        ++visited;
        list->Walk([&](int) { list.reset(); });  // the inner and the outer walk both stop
    });
    EXPECT_EQ(visited, 1);
    EXPECT_EQ(list, nullptr);
}

TEST(WalkList, HoldDefersCleaningAndMovedEntriesLearnTheirIndex) {
    struct Slot {
        std::size_t index;
    };
    // Called with an entry and its new index when cleaning shifts it, which keeps the index stored
    // in the slot fit for a later Remove.
    struct Tell {
        void operator()(Slot* s, std::size_t i) const { s->index = i; }
    };
    Slot slots[4];
    WalkList<Slot*, Tell> list;
    for (Slot& s : slots) s.index = list.Add(&s);
    {
        WalkList<Slot*, Tell>::Hold hold(list);
        list.Remove(slots[0].index);
        // Index 2 is still right after the first removal only because the hold keeps the entries
        // in place; the count drops at once all the same.
        list.Remove(slots[2].index);
        EXPECT_EQ(list.count(), 2u);
        EXPECT_EQ(slots[3].index, 3u) << "nothing moves while held";
    }
    // Releasing the hold closes the gaps: slot 1 moves from index 1 to 0, and slot 3 from 3 to 1.
    EXPECT_EQ(slots[1].index, 0u);
    EXPECT_EQ(slots[3].index, 1u);
    EXPECT_EQ(list[slots[3].index], &slots[3]);
}

TEST(WalkList, SteadyWalksAllocateNothing) {
    WalkList<std::shared_ptr<int>> list;
    auto spare = std::make_shared<int>(0);
    for (int i = 0; i < 8; ++i) list.Add(std::make_shared<int>(i));
    // Warm-up goes from 8 entries to 7, back to 8 with spare, to 7, to 8 with the null and ends at
    // 7. The measured round starts at 7 and also peaks at 8, so it needs no more room. Adding
    // spare only shares its ownership, and an empty shared_ptr owns no heap block.
    auto churn = [&] {
        list.Walk([&](const std::shared_ptr<int>& v, std::size_t i) {
            if (*v == 3) list.Remove(i);
        });
        list.Add(spare);  // back for the next round
        list.Walk([&](const std::shared_ptr<int>& v, std::size_t i) {
            if (v == spare) list.Remove(i);
        });
        list.Add(std::shared_ptr<int>());
        // The null has to be gone before the next round, whose first walk dereferences each entry.
        list.RemoveIf([](const std::shared_ptr<int>& v) { return !v; });
    };
    *spare = 3;
    churn();  // warm-up: the lists reach their sizes
    support::AllocationCounter::Begin();
    churn();
    EXPECT_EQ(support::AllocationCounter::End(), 0);
}

}  // namespace walk_list_test
}  // namespace engine
