/*
 * Checks tags by exact, case-sensitive match; setting even an empty list ends the accept-anything
 * state, leaving only "Untagged" allowed.
 */
#include "data/BuildSettings.h"

#include <algorithm>

namespace data {

bool BuildSettings::IsKnownTag(std::string_view tag) const {
    if (!tagsKnown || tag == "Untagged") return true;
    return std::find(tags.begin(), tags.end(), tag) != tags.end();
}

void BuildSettings::SetTags(std::vector<std::string> list) {
    tags = std::move(list);
    tagsKnown = true;
}

}  // namespace data
