#pragma once
// ScreenshotBackend: what a platform fills to capture the frame on screen as a PNG file.
// The window's renderer reads its back buffer; headless runs and tests install none.
#include <filesystem>
#include <string>

namespace engine {

class ScreenshotBackend {
public:
    virtual ~ScreenshotBackend() = default;
    // Writes the last drawn frame to `file` (its folder exists). False with the reason in
    // `why` when it could not.
    [[nodiscard]] virtual bool WritePng(const std::filesystem::path& file, std::string& why) = 0;
};

}  // namespace engine
