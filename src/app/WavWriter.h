#pragma once
// WavWriter: interleaved stereo 32-bit float samples streamed into a WAV file; the
// header's sizes are filled in when it is closed. The writes say whether the file took
// them; a file left unclosed has a header that claims no samples.
#include <cstdint>
#include <fstream>
#include <string>

namespace app {

class WavWriter {
public:
    static constexpr int kChannels = 2;

    [[nodiscard]] bool Open(const std::string& path, int sampleRate);
    [[nodiscard]] bool Write(const float* stereo, int frames);
    // Fills in the sizes and closes; false when any write failed.
    [[nodiscard]] bool Close();
    std::uint64_t frames() const { return frames_; }

private:
    void Header(std::uint32_t dataBytes);
    std::ofstream out_;
    int sampleRate_ = 0;
    std::uint64_t frames_ = 0;
};

}  // namespace app
