#pragma once
// SpscQueue: a fixed-size queue between exactly one producer thread and one consumer
// thread, without locks: each side only writes its own index, so neither ever waits for
// the other. A full queue refuses the item rather than block the producer.
#include <array>
#include <atomic>
#include <cstddef>

namespace engine {

template <class T, std::size_t Capacity>
class SpscQueue {
    static_assert(Capacity >= 2 && (Capacity & (Capacity - 1)) == 0, "capacity is a power of two");

public:
    // Producer side. False (the item dropped) when the queue is full.
    bool Push(const T& item) {
        const std::size_t tail = tail_.load(std::memory_order_relaxed);
        if (tail - head_.load(std::memory_order_acquire) == Capacity) return false;
        items_[tail & (Capacity - 1)] = item;
        tail_.store(tail + 1, std::memory_order_release);
        return true;
    }

    // Consumer side. False when there is nothing to take.
    bool Pop(T& item) {
        const std::size_t head = head_.load(std::memory_order_relaxed);
        if (head == tail_.load(std::memory_order_acquire)) return false;
        item = items_[head & (Capacity - 1)];
        head_.store(head + 1, std::memory_order_release);
        return true;
    }

private:
    std::array<T, Capacity> items_{};
    alignas(64) std::atomic<std::size_t> head_{0};  // next to pop; written by the consumer
    alignas(64) std::atomic<std::size_t> tail_{0};  // next to fill; written by the producer
};

}  // namespace engine
