#pragma once
// KeyValueStore: the game's persistent ints, floats and strings under string keys, kept
// in the platform's SaveFile (SaveFile.h). The store owns the values, the batches, the
// retries and the messages; the save file reads and commits.
//
// Guarantees of the desktop's file-backed store (SQLite, WAL journal, synchronous=NORMAL):
// - Every Set/Delete outside a Batch is committed before it returns, and a Batch commits
//   all its writes in one transaction when it ends, so a killed process loses nothing
//   that was acknowledged and never leaves a torn or unreadable file, nor half a batch.
//   A power cut may lose the writes since the last Flush() but never corrupts the file.
// - A save that cannot be read (not a database, another program's database, damaged) is
//   moved aside next to itself as "<name>.unreadable-YYYYMMDD-HHMMSS" (with its sidecar
//   files, never over an existing file), one message says so, and play starts from
//   defaults with a fresh file. A zero-length file counts as a new, empty save.
// - A save that can be read but not written (read-only folder or mount, full disk, a
//   file another program holds locked) is still read and played from. Writes that do not
//   reach the file never throw or crash: the file keeps its last committed values, the
//   session keeps every value in memory, and one message says why progress is not being
//   saved; further failures stay silent until a write succeeds again. What could not be
//   written is retried as a whole: at the next write once a back-off has passed (1 s,
//   doubling up to 60 s) and at every Flush. No call waits for another program's lock.
// - One running copy of the game owns a save (a lock on "<file>.lock" for the life of
//   the store). A second copy on the same save reads it, plays on in memory and says once
//   that its own progress is not saved; it never writes, so neither copy's progress is
//   overwritten by the other's. A save another program keeps locked even against reading
//   gives the same: defaults in memory, nothing written over it.
// Messages go to Log::Always (they must reach the player even with logging switched off)
// or to the sink a test installs. Int, float and HasKey reads never allocate. Main
// thread only.
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/platform/SaveFile.h"

namespace engine {

class KeyValueStore {
public:
    static constexpr const char* kFileName = "save.db";

    using MessageSink = std::function<void(std::string_view)>;

    // Writes made while a Batch is alive (nested ones included) reach the file together,
    // in one commit, when the outermost one ends. Values read back at once either way.
    class Batch {
    public:
        explicit Batch(KeyValueStore& store);
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

    private:
        KeyValueStore& store_;
    };

    [[nodiscard]] static std::unique_ptr<KeyValueStore> OpenInMemory();
    // Never null: when the file cannot be used the store plays on in memory (and says so).
    [[nodiscard]] static std::unique_ptr<KeyValueStore> Open(const std::filesystem::path& file);
    // The same on a save file of the caller's (a test's fake, a platform's own).
    [[nodiscard]] static std::unique_ptr<KeyValueStore> Open(std::unique_ptr<SaveFile> save);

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
    // A copy: it stays valid whatever is written afterwards.
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
    bool HasKey(std::string_view key) const;

    void SetInt(std::string_view key, std::int32_t value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // Retries what could not be written, then makes everything written so far survive a
    // power cut (a full WAL checkpoint). Call at purchases, when the app goes to the
    // background and at quit.
    void Flush();

    // True while no save file is open for writing: OpenInMemory, a second copy, and a
    // save that could not be opened or written yet.
    bool IsInMemory() const { return save_ == nullptr || !save_->IsOpen(); }
    // True when every value written so far is in the file (always false in memory).
    bool IsSaving() const { return !IsInMemory() && !pending_ && !writeFailing_; }
    const std::filesystem::path& File() const;

    // Called after every commit that reached the file; lets a test look at the file at
    // the moments a killed process could leave it.
    void SetCommitObserver(std::function<void()> observer) { commitObserver_ = std::move(observer); }

private:
    using Value = StoredValue;
    using Entry = StoredEntry;
    using Clock = std::chrono::steady_clock;

    KeyValueStore() = default;

    // Schedules the next attempt; the message is reported only when writing worked before.
    void StartFailing(const std::string& message);

    std::vector<Entry>::iterator Lower(std::string_view key);
    const Value* Find(std::string_view key) const;
    void Store(std::string_view key, Value value);

    // After a change: writes now unless a batch is open, the store never writes, or a
    // failed write's back-off has not passed yet.
    void Changed();
    // Commits every pending change in one transaction, opening the file first if needed.
    // False when nothing was written; the failure is reported here and retried later, so
    // a caller with nothing else to do may go on.
    bool WritePending();
    void WriteFailed(const std::string& reason);

    std::unique_ptr<SaveFile> save_;  // null: an in-memory store
    // A second copy, or a save that could not be read: writing would overwrite progress
    // this session does not have.
    bool neverWrite_ = false;
    bool writeFailing_ = false;
    bool pending_ = false;  // something changed since the last commit that reached the file
    bool deleteAllPending_ = false;
    int batchDepth_ = 0;
    Clock::time_point nextRetry_{};
    Clock::duration retryDelay_{};
    std::vector<Entry> entries_;  // sorted by key
    std::vector<std::string> deletedKeys_;  // deleted since the last commit
    std::function<void()> commitObserver_;
};

}  // namespace engine
