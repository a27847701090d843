/*
 * Open writes a header with no samples to hold its place, Write appends after it and counts
 * frames, and Close goes back to overwrite the header with the final sizes. This works because the
 * header has the same length both times.
 */
#include "app/WavWriter.h"

#include <array>
#include <cstring>

namespace app {

namespace {
constexpr std::uint16_t kIeeeFloat = 3;
// 12 bytes of RIFF opening, 24 of format chunk and 8 of data chunk heading.
constexpr std::uint32_t kHeaderBytes = 44;

// WAV numbers are stored low byte first; shifting gives that order on any machine.
void Put32(std::ofstream& out, std::uint32_t v) {
    const std::array<char, 4> b{static_cast<char>(v), static_cast<char>(v >> 8), static_cast<char>(v >> 16),
                                static_cast<char>(v >> 24)};
    out.write(b.data(), 4);
}
void Put16(std::ofstream& out, std::uint16_t v) {
    const std::array<char, 2> b{static_cast<char>(v), static_cast<char>(v >> 8)};
    out.write(b.data(), 2);
}
}  // namespace

bool WavWriter::Open(const std::string& path, int sampleRate) {
    sampleRate_ = sampleRate;
    frames_ = 0;
    out_.open(path, std::ios::binary | std::ios::trunc);
    if (!out_) return false;
    Header(0);
    return static_cast<bool>(out_);
}

void WavWriter::Header(std::uint32_t dataBytes) {
    const auto blockAlign = static_cast<std::uint16_t>(kChannels * sizeof(float));
    out_.write("RIFF", 4);
    // The RIFF size leaves out its own first 8 bytes: 100 stereo frames are 800 data bytes, so 836
    // is written.
    Put32(out_, kHeaderBytes - 8 + dataBytes);
    out_.write("WAVEfmt ", 8);
    Put32(out_, 16);
    Put16(out_, kIeeeFloat);
    Put16(out_, kChannels);
    Put32(out_, static_cast<std::uint32_t>(sampleRate_));
    Put32(out_, static_cast<std::uint32_t>(sampleRate_) * blockAlign);
    Put16(out_, blockAlign);
    Put16(out_, 32);
    out_.write("data", 4);
    Put32(out_, dataBytes);
}

bool WavWriter::Write(const float* stereo, int frames) {
    if (frames <= 0) return static_cast<bool>(out_);
    // Little-endian on the page: every machine the game builds for stores floats so.
    static_assert(sizeof(float) == 4);
    out_.write(reinterpret_cast<const char*>(stereo), static_cast<std::streamsize>(frames) * kChannels * 4);
    frames_ += static_cast<std::uint64_t>(frames);
    return static_cast<bool>(out_);
}

bool WavWriter::Close() {
    if (!out_.is_open()) return false;
    const std::uint64_t bytes = frames_ * kChannels * sizeof(float);
    // Both sizes are 32-bit fields, so the data and the header together must stay within that
    // range.
    const bool fits = bytes <= 0xFFFFFFFFull - kHeaderBytes;
    out_.seekp(0);
    // Data too long for the field gets the largest size that fits, and Close still returns false.
    Header(fits ? static_cast<std::uint32_t>(bytes) : 0xFFFFFFFFu - kHeaderBytes);
    const bool ok = static_cast<bool>(out_) && fits;
    out_.close();
    // Closing flushes what is still buffered, so a write can fail as late as this.
    return ok && !out_.fail();
}

}  // namespace app
