#include "platform/sqlite/SqliteSaveFile.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <system_error>
#include <utility>

#include "engine/math/BitCast.h"

namespace engine {
namespace fs = std::filesystem;

namespace {

// Written into the database header so a file of another program is never taken for ours.
constexpr std::int32_t kApplicationId = 0x43525356;
constexpr int kSchemaVersion = 1;
// Opening happens before the first frame: long enough to ride out another program's
// short write there. During play the store never waits for a lock (a busy file is a
// failed write, retried later), so no frame stalls on it.
constexpr int kOpenBusyTimeoutMs = 500;

// Value of the `kind` column.
enum Kind : int { kInt = 0, kFloat = 1, kString = 2 };

constexpr const char* kSidecars[] = {"-wal", "-shm", "-journal"};

const std::string kTryingAgain(kSaveTryingAgain);
const std::string kNotSaved(kSaveNotSaved);

std::string Quoted(const fs::path& path) { return "'" + path.string() + "'"; }

fs::path WithSuffix(const fs::path& path, std::string_view suffix) {
    fs::path result = path;
    result += suffix;
    return result;
}

bool IsDamage(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT || primary == SQLITE_FORMAT;
}

bool IsBusy(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

// SQLite's message for the last failure, plus the OS reason where one is behind it
// ("disk I/O error: No space left on device").
std::string ErrorText(sqlite3* db, int rc) {
    std::string text = db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    const int primary = rc & 0xff;
    if (db != nullptr && (primary == SQLITE_IOERR || primary == SQLITE_CANTOPEN || primary == SQLITE_FULL)) {
        if (const int error = sqlite3_system_errno(db); error != 0) {
            text += ": ";
            text += std::strerror(error);
        }
    }
    return text;
}

// SQLite reports the last file it failed on (often the log's index beside the save:
// "No such file or directory" for a read-only folder), not why writing is refused. The
// folder and the file themselves say it truthfully.
std::string WhyNotWritable(const fs::path& file, const std::string& sqliteReason) {
    const fs::path dir = file.has_parent_path() ? file.parent_path() : fs::path(".");
    const fs::path probe = WithSuffix(file, ".probe");
    const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) return "its folder " + Quoted(dir) + " cannot be written: " + std::strerror(errno);
    ::close(fd);
    ::unlink(probe.c_str());
    const int existing = ::open(file.c_str(), O_WRONLY | O_CLOEXEC);
    if (existing < 0) {
        if (errno != ENOENT) return std::string("the file cannot be written: ") + std::strerror(errno);
    } else {
        ::close(existing);
    }
    return sqliteReason;
}

// A path as the path part of a "file:" URI: every byte that could start a query or an
// escape is encoded, so no file name can add parameters.
std::string UriPath(const fs::path& path) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (const unsigned char c : path.string()) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '/' ||
                           c == '-' || c == '_' || c == '.' || c == '~';
        if (plain) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 0xf];
        }
    }
    return out;
}

// Runs a statement that yields one integer (a pragma or a count).
int QueryInt(sqlite3* db, const char* sql, std::int64_t& out) {
    sqlite3_stmt* statement = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
    if (rc == SQLITE_OK) {
        rc = sqlite3_step(statement);
        if (rc == SQLITE_ROW) {
            out = sqlite3_column_int64(statement, 0);
            rc = SQLITE_OK;
        } else if (rc == SQLITE_DONE) {
            rc = SQLITE_ERROR;
        }
    }
    sqlite3_finalize(statement);
    return rc;
}

// Runs statements that yield nothing; on failure rolls back what they left open.
int Execute(sqlite3* db, const char* sql) {
    const int rc = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK && sqlite3_get_autocommit(db) == 0) {
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    }
    return rc;
}

bool Exists(const fs::path& path) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(path, ec));
}

std::uintmax_t SizeOr0(const fs::path& path) {
    std::error_code ec;
    const std::uintmax_t size = fs::file_size(path, ec);
    return ec ? 0 : size;
}

// Renames `file` and its sidecars to a free "<file>.unreadable-<time>[-n]" name.
bool MoveAside(const fs::path& file, fs::path& aside, std::string& error) {
    const std::string stamp = UnreadableStamp();
    for (int attempt = 1; attempt < 1000; ++attempt) {
        fs::path candidate = WithSuffix(file, ".unreadable-" + stamp);
        if (attempt > 1) candidate += "-" + std::to_string(attempt);
        bool taken = Exists(candidate);
        for (const char* sidecar : kSidecars) taken = taken || Exists(WithSuffix(candidate, sidecar));
        if (taken) continue;

        std::error_code ec;
        fs::rename(file, candidate, ec);
        if (ec) {
            error = ec.message();
            return false;
        }
        aside = candidate;
        // A log left beside the fresh file would be applied to it or deleted by SQLite.
        for (const char* sidecar : kSidecars) {
            const fs::path from = WithSuffix(file, sidecar);
            if (!Exists(from)) continue;
            fs::rename(from, WithSuffix(candidate, sidecar), ec);
            if (ec) {
                error = "moved the file to " + Quoted(candidate) + " but not " + Quoted(from) + ": " + ec.message();
                return false;
            }
        }
        return true;
    }
    error = "no free name beside it";
    return false;
}

void BindText(sqlite3_stmt* statement, int index, std::string_view text) {
    // A null pointer would bind SQL NULL, not an empty string.
    sqlite3_bind_text(statement, index, text.data() != nullptr ? text.data() : "", static_cast<int>(text.size()),
                      SQLITE_STATIC);
}

// Steps a statement that yields no rows and makes it ready for the next use.
int Run(sqlite3_stmt* statement) {
    const int rc = sqlite3_step(statement);
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    return rc;
}

}  // namespace

std::unique_ptr<SaveFile> CreatePlatformSaveFile(const fs::path& file) { return std::make_unique<SqliteSaveFile>(file); }

SqliteSaveFile::~SqliteSaveFile() { CloseDatabase(); }

SaveOpening SqliteSaveFile::Open(std::vector<StoredEntry>& entries) {
    using Mode = SaveOpening::Mode;
    const std::string name = "Save file " + Quoted(file_);

    if (const fs::path dir = file_.parent_path(); !dir.empty()) {
        std::error_code ec;
        fs::create_directories(dir, ec);
        if (ec) {
            return {Mode::Retrying,
                    "Save folder " + Quoted(dir) + " could not be created (" + ec.message() + ")" + kTryingAgain};
        }
    }

    // An unavailable lock (read-only or full folder) leaves writing to fail on its own;
    // the lock is tried again before the next attempt to write.
    std::string lockError;
    if (lock_.TryAcquire(LockFile(), lockError) == InstanceLock::State::HeldElsewhere) {
        std::string reason;
        const bool read = !Exists(file_) || LoadReadOnly(entries, reason);
        return {Mode::InMemory,
                name + " is in use by another running copy of the game; this copy plays on from " +
                    (read ? std::string("the saved progress")
                          : "defaults (the save could not be read: " + reason + ")") +
                    ", but its own progress is not saved."};
    }

    std::string reason;
    switch (OpenDatabase(&entries, reason)) {
        case OpenResult::Ok: return {};
        case OpenResult::Busy:
            return {Mode::InMemory, name + " could not be opened (" + reason + ": another program holds it)" + kNotSaved};
        case OpenResult::Failed: {
            const std::string why = WhyNotWritable(file_, reason);
            if (!Exists(file_)) return {Mode::Retrying, name + " could not be created (" + why + ")" + kTryingAgain};
            std::string readReason;
            if (LoadReadOnly(entries, readReason)) {
                return {Mode::Retrying, name + " was read but cannot be written (" + why + ")" + kTryingAgain};
            }
            // Writing a save this session could not read would overwrite its progress.
            return {Mode::InMemory, name + " could not be opened (" + why + ")" + kNotSaved};
        }
        case OpenResult::Damaged: break;
    }

    const std::string unreadable = name + " could not be read (" + reason + ")";
    fs::path aside;
    std::string moveError;
    if (!MoveAside(file_, aside, moveError)) {
        return {Mode::InMemory, unreadable + " and could not be moved aside (" + moveError + ")" + kNotSaved};
    }
    std::string freshReason;
    if (OpenDatabase(&entries, freshReason) != OpenResult::Ok) {
        return {Mode::Retrying, unreadable + "; moved it to " + Quoted(aside) + ", but a new one could not be created (" +
                                    WhyNotWritable(file_, freshReason) + ")" + kTryingAgain};
    }
    return {Mode::Writing, unreadable + "; moved it to " + Quoted(aside) + " and starting from defaults."};
}

fs::path SqliteSaveFile::LockFile() const { return WithSuffix(file_, ".lock"); }

SqliteSaveFile::FileId SqliteSaveFile::CurrentFileId() const {
    struct stat info {};
    if (::stat(file_.c_str(), &info) != 0) return {};
    return {static_cast<std::uint64_t>(info.st_dev), static_cast<std::uint64_t>(info.st_ino)};
}

SqliteSaveFile::OpenResult SqliteSaveFile::OpenDatabase(std::vector<StoredEntry>* load, std::string& reason) {
    const fs::path wal = WithSuffix(file_, "-wal");
    std::error_code ec;
    // SQLite would take an empty file for a new database and delete the log beside it.
    if (Exists(file_) && fs::file_size(file_, ec) == 0 && !ec && SizeOr0(wal) > 0) {
        reason = "it is empty but its write-ahead log is not";
        return OpenResult::Damaged;
    }

    constexpr int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_EXRESCODE;
    const int rc = sqlite3_open_v2(file_.c_str(), &db_, flags, nullptr);
    if (rc != SQLITE_OK) {
        reason = ErrorText(db_, rc);
        CloseDatabase();
        return IsDamage(rc) ? OpenResult::Damaged : IsBusy(rc) ? OpenResult::Busy : OpenResult::Failed;
    }
    // Until the file has passed the checks, closing must not fold its log into it: a file
    // that is moved aside keeps its bytes.
    sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    // A reopen to retry writes runs inside a frame: it must not wait either.
    sqlite3_busy_timeout(db_, load != nullptr ? kOpenBusyTimeoutMs : 0);

    bool fresh = false;
    OpenResult result = CheckAndLoad(load, /*writable*/ true, fresh, reason);
    if (result == OpenResult::Ok) {
        sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
        sqlite3_busy_timeout(db_, 0);
        const auto prepare = [&](const char* sql, sqlite3_stmt*& statement) {
            const int prc = sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr);
            if (prc != SQLITE_OK && result == OpenResult::Ok) {
                reason = ErrorText(db_, prc);
                result = OpenResult::Failed;
            }
        };
        prepare("INSERT OR REPLACE INTO entries(name, kind, data) VALUES(?1, ?2, ?3)", upsert_);
        prepare("DELETE FROM entries WHERE name = ?1", delete_);
        prepare("DELETE FROM entries", deleteAll_);
        // IMMEDIATE: the write lock is taken at the start or not at all, never halfway.
        prepare("BEGIN IMMEDIATE", begin_);
        prepare("COMMIT", commit_);
    }
    if (result != OpenResult::Ok) {
        CloseDatabase();
        if (load != nullptr) load->clear();
        return result;
    }
    const FileId id = CurrentFileId();
    // Reopened onto a new file or one that replaced the save read at start-up: it gets
    // the session's whole state, not only the changes.
    if (load == nullptr && (fresh || !(id == fileId_))) writeAll_ = true;
    fileId_ = id;
    return result;
}

SqliteSaveFile::OpenResult SqliteSaveFile::CheckAndLoad(std::vector<StoredEntry>* load, bool writable, bool& fresh, std::string& reason) {
    const auto fail = [&](int rc) {
        reason = ErrorText(db_, rc);
        return IsDamage(rc) ? OpenResult::Damaged : IsBusy(rc) ? OpenResult::Busy : OpenResult::Failed;
    };

    std::int64_t applicationId = 0;
    std::int64_t objects = 0;
    if (const int rc = QueryInt(db_, "PRAGMA application_id", applicationId); rc != SQLITE_OK) return fail(rc);
    if (const int rc = QueryInt(db_, "SELECT count(*) FROM sqlite_schema", objects); rc != SQLITE_OK) return fail(rc);
    fresh = applicationId == 0 && objects == 0;
    if (!fresh && applicationId != kApplicationId) {
        reason = "it holds another program's data";
        return OpenResult::Damaged;
    }

    {
        sqlite3_stmt* check = nullptr;
        int rc = sqlite3_prepare_v2(db_, "PRAGMA quick_check(1)", -1, &check, nullptr);
        if (rc == SQLITE_OK) rc = sqlite3_step(check);
        const bool ok = rc == SQLITE_ROW &&
                        std::string_view(reinterpret_cast<const char*>(sqlite3_column_text(check, 0))) == "ok";
        if (rc != SQLITE_ROW) {
            const OpenResult result = fail(rc);
            sqlite3_finalize(check);
            return result;
        }
        sqlite3_finalize(check);
        if (!ok) {
            reason = "it failed the integrity check";
            return OpenResult::Damaged;
        }
    }

    if (writable) {
        // Every commit is appended to the log; NORMAL skips the sync per commit, which a
        // killed process cannot undo (only a power cut can, and then only the unflushed tail).
        if (const int rc = Execute(db_, "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL"); rc != SQLITE_OK) {
            return fail(rc);
        }
        if (fresh) {
            const std::string schema =
                "BEGIN IMMEDIATE;"
                "CREATE TABLE entries(name TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, data) WITHOUT ROWID;"
                "PRAGMA application_id=" + std::to_string(kApplicationId) + ";"
                "PRAGMA user_version=" + std::to_string(kSchemaVersion) + ";"
                "COMMIT";
            if (const int rc = Execute(db_, schema.c_str()); rc != SQLITE_OK) return fail(rc);
        }
    }
    if (load == nullptr || fresh) return OpenResult::Ok;

    sqlite3_stmt* select = nullptr;
    int rc = sqlite3_prepare_v2(db_, "SELECT name, kind, data FROM entries", -1, &select, nullptr);
    if (rc != SQLITE_OK) {
        if ((rc & 0xff) != SQLITE_ERROR) return fail(rc);
        reason = "its table of values is missing";
        return OpenResult::Damaged;
    }
    while ((rc = sqlite3_step(select)) == SQLITE_ROW) {
        const auto* name = reinterpret_cast<const char*>(sqlite3_column_text(select, 0));
        std::string key(name != nullptr ? name : "", static_cast<std::size_t>(sqlite3_column_bytes(select, 0)));
        const int type = sqlite3_column_type(select, 2);
        const std::int64_t number = sqlite3_column_int64(select, 2);
        // Rows this version cannot decode are left in the file untouched and read as absent.
        switch (sqlite3_column_int(select, 1)) {
            case kInt:
                if (type == SQLITE_INTEGER && number >= std::numeric_limits<std::int32_t>::min() &&
                    number <= std::numeric_limits<std::int32_t>::max()) {
                    load->push_back({std::move(key), static_cast<std::int32_t>(number)});
                }
                break;
            case kFloat:
                if (type == SQLITE_INTEGER && number >= 0 && number <= std::numeric_limits<std::uint32_t>::max()) {
                    load->push_back({std::move(key), BitCast<float>(static_cast<std::uint32_t>(number))});
                }
                break;
            case kString:
                if (type == SQLITE_TEXT || type == SQLITE_BLOB) {
                    const auto* data = static_cast<const char*>(sqlite3_column_blob(select, 2));
                    const auto size = static_cast<std::size_t>(sqlite3_column_bytes(select, 2));
                    load->push_back({std::move(key), std::string(data != nullptr ? data : "", size)});
                }
                break;
            default: break;
        }
    }
    const OpenResult result = rc == SQLITE_DONE ? OpenResult::Ok : fail(rc);
    sqlite3_finalize(select);
    std::sort(load->begin(), load->end(), [](const StoredEntry& a, const StoredEntry& b) { return a.key < b.key; });
    return result;
}

bool SqliteSaveFile::LoadReadOnly(std::vector<StoredEntry>& entries, std::string& reason) {
    // Plainly first: that also sees the log of a copy that is running.
    if (LoadFrom(file_.c_str(), SQLITE_OPEN_READONLY, entries, reason)) return true;
    // A folder that cannot hold the log's index (read-only) still lets the file be read
    // as it stands, which is the whole save unless a log with commits lies beside it.
    if (SizeOr0(WithSuffix(file_, "-wal")) > 0) return false;
    std::error_code ec;
    const fs::path absolute = fs::absolute(file_, ec);
    if (ec) return false;
    const std::string uri = "file:" + UriPath(absolute) + "?immutable=1";
    return LoadFrom(uri.c_str(), SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, entries, reason);
}

bool SqliteSaveFile::LoadFrom(const char* name, int flags, std::vector<StoredEntry>& entries, std::string& reason) {
    int rc = sqlite3_open_v2(name, &db_, flags | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_EXRESCODE, nullptr);
    bool loaded = false;
    if (rc != SQLITE_OK) {
        reason = ErrorText(db_, rc);
    } else {
        sqlite3_busy_timeout(db_, kOpenBusyTimeoutMs);
        bool fresh = false;
        loaded = CheckAndLoad(&entries, /*writable*/ false, fresh, reason) == OpenResult::Ok;
    }
    if (loaded) {
        fileId_ = CurrentFileId();
    } else {
        entries.clear();
    }
    CloseDatabase();
    return loaded;
}

void SqliteSaveFile::CloseDatabase() {
    for (sqlite3_stmt** statement : {&upsert_, &delete_, &deleteAll_, &begin_, &commit_}) {
        sqlite3_finalize(*statement);
        *statement = nullptr;
    }
    sqlite3_close_v2(db_);
    db_ = nullptr;
}

SaveFile::WriteResult SqliteSaveFile::Write(const SaveChanges& changes, bool explain, std::string& reason) {
    if (db_ == nullptr) {
        if (const WriteResult reopened = ReopenForWriting(explain, reason); reopened != WriteResult::Written) {
            return reopened;
        }
    }
    // SQLite keeps writing to a file that was unlinked or renamed, and that data would be
    // gone at the next start. The next attempt opens the path afresh, and takes the lock
    // there again (its file may have gone with the folder).
    int moved = 0;
    if (sqlite3_file_control(db_, "main", SQLITE_FCNTL_HAS_MOVED, &moved) == SQLITE_OK && moved != 0) {
        CloseDatabase();
        lock_.Release();
        reason = "the file was deleted or moved";
        return WriteResult::Failed;
    }

    int rc = Run(begin_);
    if (rc == SQLITE_DONE && (changes.deleteAll || writeAll_)) rc = Run(deleteAll_);
    for (std::size_t i = 0; rc == SQLITE_DONE && !writeAll_ && i < changes.deletedKeys.size(); ++i) {
        BindText(delete_, 1, changes.deletedKeys[i]);
        rc = Run(delete_);
    }
    for (std::size_t i = 0; rc == SQLITE_DONE && i < changes.entries.size(); ++i) {
        const StoredEntry& entry = changes.entries[i];
        if (!entry.dirty && !writeAll_) continue;
        BindText(upsert_, 1, entry.key);
        if (const auto* number = std::get_if<std::int32_t>(&entry.value)) {
            sqlite3_bind_int(upsert_, 2, kInt);
            sqlite3_bind_int(upsert_, 3, *number);
        } else if (const auto* real = std::get_if<float>(&entry.value)) {
            sqlite3_bind_int(upsert_, 2, kFloat);
            // The bit pattern, so every float (NaN payloads, -0) reads back exactly; a REAL
            // column would turn NaN into NULL.
            sqlite3_bind_int64(upsert_, 3, BitCast<std::uint32_t>(*real));
        } else {
            sqlite3_bind_int(upsert_, 2, kString);
            BindText(upsert_, 3, std::get<std::string>(entry.value));
        }
        rc = Run(upsert_);
    }
    if (rc == SQLITE_DONE) rc = Run(commit_);
    if (rc != SQLITE_DONE) {
        if (explain) reason = ErrorText(db_, rc);
        if (sqlite3_get_autocommit(db_) == 0) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        return WriteResult::Failed;
    }
    writeAll_ = false;
    return WriteResult::Written;
}

SaveFile::WriteResult SqliteSaveFile::ReopenForWriting(bool explain, std::string& reason) {
    // The folder first: the lock file lives in it.
    if (const fs::path dir = file_.parent_path(); !dir.empty()) {
        std::error_code ec;
        fs::create_directories(dir, ec);
        if (ec) {
            reason = "its folder " + Quoted(dir) + " could not be created: " + ec.message();
            return WriteResult::Failed;
        }
    }
    if (!lock_.held()) {
        std::string lockError;
        if (lock_.TryAcquire(LockFile(), lockError) == InstanceLock::State::HeldElsewhere) {
            reason = "Save file " + Quoted(file_) +
                     " is now in use by another running copy of the game; this copy plays on, but its own progress "
                     "is not saved.";
            return WriteResult::InUseElsewhere;
        }
    }
    const OpenResult result = OpenDatabase(nullptr, reason);
    // Only a reason that will be reported is worth the probe.
    if (result == OpenResult::Failed && explain) reason = WhyNotWritable(file_, reason);
    return result == OpenResult::Ok ? WriteResult::Written : WriteResult::Failed;
}

bool SqliteSaveFile::Checkpoint(std::string& reason) {
    if (db_ == nullptr) return true;
    const int rc = sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_FULL, nullptr, nullptr);
    // Busy: another program is reading the log. Everything is committed to it already, so
    // a killed process still loses nothing; the next checkpoint folds it in.
    if (rc == SQLITE_OK || IsBusy(rc)) return true;
    reason = ErrorText(db_, rc);
    return false;
}

}  // namespace engine
