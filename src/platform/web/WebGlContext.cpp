/*
 * Creates the page's WebGL 2 context and ties its lifetime to a WebGlContext object. Create fills
 * in the attributes, makes the context current, then checks the version it reports. Either failure
 * returns null with a message for the player, and the destructor gives back whatever was created.
 */
#include "platform/web/WebGlContext.h"

#include <GLES3/gl3.h>
#include <emscripten/html5.h>

#include <string_view>

#include "platform/web/CanvasLayout.h"
#include "platform/web/PageRasteriser.h"

namespace platform::web {

std::unique_ptr<WebGlContext> WebGlContext::Create(std::string& error) {
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.majorVersion = 2;
    attributes.minorVersion = 0;
    attributes.alpha = EM_FALSE;
    attributes.depth = EM_TRUE;
    attributes.stencil = EM_FALSE;
    // Has to be settled before creation, as a context's antialiasing cannot be changed later.
    attributes.antialias =
        WantsAntialias(emscripten_get_device_pixel_ratio(), PageRasteriser()) ? EM_TRUE : EM_FALSE;
    attributes.premultipliedAlpha = EM_FALSE;
    // Not kept after presenting: keeping it costs phones a copy per frame.
    attributes.preserveDrawingBuffer = EM_FALSE;
    attributes.powerPreference = EM_WEBGL_POWER_PREFERENCE_HIGH_PERFORMANCE;
    const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE handle = emscripten_webgl_create_context("#canvas", &attributes);
    // Emscripten reports failure as zero or a negative number, so only positive handles are owned.
    if (handle <= 0) {
        error = "this browser has no WebGL 2";
        return nullptr;
    }
    // Owned from here on, so the early return below also destroys the context. The constructor is
    // private, which rules out make_unique.
    std::unique_ptr<WebGlContext> context(new WebGlContext());
    context->handle_ = static_cast<int>(handle);
    // glGetString asks the current context, so this has to come first. A null answer becomes an
    // empty string, which then fails the version check.
    emscripten_webgl_make_context_current(handle);
    const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    context->version_ = version ? version : "";
    // Asked for 2 and given 1 would fail later in every shader: say it now.
    if (!std::string_view(context->version_).starts_with("OpenGL ES 3.")) {
        error = "this browser has no WebGL 2 (it offers " + context->version_ + ")";
        return nullptr;
    }
    return context;
}

WebGlContext::~WebGlContext() {
    if (handle_ > 0) emscripten_webgl_destroy_context(handle_);
}

}  // namespace platform::web
