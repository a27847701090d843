#pragma once
// CanvasRegistry: the per-engine list of enabled canvases (engine.Service<CanvasRegistry>()),
// kept by the canvases themselves as they are enabled and disabled, so a hit test finds
// the screen's canvases without a walk over every object of every scene.
//
// RootOverlays lists the root screen-overlay canvases in draw order: by sortingOrder,
// ties in scene and hierarchy order (the order of a walk over the loaded scenes).
#include <vector>

namespace engine {

class Canvas;
class Engine;
class SceneObject;

class CanvasRegistry {
public:
    explicit CanvasRegistry(Engine& engine) : engine_(engine) {}

    void Add(Canvas& canvas);
    void Remove(Canvas& canvas);

    // Fills `out` (cleared first); no allocation once warm.
    void RootOverlays(std::vector<Canvas*>& out);

private:
    // Whether a comes before b in a walk over the loaded scenes, parents before children.
    bool WalksBefore(const SceneObject& a, const SceneObject& b);
    int SceneIndex(const SceneObject& object) const;

    Engine& engine_;
    std::vector<Canvas*> canvases_;
    std::vector<const SceneObject*> chainA_, chainB_;  // scratch for WalksBefore
};

}  // namespace engine
