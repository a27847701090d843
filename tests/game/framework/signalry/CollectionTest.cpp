// Collections: add and remove without duplicates, the list operations, the untyped
// view, and lists in asset files.
#include "game/framework/signalry/Collection.h"

#include <gtest/gtest.h>

#include "game/framework/signalry/SignalryTestSupport.h"
#include "harness/GameHarness.h"

namespace {

// Exercises the typed list calls, the untyped view that passes items as std::any, and lists read
// from JSON assets. Add keeps the entries unique while Insert and writing by index do not, so a
// collection can still hold duplicates. Only the tests with scene objects or assets need a
// harness; the others use collections as plain local values.
TEST(CollectionTest, AddAndRemoveOnlyChangeTheListWhenThatMakesSense) {
    Signalry::IntCollection c;
    c.Add(1);
    c.Add(2);
    c.Add(1);
    EXPECT_EQ(c.ToArray(), (std::vector<int>{1, 2}));
    EXPECT_FALSE(c.Remove(5));
    EXPECT_TRUE(c.Remove(1));
    EXPECT_EQ(c.ToArray(), (std::vector<int>{2}));

    // Insert and set by index do not check for duplicates.
    c.Insert(0, 2);
    // The list is 2, 2 at this point; adding 3 and overwriting index 2 gives 2, 2, 2, which Add
    // alone would not produce.
    c.Add(3);
    c[2] = 2;
    EXPECT_EQ(c.ToArray(), (std::vector<int>{2, 2, 2}));
    EXPECT_EQ(c.IndexOf(2), 0);
    EXPECT_EQ(c.IndexOf(3), -1);
    // Removes one entry by position, so the two equal ones beside it stay.
    c.RemoveAt(1);
    EXPECT_EQ(c.Count(), 2u);
    c.Clear();
    EXPECT_EQ(c.Count(), 0u);
}

TEST(CollectionTest, ToStringNamesTheTypeAndCount) {
    Signalry::StringCollection c;
    c.Add("a");
    c.Add("b");
    EXPECT_EQ(c.ToString(), "Collection<std::string>(2)");
}

TEST(CollectionTest, UntypedViewReadsAndWritesItemsOfItsType) {
    Signalry::FloatCollection c;
    c.Add(1.f);
    Signalry::BaseCollection& base = c;
    EXPECT_TRUE(base.ContainsItem(std::any(1.f)));
    // std::any(1) holds an int, and the item type has to match exactly: 1 is not converted to 1.f.
    EXPECT_FALSE(base.ContainsItem(std::any(1)));
    base.SetItem(0, std::any(4.f));
    base.SetItem(0, std::any(std::string("x")));  // wrong type: ignored
    base.SetItem(3, std::any(5.f));               // out of range: ignored
    EXPECT_EQ(std::any_cast<float>(base.GetItem(0)), 4.f);
    // Index 1 is past the single item; such a read returns an empty std::any.
    EXPECT_FALSE(base.GetItem(1).has_value());
    EXPECT_EQ(base.Type(), typeid(float));
}

TEST(CollectionTest, SceneThingsCompareByTargetAndEmptyOnesMatchEachOther) {
    harness::GameHarness h;
    engine::Scene& scene = h.CodeScene();
    engine::SceneObject& a = scene.CreateObject("A");
    Signalry::SceneObjectCollection c;
    c.Add(&a);
    // Entries count as equal when they point at the same object, so the second Add changes
    // nothing.
    c.Add(&a);
    EXPECT_EQ(c.Count(), 1u);
    EXPECT_TRUE(c.Contains(&a));
    h.engine().Destroy(a);
    h.Step(1);
    EXPECT_TRUE(c.Contains(nullptr));  // its entry reads empty once the object is gone
}

TEST(CollectionTest, AssetFilesGiveTheList) {
    harness::GameHarness h;
    fwtest::TempContent content(h.engine());
    // 255 is the largest uint8_t, so the top of the range is covered too. The asset is looked up
    // by its name, without folder or extension.
    content.Asset("Levels", R"({"type": "ByteCollection", "_list": [1, 2, 255]})");
    content.Asset("Flags", R"({"type": "BoolCollection", "_list": [true, false, true]})");
    auto* levels = data::Resources::Get<Signalry::ByteCollection>("Levels");
    ASSERT_TRUE(levels);
    EXPECT_EQ(levels->ToArray(), (std::vector<uint8_t>{1, 2, 255}));
    auto* flags = data::Resources::Get<Signalry::BoolCollection>("Flags");
    ASSERT_TRUE(flags);
    EXPECT_EQ(flags->ToArray(), (std::vector<bool>{true, false, true}));
}

}  // namespace
