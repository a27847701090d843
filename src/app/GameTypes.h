#pragma once
// Makes every game component and asset type known to data files by class name.
namespace data {
class ComponentRegistry;
}

namespace app {

void RegisterGameTypes(data::ComponentRegistry& registry);

}  // namespace app
