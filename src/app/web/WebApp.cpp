/*
 * Brings up the browser game in dependency order, then runs it one frame per call. Start makes the
 * graphics context, the renderer and the session, then hangs sound, haptics, canvas and state
 * reporting on the session's engine. Frame relies on all of these, so it may be called only after
 * Start returned true.
 */
#include "app/web/WebApp.h"

#include <sstream>

#include "data/Resources.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioOutput.h"
#include "engine/services/Haptics.h"
#include "platform/web/WebHaptics.h"
#include "platform/web/WebSound.h"

namespace app {

bool WebApp::Start(const WebPaths& paths, std::string& error) {
    context_ = platform::web::WebGlContext::Create(error);
    if (!context_) return false;
    std::string message;
    if (!renderer_.Initialise(paths.font, message)) {
        error = "cannot draw: " + message;
        return false;
    }
    Options options;
    options.contentDir = paths.content;
    options.saveDir = paths.save;
    // A non-zero result from the session means failure, and the text it wrote here becomes the
    // page's error.
    std::ostringstream why;
    if (session_.Start(options, why)) {
        error = why.str();
        return false;
    }
    engine::Engine& engine = session_.engine();
    state_.emplace(engine);
    const auto clips = engine.Service<data::Resources>().LoadAllAssets<engine::AudioClip>();
    // No Web Audio: the game plays without sound.
    engine.Service<engine::AudioOutput>().Use(platform::web::WebSound::Start(clips));
    engine.Service<engine::Haptics>().Use(std::make_unique<platform::web::WebHaptics>());
    canvas_ = std::make_unique<platform::web::WebCanvas>();
    frame_.emplace(engine, *canvas_, renderer_);
    return true;
}

void WebApp::Frame(double nowMs) {
    canvas_->Fit();
    // The first frame has no time before it: it ticks as one display refresh.
    const double elapsed = lastMs_ < 0.0 ? 1.0 / 60.0 : (nowMs - lastMs_) / 1000.0;
    lastMs_ = nowMs;
    if (frame_->Run(elapsed) == SurfaceFrame::Result::Drawn) state_->FrameDrawn(nowMs);
}

const std::string& WebApp::Describe() {
    static const std::string loading = "{\"phase\":\"loading\"}";
    // Both are tested because Start fills state_ before canvas_, and the size comes from the
    // canvas.
    return state_ && canvas_ ? state_->Describe(canvas_->windowSize(), platform::web::WebSound::running()) : loading;
}

}  // namespace app
