#pragma once
// WebGlContext: a WebGL 2 context on the page's canvas, made current, for the GL
// renderer (written for the OpenGL ES 3.0 subset WebGL 2 shares). A browser without
// WebGL 2 gives none, and the page says so instead of showing nothing.
#include <memory>
#include <string>

namespace platform::web {

class WebGlContext {
public:
    // Null, with `error` set, when the browser gives no WebGL 2 context.
    [[nodiscard]] static std::unique_ptr<WebGlContext> Create(std::string& error);
    ~WebGlContext();
    WebGlContext(const WebGlContext&) = delete;
    WebGlContext& operator=(const WebGlContext&) = delete;

    // GL_VERSION as the context reports it ("OpenGL ES 3.0 (WebGL 2.0 ...)").
    const std::string& version() const { return version_; }

private:
    WebGlContext() = default;
    int handle_ = 0;  // EMSCRIPTEN_WEBGL_CONTEXT_HANDLE
    std::string version_;
};

}  // namespace platform::web
