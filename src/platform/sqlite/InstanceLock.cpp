#include "platform/sqlite/InstanceLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine {

// flock, not fcntl: a POSIX record lock would be dropped by any close() of the save
// file in this process (SQLite opens it too), and it would not conflict between two
// stores of one process.
InstanceLock::State InstanceLock::TryAcquire(const std::filesystem::path& lockFile, std::string& error) {
    if (held()) return State::Held;
    int fd = ::open(lockFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    // A read-only folder may still hold the lock file of an earlier run: locking needs
    // no write access.
    if (fd < 0) fd = ::open(lockFile.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        error = std::strerror(errno);
        return State::Unavailable;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int lockError = errno;
        ::close(fd);
        if (lockError == EWOULDBLOCK) return State::HeldElsewhere;
        error = std::strerror(lockError);
        return State::Unavailable;
    }
    fd_ = fd;
    return State::Held;
}

void InstanceLock::Release() {
    if (fd_ < 0) return;
    ::close(fd_);  // drops the lock; the file stays for the next run
    fd_ = -1;
}

}  // namespace engine
