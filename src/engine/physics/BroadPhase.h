#pragma once
// BroadPhase: finds the pairs of colliders whose world bounds overlap and whose layers
// collide, as candidates for the exact shape test.
//
// Sort and sweep on z: the live proxies stay sorted by the low z of their bounds from one
// step to the next; each step re-sorts them by insertion (near linear when motion is
// coherent, a full sort when many joined at once), copies their bounds into that order,
// and tests each proxy only against those that begin on z before it ends. Proxies laid out
// along z, like the objects of a track, are the good case: each one sees only its few z
// neighbours, never all pairs. The brute-force kind tests every pair; it is the oracle that
// tests and the benchmark compare the sweep with.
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
    BroadPhaseKind kind() const { return kind_; }
    void SetKind(BroadPhaseKind kind) { kind_ = kind; }

    // A proxy joins or leaves the search from the next FindPairs on.
    void Insert(uint32_t id);
    void Erase(uint32_t id);
    std::size_t size() const { return order_.size() - erasedCount_; }

    // Every candidate as (lower id << 32) | higher id, in no particular order; valid until
    // the next call. boxes is indexed by id and holds an entry for every inserted id.
    std::span<const uint64_t> FindPairs(const std::vector<ProxyBox>& boxes);

private:
    void DropErased();
    std::size_t SortAndSweep(const std::vector<ProxyBox>& boxes);
    std::size_t BruteForce(const std::vector<ProxyBox>& boxes);
    uint64_t* Room(std::size_t used, std::size_t more);

    BroadPhaseKind kind_ = BroadPhaseKind::SweepAndPrune;
    std::vector<uint32_t> order_;      // inserted ids; sorted by low z after a sweep
    std::vector<uint8_t> erased_;      // by id
    std::size_t erasedCount_ = 0;
    std::size_t unsortedTail_ = 0;     // ids appended since the last sort
    std::vector<uint64_t> keys_;       // (sortable low z << 32) | id, in sweep order
    // The bounds in sweep order, one array per field, padded at the end (see SortAndSweep).
    std::vector<float> minZ_, maxZ_, minX_, maxX_, minY_, maxY_;
    std::vector<uint32_t> layerBit_, collidesWith_, id_;
    std::vector<uint64_t> pairs_;      // output; its size is its usable capacity
};

}  // namespace engine
