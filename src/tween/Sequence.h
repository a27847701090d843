#pragma once
// Sequence: a tween that plays other tweens and callbacks on one timeline. Items are
// laid out when added (a child's length is its delay plus its duration times its loops,
// one loop if endless) and the layout is fixed once the sequence starts; children are
// then driven by the sequence, not by the manager. Each child reads its start value when
// its own time comes. Completing the sequence completes every child and runs every
// callback not yet run, in insertion order; killing it kills the children.
// Sequences play once (SetLoops is ignored).
#include "tween/Tween.h"

namespace tween {

class Sequence : public Tween {
public:
    Sequence() = default;
    // A new empty sequence in the current engine.
    static Sequence Create();

    // At the current end of the timeline.
    Sequence& Append(Tween child);
    // At the start of the item added last.
    Sequence& Join(Tween child);
    Sequence& Insert(float atSeconds, Tween child);
    Sequence& AppendInterval(float seconds);
    Sequence& AppendCallback(Callback callback);
    Sequence& InsertCallback(float atSeconds, Callback callback);

private:
    explicit Sequence(Tween t) : Tween(t) {}
};

}  // namespace tween
