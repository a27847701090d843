#pragma once
// KeyValueStore: the game's persistent ints, floats and strings under string keys.
//
// Guarantees of a file-backed store (SQLite, WAL journal, synchronous=NORMAL):
// - Every Set/Delete is committed before it returns, so a killed process loses nothing
//   that was written and never leaves a torn or unreadable file. A power cut may lose the
//   writes since the last Flush() but never corrupts the file.
// - A save that cannot be read (not a database, another program's database, damaged) is
//   moved aside next to itself as "<name>.unreadable-YYYYMMDD-HHMMSS" (with its sidecar
//   files, never over an existing file), one message says so, and play starts from
//   defaults with a fresh file. A zero-length file counts as a new, empty save.
// - A write that fails (disk full, file locked, deleted or unwritable) never throws or
//   crashes: the file keeps its last committed values, the value is kept in memory for the
//   rest of the session, and one message reports it; further failures stay silent until a
//   write succeeds again. A save that cannot be opened at all gives an in-memory store.
// Messages go to Log::Always (they must reach the player even with logging switched off)
// or to the sink a test installs. Reads never allocate. Main thread only.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class KeyValueStore {
public:
    static constexpr const char* kFileName = "save.db";

    using MessageSink = std::function<void(std::string_view)>;

    static std::unique_ptr<KeyValueStore> OpenInMemory();
    // Never null: falls back to an in-memory store (and says so) when the file cannot be used.
    static std::unique_ptr<KeyValueStore> Open(const std::filesystem::path& file);

    // $CHAMBER_RUN_SAVE_DIR if set and non-empty, else $XDG_DATA_HOME/chamber-run if that is
    // absolute, else $HOME/.local/share/chamber-run, else "chamber-run" in the working folder.
    static std::filesystem::path DefaultSaveDir();

    // Where the store's one-line messages go; an empty sink restores Log::Always.
    // Returns the previous sink.
    static MessageSink SetMessageSink(MessageSink sink);

    ~KeyValueStore();
    KeyValueStore(const KeyValueStore&) = delete;
    KeyValueStore& operator=(const KeyValueStore&) = delete;

    // A key stored with another type reads as the default.
    std::int32_t GetInt(std::string_view key, std::int32_t defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0.f) const;
    // The view stays valid until this key is written or deleted (or is the default passed in).
    std::string_view GetString(std::string_view key, std::string_view defaultValue = {}) const;
    bool HasKey(std::string_view key) const;

    void SetInt(std::string_view key, std::int32_t value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // Makes everything written so far survive a power cut (a full WAL checkpoint). Call at
    // purchases, when the app goes to the background and at quit.
    void Flush();

    // True for OpenInMemory and for a save that could not be opened.
    bool IsInMemory() const { return db_ == nullptr; }
    const std::filesystem::path& File() const { return file_; }

private:
    using Value = std::variant<std::int32_t, float, std::string>;
    struct Entry {
        std::string key;
        Value value;
    };
    enum class OpenResult { Ok, Damaged, Failed };

    KeyValueStore() = default;

    OpenResult OpenDatabase(std::string& reason);
    OpenResult CheckAndLoad(std::string& reason);
    void CloseDatabase();

    const Value* Find(std::string_view key) const;
    void Store(std::string_view key, Value value);
    void Commit(sqlite3_stmt* statement);
    void ReportWriteFailure(std::string_view reason);

    std::filesystem::path file_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* delete_ = nullptr;
    sqlite3_stmt* deleteAll_ = nullptr;
    bool writeFailing_ = false;
    std::vector<Entry> entries_;  // sorted by key
};

}  // namespace engine
