#include "engine/services/FileRecordSink.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

namespace engine {

namespace {

bool PlainFileName(std::string_view name) {
    if (name.empty() || name == "." || name == "..") return false;
    return name.find_first_of("/\\") == std::string_view::npos && name.find('\0') == std::string_view::npos;
}

}  // namespace

bool FileRecordSink::AppendLine(std::string_view record, std::string_view line, std::string& why) {
    if (!PlainFileName(record)) {
        why = "'" + std::string(record) + "' is not a plain file name";
        return false;
    }
    std::error_code ec;
    std::filesystem::create_directories(folder_, ec);
    const std::filesystem::path file = folder_ / std::string(record);
    // Non-blocking: a record that is not a plain file (a pipe nobody reads) fails at once
    // instead of holding up the frame.
    const int fd = ::open(file.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NONBLOCK | O_CLOEXEC, 0644);
    if (fd < 0) {
        why = file.string() + ": " + std::strerror(errno);
        return false;
    }
    // One write per line, so lines from two runs never interleave.
    std::string text(line);
    text += '\n';
    std::size_t done = 0;
    int error = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            error = n < 0 ? errno : EIO;
            break;
        }
        done += static_cast<std::size_t>(n);
    }
    if (::close(fd) != 0 && error == 0) error = errno;
    if (error != 0) why = file.string() + ": " + std::strerror(error);
    return error == 0;
}

}  // namespace engine
