// ObjectStorage: scene things reuse the blocks the ones before them freed, a Ref to a
// destroyed thing reads empty whatever now lives in its block, and a scene built again
// in place of one destroyed takes nothing from the heap for its objects, transforms,
// components and their lists.
#include "engine/scene/ObjectStorage.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "engine/loop/Engine.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Scene.h"
#include "support/AllocationCounter.h"

namespace object_storage_test {

using engine::ObjectStorage;

class Small : public engine::Component {
public:
    int value = 7;
};

// Past the largest pooled block: the heap's as usual.
class Large : public engine::Component {
public:
    unsigned char bytes[ObjectStorage::kLargestBlock + 200] = {};
};

TEST(ObjectStorageTest, BlocksAreAlignedWholeAndReusedBySize) {
    // {size allocated, size allocated next}: the same block when both round to one size.
    struct Case {
        std::size_t first, second;
        bool sameBlock;
    };
    const Case cases[] = {
        {1, 16, true},
        {17, 32, true},
        {32, 33, false},
        {ObjectStorage::kLargestBlock, ObjectStorage::kLargestBlock - 15, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.first) + " then " + std::to_string(c.second));
        void* a = ObjectStorage::Allocate(c.first);
        ASSERT_EQ(reinterpret_cast<std::uintptr_t>(a) % 16, 0u);
        std::memset(a, 0xAB, c.first);  // the whole block is usable (the sanitizer checks)
        ObjectStorage::Free(a, c.first);
        void* b = ObjectStorage::Allocate(c.second);
        std::memset(b, 0xCD, c.second);
        EXPECT_EQ(a == b, c.sameBlock);
        ObjectStorage::Free(b, c.second);
    }
    // Larger blocks come from the heap and go back to it.
    void* big = ObjectStorage::Allocate(ObjectStorage::kLargestBlock * 4);
    std::memset(big, 0, ObjectStorage::kLargestBlock * 4);
    ObjectStorage::Free(big, ObjectStorage::kLargestBlock * 4);
}

TEST(ObjectStorageTest, RefToDestroyedThingStaysEmptyWhenItsBlockIsReused) {
    engine::Engine engine;
    engine::Scene& scene = engine.scenes().CreateScene("S");
    engine::SceneObject& first = scene.CreateObject("first");
    Small& firstSmall = first.AddComponent<Small>();
    Large& firstLarge = first.AddComponent<Large>();
    const engine::Ref<engine::SceneObject> oldObject(&first);
    const engine::Ref<Small> oldSmall(&firstSmall);
    const engine::Ref<Large> oldLarge(&firstLarge);
    const void* smallBlock = &firstSmall;
    engine.Destroy(first);
    engine.Tick(1.f / 60);
    ASSERT_FALSE(oldObject);

    engine::SceneObject& second = scene.CreateObject("second");
    Small& secondSmall = second.AddComponent<Small>();
    second.AddComponent<Large>();
    EXPECT_EQ(static_cast<const void*>(&secondSmall), smallBlock);  // the freed block, taken back
    EXPECT_EQ(oldSmall.Get(), nullptr);
    EXPECT_EQ(oldLarge.Get(), nullptr);
    EXPECT_EQ(oldObject.Get(), nullptr);
    EXPECT_EQ(engine::Ref<Small>(&secondSmall).Get(), &secondSmall);
    EXPECT_EQ(secondSmall.value, 7);
}

// A tree of objects with components and children, as a scene file makes.
void BuildTree(engine::Scene& scene, int roots) {
    for (int r = 0; r < roots; ++r) {
        engine::SceneObject& root = scene.CreateObject("root");
        root.AddComponent<Small>();
        for (int c = 0; c < 6; ++c) {
            engine::SceneObject& child = scene.CreateObject("child", &root.transform());
            child.AddComponent<Small>();
            child.AddComponent<Small>();
            child.AddComponent<Small>();
            child.AddComponent<Small>();  // past the four the component list starts with
        }
    }
}

TEST(ObjectStorageTest, SceneBuiltAgainInPlaceOfOneDestroyedTakesNothingFromTheHeap) {
    engine::Engine engine;
    engine::Scene& scene = engine.scenes().CreateScene("S");
    for (int round = 0; round < 2; ++round) {  // the second round finds the engine's own lists grown
        BuildTree(scene, 40);
        engine.Tick(1.f / 60);
        for (engine::SceneObject* root : std::vector<engine::SceneObject*>(scene.rootObjects()))
            engine.Destroy(*root);
        engine.Tick(1.f / 60);
        ASSERT_EQ(scene.objectCount(), 0u);
    }

    support::AllocationWindow window;
    BuildTree(scene, 40);
    EXPECT_EQ(window.count(), 0);
    EXPECT_EQ(scene.objectCount(), 40u * 7u);
}

}  // namespace object_storage_test
