#include "engine/storage/KeyValueStore.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <limits>
#include <system_error>
#include <utility>

#include "engine/log/Log.h"
#include "engine/math/BitCast.h"

namespace engine {
namespace fs = std::filesystem;

namespace {

// Written into the database header so a file of another program is never taken for ours.
constexpr std::int32_t kApplicationId = 0x43525356;
constexpr int kSchemaVersion = 1;
// Long enough to ride out another process's short write, short enough not to stall a
// frame noticeably when the file stays locked.
constexpr int kBusyTimeoutMs = 50;

// Value of the `kind` column.
enum Kind : int { kInt = 0, kFloat = 1, kString = 2 };

constexpr const char* kSidecars[] = {"-wal", "-shm", "-journal"};

KeyValueStore::MessageSink& Sink() {
    static KeyValueStore::MessageSink sink;
    return sink;
}

void Report(const std::string& message) {
    if (Sink()) {
        Sink()(message);
    } else {
        Log::Always(message);
    }
}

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

std::string Timestamp() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

bool Exists(const fs::path& path) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(path, ec));
}

// Renames `file` and its sidecars to a free "<file>.unreadable-<time>[-n]" name.
bool MoveAside(const fs::path& file, fs::path& aside, std::string& error) {
    const std::string stamp = Timestamp();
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

}  // namespace

std::unique_ptr<KeyValueStore> KeyValueStore::OpenInMemory() {
    return std::unique_ptr<KeyValueStore>(new KeyValueStore());
}

std::unique_ptr<KeyValueStore> KeyValueStore::Open(const fs::path& file) {
    std::unique_ptr<KeyValueStore> store(new KeyValueStore());
    store->file_ = file;
    const std::string notSaved = "; progress in this session will not be saved.";

    if (const fs::path dir = file.parent_path(); !dir.empty()) {
        std::error_code ec;
        fs::create_directories(dir, ec);
        if (ec) {
            Report("Save folder " + Quoted(dir) + " could not be created (" + ec.message() + ")" + notSaved);
            return store;
        }
    }

    std::string reason;
    switch (store->OpenDatabase(reason)) {
        case OpenResult::Ok: return store;
        case OpenResult::Failed:
            Report("Save file " + Quoted(file) + " could not be opened (" + reason + ")" + notSaved);
            return store;
        case OpenResult::Damaged: break;
    }

    const std::string unreadable = "Save file " + Quoted(file) + " could not be read (" + reason + ")";
    fs::path aside;
    std::string moveError;
    if (!MoveAside(file, aside, moveError)) {
        Report(unreadable + " and could not be moved aside (" + moveError + ")" + notSaved);
        return store;
    }
    std::string freshReason;
    if (store->OpenDatabase(freshReason) != OpenResult::Ok) {
        Report(unreadable + "; moved it to " + Quoted(aside) + ", but a new one could not be created (" +
               freshReason + ")" + notSaved);
        return store;
    }
    Report(unreadable + "; moved it to " + Quoted(aside) + " and starting from defaults.");
    return store;
}

fs::path KeyValueStore::DefaultSaveDir() {
    const auto env = [](const char* name) -> std::string_view {
        const char* value = std::getenv(name);
        return value != nullptr ? value : "";
    };
    if (const std::string_view dir = env("CHAMBER_RUN_SAVE_DIR"); !dir.empty()) return fs::path(dir);
    if (const fs::path xdg(env("XDG_DATA_HOME")); xdg.is_absolute()) return xdg / "chamber-run";
    if (const std::string_view home = env("HOME"); !home.empty()) {
        return fs::path(home) / ".local" / "share" / "chamber-run";
    }
    return "chamber-run";
}

KeyValueStore::MessageSink KeyValueStore::SetMessageSink(MessageSink sink) {
    return std::exchange(Sink(), std::move(sink));
}

KeyValueStore::~KeyValueStore() { CloseDatabase(); }

KeyValueStore::OpenResult KeyValueStore::OpenDatabase(std::string& reason) {
    const fs::path wal = WithSuffix(file_, "-wal");
    std::error_code ec;
    std::error_code walEc;
    // SQLite would take an empty file for a new database and delete the log beside it.
    if (fs::file_size(file_, ec) == 0 && !ec && fs::file_size(wal, walEc) > 0 && !walEc) {
        reason = "it is empty but its write-ahead log is not";
        return OpenResult::Damaged;
    }

    constexpr int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_EXRESCODE;
    const int rc = sqlite3_open_v2(file_.c_str(), &db_, flags, nullptr);
    if (rc != SQLITE_OK) {
        reason = ErrorText(db_, rc);
        CloseDatabase();
        return IsDamage(rc) ? OpenResult::Damaged : OpenResult::Failed;
    }
    // Until the file has passed the checks, closing must not fold its log into it: a file
    // that is moved aside keeps its bytes.
    sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    sqlite3_busy_timeout(db_, kBusyTimeoutMs);

    OpenResult result = CheckAndLoad(reason);
    if (result == OpenResult::Ok) {
        sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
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
    }
    if (result != OpenResult::Ok) {
        CloseDatabase();
        entries_.clear();
    }
    return result;
}

KeyValueStore::OpenResult KeyValueStore::CheckAndLoad(std::string& reason) {
    const auto fail = [&](int rc) {
        reason = ErrorText(db_, rc);
        return IsDamage(rc) ? OpenResult::Damaged : OpenResult::Failed;
    };

    std::int64_t applicationId = 0;
    std::int64_t objects = 0;
    if (const int rc = QueryInt(db_, "PRAGMA application_id", applicationId); rc != SQLITE_OK) return fail(rc);
    if (const int rc = QueryInt(db_, "SELECT count(*) FROM sqlite_schema", objects); rc != SQLITE_OK) return fail(rc);
    const bool fresh = applicationId == 0 && objects == 0;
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

    // Every commit is appended to the log; NORMAL skips the sync per commit, which a killed
    // process cannot undo (only a power cut can, and then only the unflushed tail).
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
                    entries_.push_back({std::move(key), static_cast<std::int32_t>(number)});
                }
                break;
            case kFloat:
                if (type == SQLITE_INTEGER && number >= 0 && number <= std::numeric_limits<std::uint32_t>::max()) {
                    entries_.push_back({std::move(key), BitCast<float>(static_cast<std::uint32_t>(number))});
                }
                break;
            case kString:
                if (type == SQLITE_TEXT || type == SQLITE_BLOB) {
                    const auto* data = static_cast<const char*>(sqlite3_column_blob(select, 2));
                    const auto size = static_cast<std::size_t>(sqlite3_column_bytes(select, 2));
                    entries_.push_back({std::move(key), std::string(data != nullptr ? data : "", size)});
                }
                break;
            default: break;
        }
    }
    const OpenResult result = rc == SQLITE_DONE ? OpenResult::Ok : fail(rc);
    sqlite3_finalize(select);
    std::sort(entries_.begin(), entries_.end(), [](const Entry& a, const Entry& b) { return a.key < b.key; });
    return result;
}

void KeyValueStore::CloseDatabase() {
    for (sqlite3_stmt** statement : {&upsert_, &delete_, &deleteAll_}) {
        sqlite3_finalize(*statement);
        *statement = nullptr;
    }
    sqlite3_close_v2(db_);
    db_ = nullptr;
}

const KeyValueStore::Value* KeyValueStore::Find(std::string_view key) const {
    const auto it = std::lower_bound(entries_.begin(), entries_.end(), key,
                                     [](const Entry& entry, std::string_view k) { return entry.key < k; });
    return it != entries_.end() && it->key == key ? &it->value : nullptr;
}

std::int32_t KeyValueStore::GetInt(std::string_view key, std::int32_t defaultValue) const {
    const Value* value = Find(key);
    const auto* stored = value != nullptr ? std::get_if<std::int32_t>(value) : nullptr;
    return stored != nullptr ? *stored : defaultValue;
}

float KeyValueStore::GetFloat(std::string_view key, float defaultValue) const {
    const Value* value = Find(key);
    const auto* stored = value != nullptr ? std::get_if<float>(value) : nullptr;
    return stored != nullptr ? *stored : defaultValue;
}

std::string_view KeyValueStore::GetString(std::string_view key, std::string_view defaultValue) const {
    const Value* value = Find(key);
    const auto* stored = value != nullptr ? std::get_if<std::string>(value) : nullptr;
    return stored != nullptr ? std::string_view(*stored) : defaultValue;
}

bool KeyValueStore::HasKey(std::string_view key) const { return Find(key) != nullptr; }

void KeyValueStore::SetInt(std::string_view key, std::int32_t value) {
    if (upsert_ != nullptr) {
        BindText(upsert_, 1, key);
        sqlite3_bind_int(upsert_, 2, kInt);
        sqlite3_bind_int(upsert_, 3, value);
        Commit(upsert_);
    }
    Store(key, value);
}

void KeyValueStore::SetFloat(std::string_view key, float value) {
    if (upsert_ != nullptr) {
        BindText(upsert_, 1, key);
        sqlite3_bind_int(upsert_, 2, kFloat);
        // The bit pattern, so every float (NaN payloads, -0) reads back exactly; a REAL
        // column would turn NaN into NULL.
        sqlite3_bind_int64(upsert_, 3, BitCast<std::uint32_t>(value));
        Commit(upsert_);
    }
    Store(key, value);
}

void KeyValueStore::SetString(std::string_view key, std::string_view value) {
    if (upsert_ != nullptr) {
        BindText(upsert_, 1, key);
        sqlite3_bind_int(upsert_, 2, kString);
        BindText(upsert_, 3, value);
        Commit(upsert_);
    }
    Store(key, std::string(value));
}

void KeyValueStore::DeleteKey(std::string_view key) {
    if (delete_ != nullptr) {
        BindText(delete_, 1, key);
        Commit(delete_);
    }
    const auto it = std::lower_bound(entries_.begin(), entries_.end(), key,
                                     [](const Entry& entry, std::string_view k) { return entry.key < k; });
    if (it != entries_.end() && it->key == key) entries_.erase(it);
}

void KeyValueStore::DeleteAll() {
    if (deleteAll_ != nullptr) Commit(deleteAll_);
    entries_.clear();
}

void KeyValueStore::Flush() {
    if (db_ == nullptr) return;
    int moved = 0;
    if (sqlite3_file_control(db_, "main", SQLITE_FCNTL_HAS_MOVED, &moved) == SQLITE_OK && moved != 0) {
        ReportWriteFailure("the file was deleted or moved");
        return;
    }
    const int rc = sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_FULL, nullptr, nullptr);
    if (rc != SQLITE_OK && !writeFailing_) ReportWriteFailure(ErrorText(db_, rc));
}

// Runs after the SQLite write whether or not it succeeded: a value that could not be saved
// is still kept in memory so the session plays on.
void KeyValueStore::Store(std::string_view key, Value value) {
    const auto it = std::lower_bound(entries_.begin(), entries_.end(), key,
                                     [](const Entry& entry, std::string_view k) { return entry.key < k; });
    if (it != entries_.end() && it->key == key) {
        it->value = std::move(value);
    } else {
        entries_.insert(it, Entry{std::string(key), std::move(value)});
    }
}

void KeyValueStore::Commit(sqlite3_stmt* statement) {
    // SQLite keeps writing to a file that was unlinked or renamed, and that data would be
    // gone at the next start.
    int moved = 0;
    if (sqlite3_file_control(db_, "main", SQLITE_FCNTL_HAS_MOVED, &moved) == SQLITE_OK && moved != 0) {
        sqlite3_clear_bindings(statement);
        ReportWriteFailure("the file was deleted or moved");
        return;
    }
    const int rc = sqlite3_step(statement);
    const bool done = rc == SQLITE_DONE;
    std::string reason;
    if (!done && !writeFailing_) reason = ErrorText(db_, rc);
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    if (done) {
        writeFailing_ = false;
        return;
    }
    if (sqlite3_get_autocommit(db_) == 0) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    ReportWriteFailure(reason);
}

void KeyValueStore::ReportWriteFailure(std::string_view reason) {
    if (writeFailing_) return;
    writeFailing_ = true;
    Report("Save file " + Quoted(file_) + " could not be written (" + std::string(reason) +
           "); the game plays on, but new progress is not saved until writing works again.");
}

}  // namespace engine
