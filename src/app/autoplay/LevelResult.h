#pragma once
// LevelResult: how one level went, as the progress line and the balance table tell it.
#include <string>

namespace app {

struct LevelResult {
    int level = 0;         // the level number the player sees
    int chapter = 0;       // the chapter the player sees (first is 1)
    bool won = false;
    float seconds = 0;     // game time from the run's start to its end
    float money = 0;       // balance at the end panel minus balance at the start
    int shots = 0;         // bullets fired
    int gates = 0;         // gates the character ran through
    float distance = 0;    // world units run
    std::string where;     // lost: what it was lost at ("trap obstacle", "no end within 180 s")
    int knocks = 0;        // times a trap knocked the character back
    float cheapestUpgrade = 0;  // the price of the cheapest upgrade the shop offers at the end (0: no shop)
};

}  // namespace app
