#pragma once
// A throwaway content folder for tests that load assets, templates or scenes from data;
// removed with the object.
#include "support/TempFolder.h"

namespace coretest {

using TempContent = support::TempFolder;

}  // namespace coretest
