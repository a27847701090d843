#pragma once
// CanvasGroup: alpha, interactivity and touch blocking for a whole subtree of the
// interface. Groups multiply down the hierarchy until one that ignores its parents.
#include "engine/scene/Component.h"

namespace engine {

class SceneObject;

class CanvasGroup final : public Component {
public:
    float alpha() const { return alpha_; }
    void SetAlpha(float a);
    bool interactable() const { return interactable_; }
    void SetInteractable(bool on) { interactable_ = on; }
    // False lets touches through every graphic of the subtree.
    bool blocksRaycasts() const { return blocksRaycasts_; }
    void SetBlocksRaycasts(bool on) { blocksRaycasts_ = on; }
    bool ignoreParentGroups() const { return ignoreParentGroups_; }
    void SetIgnoreParentGroups(bool on) { ignoreParentGroups_ = on; }

    // What the enabled groups on `object` and above allow.
    static float EffectiveAlpha(const SceneObject& object);
    static bool AllowsInteraction(const SceneObject& object);
    static bool AllowsRaycasts(const SceneObject& object);

    void Fields(FieldVisitor& v) override;

private:
    float alpha_ = 1.f;
    bool interactable_ = true;
    bool blocksRaycasts_ = true;
    bool ignoreParentGroups_ = false;
};

}  // namespace engine
