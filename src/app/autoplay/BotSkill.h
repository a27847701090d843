#pragma once
// BotSkill: how well the bot's hands and eyes work. The perfect bot acts on what it sees
// in the frame it sees it and its finger lands exactly where it means to drag; a person
// acts a quarter of a second late, swings the finger past the lane it aims for and back,
// and now and then takes the worse of two gates that look alike. The balance report
// tunes the levels on the person, so a curve it measures holds for players.
#include <string_view>

namespace app {

struct BotSkill {
    float reactionSeconds = 0;  // what comes into view is acted on this much later
    // The finger follows the lane it aims for as a spring: its own frequency (0: no
    // spring, it lands where it aims) and damping ratio (below 1 it overshoots).
    float steerHertz = 0;
    float steerDamping = 1;
    // Of two gates in a row whose worth is within `closeShare` of each other, the share
    // of rows in which the bot goes for the worse one.
    float wrongChoiceShare = 0;
    float closeShare = 0;
    // A person's form varies from run to run: each run's reaction time and finger spring
    // are drawn within this share either side of the values above.
    float spread = 0;

    static BotSkill Perfect();
    // The balance report's player.
    static BotSkill Person();
    // "perfect" or "person"; false for any other name.
    static bool FromName(std::string_view name, BotSkill& out);
};

}  // namespace app
