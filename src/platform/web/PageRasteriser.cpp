#include "platform/web/PageRasteriser.h"

#include <array>

extern "C" int chamber_web_renderer_name(char* out, int size);

namespace platform::web {

Rasteriser PageRasteriser() {
    static const Rasteriser kind = [] {
        std::array<char, 256> name{};
        // No name given (no WebGL 2 at all, or a browser that hides it): taken for a GPU.
        if (!chamber_web_renderer_name(name.data(), static_cast<int>(name.size()))) return Rasteriser::Gpu;
        return RasteriserNamed(name.data());
    }();
    return kind;
}

}  // namespace platform::web
