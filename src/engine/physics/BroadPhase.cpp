#include "engine/physics/BroadPhase.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace engine {
namespace {

// Entries past the end of the sweep arrays; see SortAndSweep.
constexpr std::size_t kPadding = 1;

// The bounds of a ProxyBox by axis (0 x, 1 y, 2 z).
constexpr float ProxyBox::*kMin[3] = {&ProxyBox::minX, &ProxyBox::minY, &ProxyBox::minZ};
constexpr float ProxyBox::*kMax[3] = {&ProxyBox::maxX, &ProxyBox::maxY, &ProxyBox::maxZ};

// Maps a float to an unsigned key with the same order (negatives below positives).
uint32_t SortableBits(float f) {
    uint32_t bits;
    std::memcpy(&bits, &f, sizeof bits);
    return (bits & 0x80000000u) ? ~bits : (bits | 0x80000000u);
}

uint64_t PairKey(uint32_t a, uint32_t b) {
    return (uint64_t{std::min(a, b)} << 32) | std::max(a, b);
}

bool Overlap(const ProxyBox& a, const ProxyBox& b) {
    return a.minZ <= b.maxZ && b.minZ <= a.maxZ && a.minX <= b.maxX && b.minX <= a.maxX && a.minY <= b.maxY &&
           b.minY <= a.maxY;
}

// Sorts by insertion while that stays cheap: coherent motion moves each key a step or
// two. Past a budget of moves (many keys jumped far) it gives up and returns false.
bool InsertionSort(uint64_t* keys, std::size_t n) {
    std::size_t budget = 4 * n + 64;
    for (std::size_t i = 1; i < n; ++i) {
        const uint64_t k = keys[i];
        std::size_t j = i;
        for (; j > 0 && keys[j - 1] > k; --j) keys[j] = keys[j - 1];
        keys[j] = k;
        const std::size_t moved = i - j;
        if (moved > budget) return false;
        budget -= moved;
    }
    return true;
}

unsigned Bit(bool b) { return b; }

// Scratch and per-proxy arrays grow with room to spare, never to the exact count: pooled
// objects switch their colliders on for the first time in the middle of play (the first
// shots of a run), and a frame then must not reallocate. Below kMinRoom entries, never.
constexpr std::size_t kMinRoom = 512;
template <class V>
void MakeRoom(V& v, std::size_t n) {
    if (n <= v.capacity()) return;
    std::size_t room = std::max(kMinRoom, v.capacity());
    while (room < n) room *= 2;
    v.reserve(room);
}

}  // namespace

void BroadPhase::Insert(uint32_t id) {
    MakeRoom(erased_, id + 1);
    if (id >= erased_.size()) erased_.resize(id + 1, 0);
    erased_[id] = 0;
    MakeRoom(order_, order_.size() + 1);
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

// The spread on an axis is the mean distance of the centres from their mean, which one far
// proxy moves much less than it would move their variance; divided by the proxies' mean
// length on that axis, it says how many lengths apart they lie, and a sweep's candidates
// shrink as it grows. Unbounded proxies have no centre and are left out. Unless free, the
// current axis stays until another one's figure is kSwitchRatio times larger.
int BroadPhase::ChooseAxis(const std::vector<ProxyBox>& boxes, bool free) {
    MakeRoom(centres_, 3 * order_.size());
    centres_.resize(3 * order_.size());
    double sum[3] = {}, length[3] = {};
    std::size_t counted = 0;
    for (uint32_t id : order_) {
        const ProxyBox& b = boxes[id];
        // Twice the centre, which changes no ratio.
        const float c[3] = {b.minX + b.maxX, b.minY + b.maxY, b.minZ + b.maxZ};
        const float e[3] = {b.maxX - b.minX, b.maxY - b.minY, b.maxZ - b.minZ};
        if (!std::isfinite(c[0] + c[1] + c[2] + e[0] + e[1] + e[2])) continue;
        for (int a = 0; a < 3; ++a) {
            centres_[3 * counted + a] = c[a];
            sum[a] += c[a];
            length[a] += e[a];
        }
        ++counted;
    }
    if (counted < 2) return axis_;
    double mean[3], deviation[3] = {}, figure[3];
    for (int a = 0; a < 3; ++a) mean[a] = sum[a] / double(counted);
    for (std::size_t k = 0; k < counted; ++k)
        for (int a = 0; a < 3; ++a) deviation[a] += std::fabs(centres_[3 * k + a] - mean[a]);
    for (int a = 0; a < 3; ++a) figure[a] = deviation[a] / std::max(length[a], std::numeric_limits<double>::min());
    int widest = axis_;
    for (int a = 0; a < 3; ++a)
        if (figure[a] > figure[widest]) widest = a;
    if (free || figure[widest] > kSwitchRatio * figure[axis_]) return widest;
    return axis_;
}

// keys_[0, sortedHead) were in order at the last sweep; the rest are newcomers.
void BroadPhase::Sort(std::size_t sortedHead) {
    const std::size_t n = keys_.size();
    if (sortedHead == 0 || !InsertionSort(keys_.data(), sortedHead)) {
        std::sort(keys_.begin(), keys_.end());  // a first fill, a new axis, or a shuffle
        return;
    }
    if (sortedHead == n) return;
    std::sort(keys_.begin() + static_cast<std::ptrdiff_t>(sortedHead), keys_.end());
    MakeRoom(merged_, n);
    merged_.resize(n);
    std::merge(keys_.begin(), keys_.begin() + static_cast<std::ptrdiff_t>(sortedHead),
               keys_.begin() + static_cast<std::ptrdiff_t>(sortedHead), keys_.end(), merged_.begin());
    keys_.swap(merged_);
}

std::size_t BroadPhase::SortAndSweep(const std::vector<ProxyBox>& boxes) {
    const std::size_t n = order_.size();
    const std::size_t sortedHead = n - std::min(unsortedTail_, n);
    const int axis = ChooseAxis(boxes, sortedHead == 0);
    const bool sameAxis = axis == axis_;
    axis_ = axis;
    const int u = (axis + 1) % 3, v = (axis + 2) % 3;
    const auto lo = kMin[axis], hi = kMax[axis];

    MakeRoom(keys_, n);
    keys_.resize(n);
    for (std::size_t k = 0; k < n; ++k) {
        const uint32_t id = order_[k];
        keys_[k] = (uint64_t{SortableBits(boxes[id].*lo)} << 32) | id;
    }
    // Ties break by id, so the order (and the pair output) is deterministic.
    Sort(sameAxis ? sortedHead : 0);
    unsortedTail_ = 0;

    // A padding entry whose low end is NaN: NaN compares false with everything, so it
    // ends every scan, even one from an unbounded box, without a bounds check.
    const std::size_t padded = n + kPadding;
    for (auto* f : {&lo_, &hi_, &u0_, &u1_, &v0_, &v1_}) {
        MakeRoom(*f, padded);
        f->resize(padded);
    }
    for (auto* f : {&layerBit_, &collidesWith_, &id_}) {
        MakeRoom(*f, padded);
        f->resize(padded);
    }
    const auto uLo = kMin[u], uHi = kMax[u], vLo = kMin[v], vHi = kMax[v];
    for (std::size_t k = 0; k < n; ++k) {
        const uint32_t id = static_cast<uint32_t>(keys_[k]);
        const ProxyBox& b = boxes[id];
        order_[k] = id;
        id_[k] = id;
        lo_[k] = b.*lo;
        hi_[k] = b.*hi;
        u0_[k] = b.*uLo;
        u1_[k] = b.*uHi;
        v0_[k] = b.*vLo;
        v1_[k] = b.*vHi;
        layerBit_[k] = b.layerBit;
        collidesWith_[k] = b.collidesWith;
    }
    for (std::size_t k = n; k < padded; ++k) {
        lo_[k] = std::numeric_limits<float>::quiet_NaN();
        hi_[k] = u0_[k] = u1_[k] = v0_[k] = v1_[k] = 0.f;
        layerBit_[k] = collidesWith_[k] = id_[k] = 0;
    }

    // Each proxy against the ones after it that begin before it ends. Only the scan along
    // the axis branches; every candidate writes its pair and only an overlap advances the
    // count, as overlap on the other two axes is the unpredictable part.
    std::size_t count = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const float end = hi_[i], a0 = u0_[i], a1 = u1_[i], b0 = v0_[i], b1 = v1_[i];
        const uint32_t mask = collidesWith_[i], id = id_[i];
        for (std::size_t j = i + 1; lo_[j] <= end; ++j) {
            const unsigned hit = Bit(u0_[j] <= a1) & Bit(a0 <= u1_[j]) & Bit(v0_[j] <= b1) & Bit(b0 <= v1_[j]) &
                                 Bit((mask & layerBit_[j]) != 0);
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
