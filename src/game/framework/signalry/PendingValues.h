#pragma once
// PendingValues<T>: what an owner stores for its delayed calls until they fire, in
// reusable slots; the slot's index is the token the delayed call carries. Slots are
// reused once taken, so a steady stream of calls stops allocating.
#include <cstdint>
#include <utility>
#include <vector>

namespace Signalry {

template <class T>
class PendingValues {
public:
    uint32_t Put(const T& value) {
        if (!free_.empty()) {
            const uint32_t slot = free_.back();
            free_.pop_back();
            slots_[slot] = value;
            return slot;
        }
        slots_.push_back(value);
        return static_cast<uint32_t>(slots_.size() - 1);
    }

    // The value stored under `slot`, which becomes free.
    T Take(uint32_t slot) {
        free_.push_back(slot);
        return std::move(slots_[slot]);
    }

    std::size_t pending() const { return slots_.size() - free_.size(); }

private:
    std::vector<T> slots_;
    std::vector<uint32_t> free_;
};

}  // namespace Signalry
