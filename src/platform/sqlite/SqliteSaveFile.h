#pragma once
// SqliteSaveFile: the desktop's SaveFile, an SQLite database (WAL journal,
// synchronous=NORMAL) owned by one running copy through a lock on "<file>.lock". What it
// guarantees is KeyValueStore's list; this is the only place that calls SQLite.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/platform/SaveFile.h"
#include "platform/sqlite/InstanceLock.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class SqliteSaveFile final : public SaveFile {
public:
    explicit SqliteSaveFile(std::filesystem::path file) : file_(std::move(file)) {}
    ~SqliteSaveFile() override;

    [[nodiscard]] SaveOpening Open(std::vector<StoredEntry>& entries) override;
    [[nodiscard]] WriteResult Write(const SaveChanges& changes, bool explain, std::string& reason) override;
    [[nodiscard]] bool Checkpoint(std::string& reason) override;
    bool IsOpen() const override { return db_ != nullptr; }
    const std::filesystem::path& File() const override { return file_; }

private:
    enum class OpenResult { Ok, Damaged, Busy, Failed };
    // The file's identity, to tell the save we read from one that replaced it.
    struct FileId {
        std::uint64_t device = 0;
        std::uint64_t inode = 0;
        bool operator==(const FileId&) const = default;
    };

    // Read-write; `load` (at start-up) gets the entries, otherwise the file is only
    // checked and made ready for the pending writes.
    [[nodiscard]] OpenResult OpenDatabase(std::vector<StoredEntry>* load, std::string& reason);
    [[nodiscard]] OpenResult CheckAndLoad(std::vector<StoredEntry>* load, bool writable, bool& fresh,
                                          std::string& reason);
    // Reads the values from a save that cannot be opened for writing; leaves it closed.
    [[nodiscard]] bool LoadReadOnly(std::vector<StoredEntry>& entries, std::string& reason);
    [[nodiscard]] bool LoadFrom(const char* name, int flags, std::vector<StoredEntry>& entries, std::string& reason);
    void CloseDatabase();
    FileId CurrentFileId() const;
    std::filesystem::path LockFile() const;
    // Opens the file again after it was closed, to retry writes; InUseElsewhere when
    // another copy took the lock meanwhile.
    [[nodiscard]] WriteResult ReopenForWriting(bool explain, std::string& reason);

    std::filesystem::path file_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* delete_ = nullptr;
    sqlite3_stmt* deleteAll_ = nullptr;
    sqlite3_stmt* begin_ = nullptr;
    sqlite3_stmt* commit_ = nullptr;
    InstanceLock lock_;
    FileId fileId_;
    // Reopened onto a new file or one that replaced the save read at start-up: the next
    // commit writes the session's whole state, not only the changes.
    bool writeAll_ = false;
};

}  // namespace engine
