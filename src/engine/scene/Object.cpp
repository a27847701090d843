#include "engine/scene/Object.h"

#include <vector>

#include "engine/log/Assert.h"

namespace engine {
namespace {

struct Slot {
    Object* object = nullptr;
    uint32_t generation = 1;
    uint32_t nextFree = 0;
};

// Slot 0 stays empty so that a zero handle is null. Dead slots keep the free list.
struct HandleTable {
    std::vector<Slot> slots{Slot{}};
    uint32_t freeHead = 0;

    Handle Acquire(Object* object) {
        // Zero means no free slot, since slot 0 is never handed out.
        uint32_t index = freeHead;
        if (index != 0) {
            freeHead = slots[index].nextFree;
        } else {
            index = static_cast<uint32_t>(slots.size());
            slots.push_back(Slot{});
        }
        slots[index].object = object;
        return Handle{index, slots[index].generation};
    }

    void Release(Handle handle) {
        // Only the handle's own object lets it go, once: anything else would free a slot
        // that a live object (or the free list) still owns.
        const bool owned = handle.index != 0 && handle.index < slots.size() &&
                           slots[handle.index].generation == handle.generation;
        CHAMBER_ASSERT(owned && "released a handle that is not live");
        if (!owned) return;
        Slot& slot = slots[handle.index];
        slot.object = nullptr;
        ++slot.generation;
        if (slot.generation == 0) slot.generation = 1;
        slot.nextFree = freeHead;
        freeHead = handle.index;
    }
};

HandleTable& Table() {
    static HandleTable table;
    return table;
}

}  // namespace

Object::Object() : handle_(Table().Acquire(this)) {}

// Runs after the derived destructors, so the handle still resolves during them.
Object::~Object() { Table().Release(handle_); }

Object* Object::Resolve(Handle handle) {
    HandleTable& table = Table();
    if (handle.index == 0 || handle.index >= table.slots.size()) return nullptr;
    const Slot& slot = table.slots[handle.index];
    return slot.generation == handle.generation ? slot.object : nullptr;
}

}  // namespace engine
