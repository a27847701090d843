/*
 * Keeps plain pointers to cameras in enabling order and to virtual cameras with an activation
 * number. Each must be removed before it is destroyed, since lookups dereference them. Nothing is
 * cached, so a changed tag or priority counts at the next lookup.
 */
#include "engine/render/CameraRegistry.h"

#include <algorithm>

#include "engine/render/Camera.h"
#include "engine/render/VirtualCamera.h"

namespace engine {

CameraRegistry::CameraRegistry(Engine&) {
    cameras_.reserve(4);
    virtualCameras_.reserve(8);
}

void CameraRegistry::Add(Camera& camera) {
    // Adding a camera twice keeps its first place in the order.
    if (std::find(cameras_.begin(), cameras_.end(), &camera) == cameras_.end()) cameras_.push_back(&camera);
}

void CameraRegistry::Remove(Camera& camera) { std::erase(cameras_, &camera); }

Camera* CameraRegistry::main() const {
    for (Camera* c : cameras_)
        if (c->CompareTag("MainCamera")) return c;
    return cameras_.empty() ? nullptr : cameras_.front();
}

void CameraRegistry::Add(VirtualCamera& camera) {
    // Adding again replaces the entry with a higher activation number, so that camera wins ties:
    // of two at priority 10 with activations 3 and 5, the second is live.
    Remove(camera);
    virtualCameras_.push_back(Entry{&camera, ++activations_});
}

void CameraRegistry::Remove(VirtualCamera& camera) {
    std::erase_if(virtualCameras_, [&](const Entry& e) { return e.camera == &camera; });
}

VirtualCamera* CameraRegistry::liveVirtualCamera() const {
    const Entry* best = nullptr;
    for (const Entry& e : virtualCameras_)
        if (!best || e.camera->priority > best->camera->priority ||
            (e.camera->priority == best->camera->priority && e.activation > best->activation))
            best = &e;
    return best ? best->camera : nullptr;
}

}  // namespace engine
