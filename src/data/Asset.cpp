#include "data/Asset.h"

namespace data {

Asset::~Asset() = default;

}  // namespace data
