#pragma once
// PageRasteriser: whether the browser draws this page on a GPU or on the CPU, asked once
// of a throwaway WebGL 2 context (before the canvas' own is made, since a context's
// antialiasing is fixed when it is made) and kept for the page's life.
#include "platform/web/CanvasLayout.h"

namespace platform::web {

Rasteriser PageRasteriser();

}  // namespace platform::web
