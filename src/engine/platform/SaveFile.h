#pragma once
// SaveFile: where a KeyValueStore keeps its values, as the platform offers it (an SQLite
// file on the desktop, the page's local storage in a browser). The store keeps the values,
// batches, retries and says what happens; a save file reads them at start-up and commits
// changes all or nothing. Main thread only.
#include <cstdint>
#include <ctime>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

using StoredValue = std::variant<std::int32_t, float, std::string>;

struct StoredEntry {
    std::string key;
    StoredValue value;
    bool dirty = false;  // changed since the last commit that reached the save
};

// The store's messages end with one of these, so the player reads the same consequence
// whichever save file said it.
inline constexpr std::string_view kSaveTryingAgain =
    "; the game plays on, but new progress is not saved until writing works again.";
inline constexpr std::string_view kSaveNotSaved = "; progress in this session will not be saved.";

// Now, local time, as a save moved aside is named: "<name>.unreadable-YYYYMMDD-HHMMSS".
inline std::string UnreadableStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

// What the store does with a save once it is opened.
struct SaveOpening {
    enum class Mode {
        Writing,   // read (or new) and ready for writing
        Retrying,  // read if it could be, not writable yet: the store retries later
        InMemory   // never written in this session (another copy owns it, or it could not be read)
    };
    Mode mode = Mode::Writing;
    std::string message;  // reported once when not empty
};

// Everything changed since the last commit that reached the save.
struct SaveChanges {
    bool deleteAll = false;  // first, before the rest
    const std::vector<std::string>& deletedKeys;
    const std::vector<StoredEntry>& entries;  // the dirty ones are written
};

class SaveFile {
public:
    enum class WriteResult {
        Written,
        Failed,         // `reason` says why; nothing of this commit reached the save
        InUseElsewhere  // another copy took the save over; `reason` is the whole message
    };

    SaveFile() = default;
    virtual ~SaveFile() = default;
    SaveFile(const SaveFile&) = delete;
    SaveFile& operator=(const SaveFile&) = delete;

    // Once, first: fills `entries` (sorted by key) from the save.
    [[nodiscard]] virtual SaveOpening Open(std::vector<StoredEntry>& entries) = 0;
    // Commits `changes` in one transaction, reopening the save first if it is closed.
    // `explain` false: the reason will not be reported, so it need not be worked out.
    [[nodiscard]] virtual WriteResult Write(const SaveChanges& changes, bool explain, std::string& reason) = 0;
    // Makes what was written survive a power cut; false with a reason when it failed.
    [[nodiscard]] virtual bool Checkpoint(std::string& reason) = 0;
    // Open for writing now.
    virtual bool IsOpen() const = 0;
    virtual const std::filesystem::path& File() const = 0;
};

// The platform's save file at `file`; each backend library defines it (the one linked
// decides).
std::unique_ptr<SaveFile> CreatePlatformSaveFile(const std::filesystem::path& file);

}  // namespace engine
