// The TrueType rasteriser the GL renderer's font atlas uses. The desktop links the
// system's build of it; the browser has none, so it is compiled here from the same header.
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>
