#pragma once
// TouchSlots: the pointers a platform's touches take, 1..kSlots in the order fingers land
// (pointer 0 is the mouse), looked up by the platform's own touch id. A finger beyond the
// last slot gets none until one lifts. Never allocates.
#include <array>
#include <cstddef>
#include <cstdint>

namespace engine {

class TouchSlots {
public:
    static constexpr int kSlots = 10;

    // The touch's pointer, taking a free one when `allocate`; -1 when it has none.
    int Find(std::int64_t id, bool allocate) {
        for (std::size_t i = 0; i < ids_.size(); ++i)
            if (used_[i] && ids_[i] == id) return static_cast<int>(i) + 1;
        if (!allocate) return -1;
        for (std::size_t i = 0; i < ids_.size(); ++i)
            if (!used_[i]) {
                used_[i] = true;
                ids_[i] = id;
                return static_cast<int>(i) + 1;
            }
        return -1;
    }
    void Free(int pointer) {
        if (pointer >= 1 && pointer <= kSlots) used_[static_cast<std::size_t>(pointer - 1)] = false;
    }
    // Frees every slot held, calling release(pointer) for each, lowest first.
    template <typename Release>
    void ReleaseAll(Release release) {
        for (std::size_t i = 0; i < ids_.size(); ++i)
            if (used_[i]) {
                used_[i] = false;
                release(static_cast<int>(i) + 1);
            }
    }

private:
    std::array<std::int64_t, kSlots> ids_{};
    std::array<bool, kSlots> used_{};
};

}  // namespace engine
