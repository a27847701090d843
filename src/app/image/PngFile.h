#pragma once
// PngFile: writes an RGBA image (rows from the top) as a PNG file.
#include <cstdint>
#include <string>
#include <vector>

namespace app {

[[nodiscard]] bool WritePng(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgba);

}  // namespace app
