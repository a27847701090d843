#pragma once
// InstanceLock: marks a save as owned by one running copy of the game. An advisory lock
// on a small file beside the save, taken without waiting and held for the life of the
// object; the OS drops it when the process ends, however it ends.
#include <filesystem>
#include <string>

namespace engine {

class InstanceLock {
public:
    enum class State {
        Held,           // this object owns the save
        HeldElsewhere,  // another running copy (or another store in this process) owns it
        Unavailable     // the lock file cannot be made or opened (read-only or full folder)
    };

    InstanceLock() = default;
    ~InstanceLock() { Release(); }
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

    // One attempt; never blocks. `error` gets the OS reason for Unavailable.
    [[nodiscard]] State TryAcquire(const std::filesystem::path& lockFile, std::string& error);
    void Release();
    bool held() const { return fd_ >= 0; }

private:
    int fd_ = -1;
};

}  // namespace engine
