// chamber-run: the game's executable.
#include <cstdio>
#include <cstring>
#include <string_view>

namespace {

constexpr const char* kUsage =
    "Usage: chamber-run [options]\n"
    "\n"
    "A 3D runner-shooter: steer by dragging, your gun fires as its loader turns.\n"
    "\n"
    "Options:\n"
    "  -h, --help      show this help and exit\n"
    "  -V, --version   print the version and exit\n";

}  // namespace

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        if (arg == "-h" || arg == "--help") {
            std::fputs(kUsage, stdout);
            return 0;
        }
        if (arg == "-V" || arg == "--version") {
            std::printf("chamber-run %s\n", CHAMBER_VERSION);
            return 0;
        }
        std::fprintf(stderr, "chamber-run: unknown option '%s'\nTry 'chamber-run --help'.\n", argv[i]);
        return 2;
    }
    std::fputs("chamber-run: the game is not playable yet; see --help.\n", stderr);
    return 1;
}
