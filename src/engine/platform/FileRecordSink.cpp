/*
 * Appends one line to a named file in the sink's folder, opening and closing the file on each call
 * so that no line waits in a buffer for the next.
 */
#include "engine/platform/FileRecordSink.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <system_error>

namespace engine {

namespace {

bool PlainFileName(std::string_view name) {
    if (name.empty() || name == "." || name == "..") return false;
    // A separator could lead out of folder_, and a NUL would cut the name short at fopen.
    return name.find_first_of("/\\") == std::string_view::npos && name.find('\0') == std::string_view::npos;
}

}  // namespace

bool FileRecordSink::AppendLine(std::string_view record, std::string_view line, std::string& why) {
    if (!PlainFileName(record)) {
        why = "'" + std::string(record) + "' is not a plain file name";
        return false;
    }
    std::error_code ec;
    // Passing ec stops this from throwing; it goes unread because without the folder the fopen
    // below fails and gives the reason.
    std::filesystem::create_directories(folder_, ec);
    const std::filesystem::path file = folder_ / std::string(record);
    std::FILE* out = std::fopen(file.c_str(), "ab");
    if (!out) {
        why = file.string() + ": " + std::strerror(errno);
        return false;
    }
    bool ok = std::fwrite(line.data(), 1, line.size(), out) == line.size() && std::fputc('\n', out) != EOF;
    // Taken before fclose, which may change errno itself.
    const int writeErrno = errno;
    // A full disk may only show when the buffer is flushed at close.
    if (std::fclose(out) != 0) ok = false;
    if (!ok) why = file.string() + ": " + std::strerror(writeErrno != 0 ? writeErrno : errno);
    return ok;
}

}  // namespace engine
