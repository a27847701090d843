#pragma once
// LevelLayout: what a loaded level scene places on its track, read from the scene as the
// game laid it out (template children and the finish rows included): each object's kind,
// its footprint seen from above, where it stands, the range it swings or walks over and
// the texts a designer wants beside it (a gate's kind and value, a health, a speed).
// Reading changes nothing in the scene.
#include <string>
#include <vector>

#include "app/map/Canvas.h"

namespace engine {
class Engine;
}

namespace app::map {

enum class MapKind {
    Gate,        // a gate whose value helps (0 or more)
    BadGate,     // a gate whose value hurts
    Trap,
    Mover,
    SpeedUp,
    SlowDown,
    Enemy,
    Wall,
    Upgrade,
    Dummy,
    Domino,
    Station,     // a fill or evolve station to shoot
    SetPiece,    // the pile its bullets wait on
    Belt,        // the band carrying them to the minigame
    Minigame,
    FinishLine,
    Hexagon,     // one object of the finish rows
    EndLine,
};
inline constexpr int kMapKindCount = static_cast<int>(MapKind::EndLine) + 1;

struct MapThing {
    MapKind kind = MapKind::Trap;
    float x = 0, z = 0;                      // where the scene places it (world)
    float xMin = 0, xMax = 0, zMin = 0, zMax = 0;  // its footprint (world)
    bool swings = false;                     // a mover's or an enemy's sideways range:
    float swingMin = 0, swingMax = 0;        // world x of its turning points
    int planks = 0, bricks = 0;              // a gate's barrier, in hits
    std::vector<std::string> label;          // lines, as shown beside it
};

struct LevelLayout {
    std::string scene;          // "Level3"
    int level = 0;              // its place in the build's order, from 1
    int chapter = 0;            // from 1
    float trackStart = -10, trackEnd = 0;  // world z of the track's ends
    float trackLeft = -6, trackRight = 6;  // world x of its edges
    Rgba ground{191, 227, 245}, sky{126, 200, 242};  // the chapter's colours
    std::vector<MapThing> things;
};

// The objects of every loaded scene but the main one (build position 0); the track's
// extent from the level's environment. `scene`, `level`, `chapter` and the colours are
// left for the caller, who knows which level it loaded.
LevelLayout ReadLayout(engine::Engine& engine);

}  // namespace app::map
