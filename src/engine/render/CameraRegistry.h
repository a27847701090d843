#pragma once
// CameraRegistry: the enabled cameras and virtual cameras of one engine, so finding the
// main camera or the live virtual camera needs no scene search. Components join in
// OnEnable and leave in OnDisable; per-engine service.
#include <vector>

namespace engine {

class Camera;
class Engine;
class VirtualCamera;

class CameraRegistry {
public:
    explicit CameraRegistry(Engine& engine);

    void Add(Camera& camera);
    void Remove(Camera& camera);
    // In the order they were enabled.
    const std::vector<Camera*>& cameras() const { return cameras_; }
    // First enabled camera tagged "MainCamera", else the first enabled camera.
    Camera* main() const;

    void Add(VirtualCamera& camera);
    void Remove(VirtualCamera& camera);
    // The highest priority; among equals, the most recently enabled.
    VirtualCamera* liveVirtualCamera() const;

private:
    struct Entry {
        VirtualCamera* camera;
        long activation;
    };
    std::vector<Camera*> cameras_;
    std::vector<Entry> virtualCameras_;
    long activations_ = 0;
};

}  // namespace engine
