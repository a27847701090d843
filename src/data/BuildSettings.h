#pragma once
// BuildSettings: what content/build.json declares for the whole game: the scenes in
// build order, the layer names and the tags objects may carry. Until a tag list is set,
// any tag is accepted (tests and tools load single files without a build.json). Layer
// names are looked up in engine::LayerMask's table, which the content loader fills;
// `layers` records what the file said.
#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace data {

struct BuildSettings {
    static constexpr int kLayerCount = 32;
    using LayerNames = std::array<std::string, kLayerCount>;

    std::vector<std::string> scenes;
    LayerNames layers{"Default"};  // "" where unnamed
    std::vector<std::string> tags;
    bool tagsKnown = false;

    // "Untagged" is always allowed.
    bool IsKnownTag(std::string_view tag) const;
    void SetTags(std::vector<std::string> list);
};

}  // namespace data
