/*
 * Keeps the enabled canvases in a flat list and sorts the root overlays among them into draw order
 * on request. Ties in sortingOrder are settled by comparing the two objects' parent chains, built
 * in scratch vectors that the registry owns, so calls on one registry must not overlap.
 */
#include "engine/ui/CanvasRegistry.h"

#include <algorithm>

#include "engine/loop/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"

namespace engine {
namespace {

// The object and its parents, the root first.
void Chain(const SceneObject& object, std::vector<const SceneObject*>& out) {
    // Clearing keeps the capacity, which lets later calls reuse the memory.
    out.clear();
    for (const Transform* t = &object.transform(); t; t = t->parent()) out.push_back(&t->gameObject());
    std::reverse(out.begin(), out.end());
}

}  // namespace

void CanvasRegistry::Add(Canvas& canvas) {
    // A canvas added twice is listed once, so a single Remove is enough.
    if (std::find(canvases_.begin(), canvases_.end(), &canvas) == canvases_.end()) canvases_.push_back(&canvas);
}

void CanvasRegistry::Remove(Canvas& canvas) { std::erase(canvases_, &canvas); }

int CanvasRegistry::SceneIndex(const SceneObject& object) const {
    const SceneManager& scenes = engine_.scenes();
    for (int i = 0; i < scenes.sceneCount(); ++i)
        if (scenes.GetSceneAt(i) == &object.scene()) return i;
    // An object whose scene is not in the manager's list sorts after those in listed scenes.
    return scenes.sceneCount();
}

bool CanvasRegistry::WalksBefore(const SceneObject& a, const SceneObject& b) {
    if (&a.scene() != &b.scene()) return SceneIndex(a) < SceneIndex(b);
    Chain(a, chainA_);
    Chain(b, chainB_);
    std::size_t level = 0;
    while (level < chainA_.size() && level < chainB_.size() && chainA_[level] == chainB_[level]) ++level;
    // One chain is the start of the other, so the shorter belongs to the ancestor. For the same
    // object the sizes are equal and the answer is false.
    if (level == chainA_.size() || level == chainB_.size()) return chainA_.size() < chainB_.size();  // a parent first
    // The first differing entries share a parent or are both scene roots, so their sibling indices
    // are comparable.
    return chainA_[level]->transform().GetSiblingIndex() < chainB_[level]->transform().GetSiblingIndex();
}

void CanvasRegistry::RootOverlays(std::vector<Canvas*>& out) {
    out.clear();
    for (Canvas* c : canvases_)
        if (c->isActiveAndEnabled() && c->renderMode() == CanvasRenderMode::ScreenSpaceOverlay && c->isRootCanvas())
            out.push_back(c);
    // An insertion sort: a handful of canvases, and std::sort's comparator would rebuild
    // the chains as often.
    for (std::size_t i = 1; i < out.size(); ++i) {
        Canvas* c = out[i];
        std::size_t j = i;
        for (; j > 0; --j) {
            Canvas* before = out[j - 1];
            const bool later = before->sortingOrder() > c->sortingOrder() ||
                               (before->sortingOrder() == c->sortingOrder() &&
                                WalksBefore(c->gameObject(), before->gameObject()));
            // Everything before i is already sorted, so the first canvas that may stay ahead ends
            // the search. Orders 5, 0, 5 become 0, 5, 5, with the hierarchy deciding between the
            // two fives.
            if (!later) break;
            out[j] = before;
        }
        out[j] = c;
    }
}

}  // namespace engine
