// The pause from the desktop window's keyboard: Escape and P pressed on a real (hidden)
// window reach the shipped game through the window's event pump and stop the run under
// the overlay; the key again lets it go on.
#include <gtest/gtest.h>

#include <SDL.h>

#include <string>

#include "app/window/WindowInput.h"
#include "engine/loop/Engine.h"
#include "game/player/PlayerMovement.h"
#include "game/ui/UiTestSupport.h"
#include "platform/sdl2/HiddenWindow.h"
#include "platform/sdl2/SdlWindow.h"

namespace window_pause_keys_test {

using platform::sdl2::SdlWindow;

void PushKey(SDL_Keycode key, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.sym = key;
    SDL_PushEvent(&e);
}

TEST(WindowPauseKeysTest, EscapeAndPFromTheWindowPauseAndResumeTheRun) {
    std::string error;
    // Kept open for the process: Mesa's software driver frees a window surface's buffers
    // only with the process, which the leak checker would otherwise report.
    static SdlWindow* const window = support::OpenHiddenWindow(54, 96, 0, error).release();
    if (!window) GTEST_SKIP() << "no OpenGL ES 3.0 context: " << error;

    uitest::ShippedGame g;
    ASSERT_EQ(g.startError, "");
    ASSERT_TRUE(g.WaitForLevel());
    g.TapAt({540, 600});  // off the interface: the run starts
    g.h.RunFor(1.f);
    auto* movement = g.h.engine().FindObjectOfType<PlayerMovement>();
    ASSERT_NE(movement, nullptr);
    const auto overlayShown = [&] {
        const engine::SceneObject* screen = g.Find("UI/PauseOverlay/Screen");
        return screen && screen->activeInHierarchy();
    };

    app::WindowInput input(g.h.engine());
    input.SetWindowSize(window->windowSize());
    const auto press = [&](SDL_Keycode key) {
        PushKey(key, true);
        window->PumpEvents(input);
        g.h.Step();
        PushKey(key, false);
        window->PumpEvents(input);
        g.h.Step();
    };
    for (SDL_Keycode key : {SDLK_ESCAPE, SDLK_p}) {
        SCOPED_TRACE(SDL_GetKeyName(key));
        ASSERT_FALSE(overlayShown());
        press(key);
        EXPECT_TRUE(overlayShown());
        const float zPaused = movement->transform().position().z;
        g.h.RunFor(1.f);
        EXPECT_FLOAT_EQ(movement->transform().position().z, zPaused) << "the character stands";

        press(key);
        EXPECT_FALSE(overlayShown());
        g.h.RunFor(1.f);
        EXPECT_GT(movement->transform().position().z, zPaused + 1.f) << "the run goes on";
    }
}

}  // namespace window_pause_keys_test
