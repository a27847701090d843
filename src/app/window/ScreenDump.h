#pragma once
// ScreenDump: what a drawn frame shows, as one JSON object, so tests and designers can
// check a layout on any screen without comparing pixels:
//   {"screen": [w, h], "safeArea": [x, y, w, h], "hud": [x, y, w, h],
//    "trackEdges": [xLeft, xRight], "character": [x, y], "savedBalance": 12.5,
//    "texts": [{"text": "+5", "space": "world" | "screen", "rect": [x, y, w, h], "alpha": 1.0}]}
// in pixels of the image from its top-left. The texts and the interface boxes are the
// renderer's own layout of the frame (its draw list, gathered with the layout recorded);
// the track's edges are projected through the view the frame was drawn with. "hud" and
// "trackEdges" are null when the frame has none; "character" is where the middle of the
// character's body is drawn (null without one). "savedBalance" is the money the save
// store holds at that frame, what the balance on the screen is to show.
#include <string>

namespace engine {
class Engine;
}
namespace platform::gl {
struct DrawList;
}

namespace app {

// `list` is the frame drawn from `engine` into a width x height image.
std::string ScreenDumpJson(engine::Engine& engine, const platform::gl::DrawList& list, int width, int height);

}  // namespace app
