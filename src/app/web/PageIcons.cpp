// chamber-run-page-icons FOLDER: writes the page's home-screen icons into FOLDER as PNG
// files, painted by AppIcon from the interface's own shapes. The browser build runs it
// under node while it builds the page (the manifest names these files).
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

#include <cstdio>
#include <string>

#include "platform/gl/AppIcon.h"

namespace {

struct IconFile {
    const char* name;
    int size;
    platform::gl::IconShape shape;
};

// 192 and 512 texels, the sizes a launcher and a splash screen ask for, each shown as it
// is and as a launcher's mask cuts it.
constexpr IconFile kIcons[] = {
    {"icon-192.png", 192, platform::gl::IconShape::Rounded},
    {"icon-512.png", 512, platform::gl::IconShape::Rounded},
    {"icon-maskable-192.png", 192, platform::gl::IconShape::FullBleed},
    {"icon-maskable-512.png", 512, platform::gl::IconShape::FullBleed},
};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: chamber-run-page-icons FOLDER\n");
        return 2;
    }
    for (const IconFile& icon : kIcons) {
        const std::string path = std::string(argv[1]) + "/" + icon.name;
        const auto rgba = platform::gl::AppIcon::Paint(icon.size, icon.shape);
        if (!stbi_write_png(path.c_str(), icon.size, icon.size, 4, rgba.data(), icon.size * 4)) {
            std::fprintf(stderr, "chamber-run-page-icons: cannot write %s\n", path.c_str());
            return 1;
        }
    }
    return 0;
}
