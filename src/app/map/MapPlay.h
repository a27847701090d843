#pragma once
// MapPlay: brings the game up headless on one level from a fresh in-memory save, waits
// for the level scene to be laid out and reads its layout; with the bot, then plays the
// level once and keeps the character's path (its x at every frame's z), the places a
// trap knocked it back and where the level was lost.
#include <optional>
#include <string>
#include <vector>

#include "app/map/LevelLayout.h"

namespace app::map {

struct MapRequest {
    std::string level;       // a level scene's name ("Level3") or its number in the build's order
    std::string contentDir;  // empty: the build's content folder
    bool autoplay = false;
    std::optional<unsigned long long> seed;
};

struct TrackPoint {
    float x = 0, z = 0;
};

struct BotRun {
    std::vector<TrackPoint> path;   // in the order run
    std::vector<TrackPoint> hits;   // where a knock-back began
    bool ended = false;             // the level's result is in (a level that never ends is lost)
    bool won = false;
    std::optional<TrackPoint> lost; // where it was lost
    std::string lostAt;             // what it was lost at ("wall")
};

struct MapPlayResult {
    int status = 0;       // 0, else the exit status for the error
    std::string error;    // why, one line per problem
    LevelLayout layout;
    std::optional<BotRun> bot;
};

MapPlayResult PlayForMap(const MapRequest& request);

}  // namespace app::map
