#pragma once
// ApplicationListener: what a service does when the application goes to the background,
// comes back, or is about to quit. The platform (the window, the browser page, the
// headless runner at the end of its run) reports these through the engine.
namespace engine {

class ApplicationListener {
public:
    // The application stopped being in front; it may be killed from here on without
    // another call.
    virtual void OnApplicationPause() {}
    virtual void OnApplicationResume() {}
    // The last call before the application ends on purpose.
    virtual void OnApplicationQuit() {}

protected:
    ~ApplicationListener() = default;
};

}  // namespace engine
