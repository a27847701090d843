// The browser's entry point: starts the game once the packed content is in place (the
// page's loader holds main back until then) and hands its frames to the browser.
#include <emscripten/emscripten.h>

#include <string>

#include "app/web/WebApp.h"

extern "C" void chamber_web_report(const char* kind, const char* text);

namespace {

// The page's whole life: the browser never returns from the main loop.
app::WebApp& TheApp() {
    static app::WebApp* web = new app::WebApp();
    return *web;
}

void Frame() { TheApp().Frame(emscripten_get_now()); }

}  // namespace

// For the page and its tests: the game's state as one line of JSON.
extern "C" EMSCRIPTEN_KEEPALIVE const char* chamber_state() { return TheApp().Describe().c_str(); }

int main() {
    std::string error;
    if (!TheApp().Start(app::WebPaths{}, error)) {
        chamber_web_report("error", error.c_str());
        return 1;
    }
    chamber_web_report("running", "");
    emscripten_set_main_loop(Frame, 0, 1);
    return 0;
}
