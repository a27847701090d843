#include "platform/sdl2/SdlWindow.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>

#include "platform/sdl2/SdlKeys.h"

namespace platform::sdl2 {

namespace {
// A variable that exists but is empty counts as unset: DISPLAY="" gives false.
bool EnvSet(const char* name) {
    const char* v = std::getenv(name);
    return v && *v;
}
}  // namespace

bool SdlWindow::DisplayAvailable() {
    return EnvSet("DISPLAY") || EnvSet("WAYLAND_DISPLAY") || EnvSet("SDL_VIDEODRIVER");
}

void SdlWindow::PreferOffscreenWhenNoDisplay() {
    // Left to itself SDL tries the desktop drivers first and prints their errors.
    if (!DisplayAvailable()) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
}

std::unique_ptr<SdlWindow> SdlWindow::Create(const WindowSettings& settings, std::string& error) {
    // Video and the GL driver stay loaded for the life of the process once up: a driver
    // unloaded with its window takes the owners of its allocations with it, and a second
    // window (a test's, a re-opened one) would pay the load again.
    static bool videoUp = false;
    if (!videoUp) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            error = std::string("no video: ") + SDL_GetError();
            return nullptr;
        }
        if (SDL_GL_LoadLibrary(nullptr) != 0) {
            error = std::string("no OpenGL library: ") + SDL_GetError();
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
            return nullptr;
        }
        videoUp = true;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (settings.hidden) flags |= SDL_WINDOW_HIDDEN;

    std::unique_ptr<SdlWindow> w(new SdlWindow());
    // The framebuffer's samples are chosen with the window (and its context): a driver
    // that refuses them fails one of the two, and then both are made again without.
    for (int samples = std::max(settings.samples, 0);; samples = 0) {
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, samples > 0 ? 1 : 0);
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, samples);
        w->window_ = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                      settings.width, settings.height, flags);
        if (w->window_) w->context_ = SDL_GL_CreateContext(w->window_);
        if (w->context_ || samples == 0) break;
        w->notice_ = "no " + std::to_string(samples) + "x multisampling here (" + SDL_GetError() +
                     "): drawing without antialiasing";
        if (w->window_) SDL_DestroyWindow(w->window_);
        w->window_ = nullptr;
    }
    if (!w->window_) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        return nullptr;
    }
    if (!w->context_) {
        error = std::string("no OpenGL ES 3.0 context: ") + SDL_GetError();
        return nullptr;  // the destructor closes the window
    }
    SDL_GL_MakeCurrent(w->window_, w->context_);
    int buffers = 0, given = 0;
    if (SDL_GL_GetAttribute(SDL_GL_MULTISAMPLEBUFFERS, &buffers) == 0 && buffers > 0 &&
        SDL_GL_GetAttribute(SDL_GL_MULTISAMPLESAMPLES, &given) == 0)
        w->samples_ = given;
    // Some drivers refuse a swap interval (GLX with 0); then frames are paced by sleeping.
    w->vsync_ = settings.vsync && SDL_GL_SetSwapInterval(1) == 0;
    if (!settings.vsync) SDL_GL_SetSwapInterval(0);
    return w;
}

// The context goes before the window it was made for.
SdlWindow::~SdlWindow() {
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
}

engine::Vector2 SdlWindow::windowSize() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

// Drawable pixels, not window coordinates: on a high-DPI display at scale 2, a window 540 wide is
// 1080 pixels wide.
int SdlWindow::pixelWidth() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return w;
}

int SdlWindow::pixelHeight() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return h;
}

void SdlWindow::PumpEvents(engine::WindowEventSink& sink) {
    const engine::Vector2 size = windowSize();
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:
                sink.OnQuitRequested();
                break;
            case SDL_KEYDOWN:
            case SDL_KEYUP: {
                const bool down = e.type == SDL_KEYDOWN;
                // Tested before the key is translated, so this press asks to quit and is not also
                // sent as a key.
                if (down && e.key.keysym.sym == SDLK_q && (e.key.keysym.mod & KMOD_CTRL)) {
                    sink.OnQuitRequested();
                    break;
                }
                // Auto-repeat is dropped: holding a key gives the sink one press.
                if (e.key.repeat) break;
                const engine::KeyCode key = KeyFromSdl(e.key.keysym.sym);
                if (key != engine::KeyCode::None) sink.OnKey(key, down);
                break;
            }
            // Touches also arrive as mouse events marked SDL_TOUCH_MOUSEID: taken once, as touches.
            case SDL_MOUSEBUTTONDOWN:
                // Only the left button acts as a pointer. mouseHeld_ then lets motion and the
                // release through, so hovering sends nothing.
                if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
                mouseHeld_ = true;
                sink.OnPointerDown(0, {static_cast<float>(e.button.x), static_cast<float>(e.button.y)});
                break;
            case SDL_MOUSEMOTION:
                if (e.motion.which == SDL_TOUCH_MOUSEID || !mouseHeld_) break;
                sink.OnPointerMove(0, {static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)});
                break;
            case SDL_MOUSEBUTTONUP:
                if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || !mouseHeld_) break;
                mouseHeld_ = false;
                sink.OnPointerUp(0);
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
                // The flag is true only for a finger that lands. A negative slot means the finger
                // is not tracked, and its event is dropped.
                const int slot = touches_.Find(e.tfinger.fingerId, e.type == SDL_FINGERDOWN);
                if (slot < 0) break;
                // SDL gives finger positions as fractions of the window, while the sink gets
                // window coordinates as for the mouse: 0.5 across a window 540 wide is 270.
                const engine::Vector2 at{e.tfinger.x * size.x, e.tfinger.y * size.y};
                if (e.type == SDL_FINGERDOWN) sink.OnPointerDown(slot, at);
                else if (e.type == SDL_FINGERMOTION) sink.OnPointerMove(slot, at);
                else {
                    touches_.Free(slot);
                    sink.OnPointerUp(slot);
                }
                break;
            }
            case SDL_WINDOWEVENT:
                switch (e.window.event) {
                    case SDL_WINDOWEVENT_FOCUS_LOST:
                    case SDL_WINDOWEVENT_MINIMIZED:
                        // Releases that happen elsewhere never reach us: let go of
                        // what is held, so no finger stays down for good.
                        if (mouseHeld_) {
                            // Cleared here so that a button release arriving later is ignored
                            // instead of lifting pointer 0 twice.
                            mouseHeld_ = false;
                            sink.OnPointerUp(0);
                        }
                        touches_.ReleaseAll([&sink](int pointer) { sink.OnPointerUp(pointer); });
                        // Sent after the releases, so the sink has no pointer down when it goes to
                        // the background. Minimising can bring both events, so the sink may hear
                        // this twice in a row.
                        sink.OnBackground(true);
                        break;
                    case SDL_WINDOWEVENT_FOCUS_GAINED:
                    case SDL_WINDOWEVENT_RESTORED:
                        sink.OnBackground(false);
                        break;
                    default:
                        break;
                }
                break;
            default:
                break;
        }
    }
}

// With a null event SDL only waits and leaves what arrived in the queue, for the next PumpEvents
// to read.
void SdlWindow::WaitForEvent(int milliseconds) { SDL_WaitEventTimeout(nullptr, milliseconds); }

void SdlWindow::Present() { SDL_GL_SwapWindow(window_); }

}  // namespace platform::sdl2
