#pragma once
// BroadPhase: finds the pairs of colliders whose world bounds overlap and whose layers
// collide, as candidates for the exact shape test.
//
// Sort and sweep on the axis of the widest spread: each step measures, on x, y and z, how
// far the proxies' centres lie apart for their length on that axis, and sweeps on the
// axis where that is largest, so a track laid out along any axis is the good case: each
// proxy sees only its few neighbours on that axis, never all pairs. The axis changes only
// when another one is clearly better (see kSwitchRatio), so a layout near a tie does not
// flip it, and with it a full sort, every step.
//
// The live proxies stay sorted by the low end of their bounds on that axis from one step
// to the next; each step re-sorts them by insertion (near linear when motion is coherent,
// cut over to a full sort when it is not), sorts the newcomers apart and merges them in,
// copies the bounds into that order, and tests each proxy only against those that begin
// before it ends. The brute-force kind tests every pair; it is the oracle that tests and
// the benchmark compare the sweep with.
//
// Ids are the PhysicsWorld's proxy slots. No allocation once the arrays have grown.
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace engine {

enum class BroadPhaseKind : uint8_t { SweepAndPrune, BruteForce };

// One proxy's world bounds and layer bits, written by the world each step.
struct ProxyBox {
    float minX, maxX, minY, maxY, minZ, maxZ;
    uint32_t layerBit;      // 1 << layer
    uint32_t collidesWith;  // the layers that this one's layer collides with
};

class BroadPhase {
public:
    // How much wider, for the proxies' length, another axis's spread must be before the
    // sweep moves to it.
    static constexpr double kSwitchRatio = 1.4;

    BroadPhaseKind kind() const { return kind_; }
    void SetKind(BroadPhaseKind kind) { kind_ = kind; }
    // The axis of the sweep (0 x, 1 y, 2 z): the one the last sweep ran on.
    int axis() const { return axis_; }

    // A proxy joins or leaves the search from the next FindPairs on.
    void Insert(uint32_t id);
    void Erase(uint32_t id);
    std::size_t size() const { return order_.size() - erasedCount_; }

    // Every candidate as (lower id << 32) | higher id, in no particular order; valid until
    // the next call. boxes is indexed by id and holds an entry for every inserted id.
    std::span<const uint64_t> FindPairs(const std::vector<ProxyBox>& boxes);

private:
    void DropErased();
    int ChooseAxis(const std::vector<ProxyBox>& boxes, bool free);
    void Sort(std::size_t sortedHead);
    std::size_t SortAndSweep(const std::vector<ProxyBox>& boxes);
    std::size_t BruteForce(const std::vector<ProxyBox>& boxes);
    uint64_t* Room(std::size_t used, std::size_t more);

    BroadPhaseKind kind_ = BroadPhaseKind::SweepAndPrune;
    int axis_ = 2;
    std::vector<uint32_t> order_;      // inserted ids; sorted by low end on axis_ after a sweep
    std::vector<uint8_t> erased_;      // by id
    std::size_t erasedCount_ = 0;
    std::size_t unsortedTail_ = 0;     // ids appended since the last sort
    std::vector<uint64_t> keys_;       // (sortable low end << 32) | id, in sweep order
    std::vector<uint64_t> merged_;     // scratch for merging the newcomers in
    std::vector<float> centres_;       // scratch for ChooseAxis: x, y, z per proxy
    // The bounds in sweep order, one array per field, padded at the end (see SortAndSweep):
    // lo_/hi_ on the sweep axis, u and v on the other two.
    std::vector<float> lo_, hi_, u0_, u1_, v0_, v1_;
    std::vector<uint32_t> layerBit_, collidesWith_, id_;
    std::vector<uint64_t> pairs_;      // output; its size is its usable capacity
};

}  // namespace engine
