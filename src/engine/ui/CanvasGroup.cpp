/*
 * Answers what the canvas groups around an object add up to, by walking from the object towards
 * the root on each call, with nothing cached. Alpha multiplies over the whole walk, while the two
 * permission queries stop at the first group that refuses.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/math/Mathf.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace engine {
namespace {

// Calls visit for each enabled group from `object` upwards, until one ignores its parents
// or visit returns false.
template <class Visit>
void ForEachGroupUp(const SceneObject& object, Visit visit) {
    for (const Transform* t = &object.transform(); t; t = t->parent()) {
        const CanvasGroup* g = t->gameObject().GetComponent<CanvasGroup>();
        // A disabled group is passed over entirely, so its ignoreParentGroups does not end the
        // walk either.
        if (!g || !g->enabled()) continue;
        if (!visit(*g) || g->ignoreParentGroups()) return;
    }
}

}  // namespace

void CanvasGroup::SetAlpha(float a) { alpha_ = Mathf::Clamp01(a); }

float CanvasGroup::EffectiveAlpha(const SceneObject& object) {
    float alpha = 1.f;
    ForEachGroupUp(object, [&](const CanvasGroup& g) {
        // Nested groups of 0.5 and 0.4 leave 0.2.
        alpha *= g.alpha();
        return true;
    });
    return alpha;
}

bool CanvasGroup::AllowsInteraction(const SceneObject& object) {
    bool allowed = true;
    // The assignment is also the return value: it records the answer and ends the walk once that
    // is false.
    ForEachGroupUp(object, [&](const CanvasGroup& g) { return allowed = g.interactable(); });
    return allowed;
}

bool CanvasGroup::AllowsRaycasts(const SceneObject& object) {
    bool allowed = true;
    ForEachGroupUp(object, [&](const CanvasGroup& g) { return allowed = g.blocksRaycasts(); });
    return allowed;
}

void CanvasGroup::Fields(FieldVisitor& v) {
    Field(v, "alpha", alpha_);
    Field(v, "interactable", interactable_);
    Field(v, "blocksRaycasts", blocksRaycasts_);
    Field(v, "ignoreParentGroups", ignoreParentGroups_);
}

}  // namespace engine
