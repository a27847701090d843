/*
 * Keeps the names of the layers in one table for the whole process and looks them up in both
 * directions.
 */
#include "engine/physics/LayerMask.h"

namespace engine {
namespace {

// Built on first use, so it is ready even for calls made during static initialisation; layers 1 to
// 31 start with empty names.
std::array<std::string, LayerMask::kLayerCount>& Names() {
    static std::array<std::string, LayerMask::kLayerCount> names{"Default"};
    return names;
}

}  // namespace

int LayerMask::NameToLayer(std::string_view name) {
    // Unnamed layers hold empty strings, so an empty name would otherwise match the first of them.
    if (name.empty()) return -1;
    const auto& names = Names();
    // When two layers share a name, the lower index wins.
    for (int i = 0; i < kLayerCount; ++i)
        if (names[i] == name) return i;
    return -1;
}

// The view points into the table, so don't keep it across a rename or reset of that layer.
std::string_view LayerMask::LayerToName(int layer) {
    if (layer < 0 || layer >= kLayerCount) return {};
    return Names()[layer];
}

void LayerMask::SetLayerName(int layer, std::string_view name) {
    if (layer < 0 || layer >= kLayerCount) return;
    Names()[layer] = std::string(name);
}

void LayerMask::ResetLayerNames() {
    auto& names = Names();
    for (auto& n : names) n.clear();
    names[0] = "Default";
}

}  // namespace engine
