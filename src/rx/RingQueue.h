#pragma once
// RingQueue<T>: a first-in first-out queue on one growing buffer. It allocates only when
// it outgrows its buffer, so a stream that queues and drains values every frame (Delay)
// stops allocating once it has seen its longest backlog. T must be default-constructible.
#include <cstddef>
#include <utility>
#include <vector>

namespace rx::detail {

template <class T>
class RingQueue {
public:
    bool empty() const { return count_ == 0; }
    std::size_t size() const { return count_; }

    T& front() { return items_[head_]; }

    void push(T value) {
        if (count_ == items_.size()) Grow();
        items_[(head_ + count_) % items_.size()] = std::move(value);
        ++count_;
    }

    void pop() {
        items_[head_] = T{};  // let go of what the value held
        head_ = (head_ + 1) % items_.size();
        --count_;
    }

private:
    void Grow() {
        std::vector<T> bigger(items_.empty() ? 8 : items_.size() * 2);
        for (std::size_t i = 0; i < count_; ++i) bigger[i] = std::move(items_[(head_ + i) % items_.size()]);
        items_.swap(bigger);
        head_ = 0;
    }

    std::vector<T> items_;
    std::size_t head_ = 0;
    std::size_t count_ = 0;
};

}  // namespace rx::detail
