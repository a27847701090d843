/*
 * Forwards timeline edits to the TweenManager, which holds the sequence's record; a Sequence is
 * only a handle to it. Create gets the manager as a service of the current engine, while the edits
 * use TweenManager::Current and do nothing when it returns null. The edits return *this so that
 * calls can be chained.
 */
#include "tween/Sequence.h"

#include "engine/loop/Engine.h"
#include "tween/TweenManager.h"

namespace tween {

Sequence Sequence::Create() { return Sequence(engine::Engine::Current().Service<TweenManager>().CreateSequence()); }

Sequence& Sequence::Append(Tween child) {
    // The last argument selects the end of the timeline; Insert passes false there, together with
    // its own time.
    if (TweenManager* m = TweenManager::Current()) m->SequenceInsert(*this, 0.f, child, true);
    return *this;
}

Sequence& Sequence::Join(Tween child) {
    if (TweenManager* m = TweenManager::Current()) {
        // The start time comes from the record, so a handle that Find cannot resolve adds nothing.
        if (auto* r = m->Find(*this)) m->SequenceInsert(*this, r->lastInsert, child, false);
    }
    return *this;
}

Sequence& Sequence::Insert(float atSeconds, Tween child) {
    if (TweenManager* m = TweenManager::Current()) m->SequenceInsert(*this, atSeconds, child, false);
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    if (TweenManager* m = TweenManager::Current()) m->SequenceInterval(*this, seconds);
    return *this;
}

Sequence& Sequence::AppendCallback(Callback callback) {
    if (TweenManager* m = TweenManager::Current()) m->SequenceCallback(*this, 0.f, true, std::move(callback));
    return *this;
}

Sequence& Sequence::InsertCallback(float atSeconds, Callback callback) {
    if (TweenManager* m = TweenManager::Current()) m->SequenceCallback(*this, atSeconds, false, std::move(callback));
    return *this;
}

}  // namespace tween
