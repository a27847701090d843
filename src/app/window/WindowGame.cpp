#include "app/window/WindowGame.h"

#include "app/window/WindowScreenshots.h"
#include "data/Resources.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioOutput.h"
#include "engine/services/Screenshots.h"
#include "platform/sdl2/SdlSound.h"

namespace app {

WindowGame::WindowGame(std::unique_ptr<GameSession> session, engine::WindowSurface& window,
                       engine::FrameRenderer& renderer)
    : session_(std::move(session)), frame_(session_->engine(), window, renderer) {
    engine::Engine& game = session_->engine();
    const auto clips = game.Service<data::Resources>().LoadAllAssets<engine::AudioClip>();
    // No device: the game plays without sound (the sound has said why).
    game.Service<engine::AudioOutput>().Use(platform::sdl2::SdlSound::Open(clips));
    // The engine owns the capture; the renderer it reads from outlives the engine.
    auto capture = std::make_unique<WindowScreenshots>(renderer);
    screenshots_ = capture.get();
    game.Service<engine::Screenshots>().Use(std::move(capture));
}

}  // namespace app
