#include "engine/physics/BroadPhase.h"

#include <algorithm>
#include <bit>
#include <limits>

namespace engine {
namespace {

// Entries past the end of the sweep arrays; see SortAndSweep.
constexpr std::size_t kPadding = 1;

// Maps a float to an unsigned key with the same order (negatives below positives).
uint32_t SortableBits(float f) {
    uint32_t bits = std::bit_cast<uint32_t>(f);
    return (bits & 0x80000000u) ? ~bits : (bits | 0x80000000u);
}

uint64_t PairKey(uint32_t a, uint32_t b) {
    return (uint64_t{std::min(a, b)} << 32) | std::max(a, b);
}

bool Overlap(const ProxyBox& a, const ProxyBox& b) {
    return a.minZ <= b.maxZ && b.minZ <= a.maxZ && a.minX <= b.maxX && b.minX <= a.maxX && a.minY <= b.maxY &&
           b.minY <= a.maxY;
}

void InsertionSort(std::vector<uint64_t>& keys) {
    for (std::size_t i = 1; i < keys.size(); ++i) {
        uint64_t k = keys[i];
        std::size_t j = i;
        for (; j > 0 && keys[j - 1] > k; --j) keys[j] = keys[j - 1];
        keys[j] = k;
    }
}

}  // namespace

void BroadPhase::Insert(uint32_t id) {
    if (id >= erased_.size()) erased_.resize(id + 1, 0);
    erased_[id] = 0;
    order_.push_back(id);
    ++unsortedTail_;
}

void BroadPhase::Erase(uint32_t id) {
    if (id >= erased_.size() || erased_[id]) return;
    erased_[id] = 1;
    ++erasedCount_;
}

void BroadPhase::DropErased() {
    if (erasedCount_ == 0) return;
    std::size_t out = 0;
    for (uint32_t id : order_) {
        if (erased_[id]) {
            erased_[id] = 0;
            continue;
        }
        order_[out++] = id;
    }
    order_.resize(out);
    erasedCount_ = 0;
    unsortedTail_ = std::min(unsortedTail_, out);
}

uint64_t* BroadPhase::Room(std::size_t used, std::size_t more) {
    if (used + more > pairs_.size()) pairs_.resize(std::max<std::size_t>(2 * pairs_.size(), used + more + 256));
    return pairs_.data() + used;
}

std::span<const uint64_t> BroadPhase::FindPairs(const std::vector<ProxyBox>& boxes) {
    DropErased();
    const std::size_t count = kind_ == BroadPhaseKind::BruteForce ? BruteForce(boxes) : SortAndSweep(boxes);
    return {pairs_.data(), count};
}

std::size_t BroadPhase::SortAndSweep(const std::vector<ProxyBox>& boxes) {
    const std::size_t n = order_.size();
    keys_.resize(n);
    for (std::size_t k = 0; k < n; ++k) {
        const uint32_t id = order_[k];
        keys_[k] = (uint64_t{SortableBits(boxes[id].minZ)} << 32) | id;
    }
    // Ties on z break by id, so the order (and the pair output) is deterministic.
    if (unsortedTail_ * 8 > n) {
        std::sort(keys_.begin(), keys_.end());  // many newcomers: a scene just loaded
    } else {
        InsertionSort(keys_);
    }
    unsortedTail_ = 0;

    // A padding entry whose low z is NaN: NaN compares false with everything, so it ends
    // every scan, even one from an unbounded box, without a bounds check.
    const std::size_t padded = n + kPadding;
    for (auto* v : {&minZ_, &maxZ_, &minX_, &maxX_, &minY_, &maxY_}) v->resize(padded);
    for (auto* v : {&layerBit_, &collidesWith_, &id_}) v->resize(padded);
    for (std::size_t k = 0; k < n; ++k) {
        const uint32_t id = static_cast<uint32_t>(keys_[k]);
        const ProxyBox& b = boxes[id];
        order_[k] = id;
        id_[k] = id;
        minZ_[k] = b.minZ;
        maxZ_[k] = b.maxZ;
        minX_[k] = b.minX;
        maxX_[k] = b.maxX;
        minY_[k] = b.minY;
        maxY_[k] = b.maxY;
        layerBit_[k] = b.layerBit;
        collidesWith_[k] = b.collidesWith;
    }
    for (std::size_t k = n; k < padded; ++k) {
        minZ_[k] = std::numeric_limits<float>::quiet_NaN();
        maxZ_[k] = minX_[k] = maxX_[k] = minY_[k] = maxY_[k] = 0.f;
        layerBit_[k] = collidesWith_[k] = id_[k] = 0;
    }

    // Each proxy against the ones after it that begin on z before it ends. Only the scan
    // along z branches; every candidate writes its pair and only an overlap advances the
    // count, as overlap on x and y is the unpredictable part.
    std::size_t count = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const float endZ = maxZ_[i], x0 = minX_[i], x1 = maxX_[i], y0 = minY_[i], y1 = maxY_[i];
        const uint32_t mask = collidesWith_[i], id = id_[i];
        for (std::size_t j = i + 1; minZ_[j] <= endZ; ++j) {
            const bool hit = (minX_[j] <= x1) & (x0 <= maxX_[j]) & (minY_[j] <= y1) & (y0 <= maxY_[j]) &
                             ((mask & layerBit_[j]) != 0);
            *Room(count, 1) = PairKey(id, id_[j]);
            count += hit;
        }
    }
    return count;
}

std::size_t BroadPhase::BruteForce(const std::vector<ProxyBox>& boxes) {
    std::size_t count = 0;
    const std::size_t n = order_.size();
    for (std::size_t i = 0; i < n; ++i) {
        const ProxyBox& a = boxes[order_[i]];
        for (std::size_t j = i + 1; j < n; ++j) {
            const ProxyBox& b = boxes[order_[j]];
            if (!Overlap(a, b) || !(a.collidesWith & b.layerBit)) continue;
            *Room(count, 1) = PairKey(order_[i], order_[j]);
            ++count;
        }
    }
    return count;
}

}  // namespace engine
