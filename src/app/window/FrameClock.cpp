#include "app/window/FrameClock.h"

namespace app {

int FrameClock::Advance(double elapsed) {
    if (elapsed > 0.0) owed_ += elapsed;
    int frames = 0;
    while (owed_ >= kStep - kSlack && frames < kMostFramesAtOnce) {
        owed_ -= kStep;
        ++frames;
    }
    if (owed_ >= kStep) owed_ = 0.0;  // beyond what is worth catching up
    return frames;
}

}  // namespace app
