#pragma once
// LayerMask: a bit set of the 32 physics layers, and the process-wide table of layer
// names (filled by the data loader from the build file; layer 0 is "Default" until told
// otherwise). Masks are plain ints so that data fields and queries can carry them.
#include <array>
#include <string>
#include <string_view>

namespace engine {

struct LayerMask {
    static constexpr int kLayerCount = 32;
    static constexpr int AllLayers = ~0;
    static constexpr int None = 0;

    int value = 0;

    constexpr LayerMask() = default;
    constexpr LayerMask(int mask) : value(mask) {}
    constexpr operator int() const { return value; }

    // -1 when no layer has that name.
    static int NameToLayer(std::string_view name);
    // Empty for an unnamed or out-of-range layer.
    static std::string_view LayerToName(int layer);
    // Indices outside 0..31 are ignored.
    static void SetLayerName(int layer, std::string_view name);
    // Back to the start-up table (only layer 0 named).
    static void ResetLayerNames();

    // The mask of the named layers; unknown names add nothing.
    template <class... Names>
    static int GetMask(const Names&... names) {
        return (0 | ... | MaskOf(std::string_view(names)));
    }

private:
    static int MaskOf(std::string_view name) {
        int layer = NameToLayer(name);
        return layer < 0 ? 0 : static_cast<int>(1u << layer);
    }
};

}  // namespace engine
