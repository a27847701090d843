#include "app/autoplay/BotSkill.h"

namespace app {

BotSkill BotSkill::Perfect() { return BotSkill{}; }

// A quarter of a second is a thumb's usual reaction to something new on screen; a
// damping of 0.45 at 1.6 Hz swings about a fifth past the aim and settles within a
// second, as a dragging finger does; one close call in five goes the wrong way; a run's
// form lies within a quarter either side of that.
BotSkill BotSkill::Person() {
    BotSkill s;
    s.reactionSeconds = 0.25f;
    s.steerHertz = 1.6f;
    s.steerDamping = 0.45f;
    s.wrongChoiceShare = 0.2f;
    s.closeShare = 0.3f;
    s.spread = 0.25f;
    return s;
}

bool BotSkill::FromName(std::string_view name, BotSkill& out) {
    if (name == "perfect") {
        out = Perfect();
        return true;
    }
    if (name == "person") {
        out = Person();
        return true;
    }
    return false;
}

}  // namespace app
