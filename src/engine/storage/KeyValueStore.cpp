/*
 * Keeps typed values in a vector sorted by key and passes changes to a save file. A setter or
 * delete edits the vector first, then goes through Changed, which either writes at once or leaves
 * the change pending for the end of a batch, a later change, Flush or the destructor. WritePending
 * hands over the whole backlog and clears it only on success, so a failed attempt loses nothing.
 * Open must fill the entries before the first write, because it also decides whether this session
 * may write.
 */
#include "engine/storage/KeyValueStore.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "engine/log/Log.h"

namespace engine {
namespace fs = std::filesystem;

namespace {

// Back-off between attempts to write while writing fails: cheap attempts, but not at
// every write of a game that writes often.
constexpr std::chrono::seconds kFirstRetryDelay{1};
// Waits after successive failures run 1, 2, 4, 8, 16, 32 and then 60 seconds, since the doubled 64
// is capped.
constexpr std::chrono::seconds kMaxRetryDelay{60};

// One sink serves every store. It is built at first use and returned by reference so that
// SetMessageSink can replace it in place.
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

}  // namespace

KeyValueStore::Batch::Batch(KeyValueStore& store) : store_(store) { ++store_.batchDepth_; }

KeyValueStore::Batch::~Batch() {
    // Only the outermost batch brings the depth to 0, and one that changed nothing writes nothing.
    // Going through Changed means a batch that ends during a back-off stays pending.
    if (--store_.batchDepth_ == 0 && store_.pending_) store_.Changed();
}

std::unique_ptr<KeyValueStore> KeyValueStore::OpenInMemory() {
    // The constructor is private, so std::make_unique could not call it.
    return std::unique_ptr<KeyValueStore>(new KeyValueStore());
}

std::unique_ptr<KeyValueStore> KeyValueStore::Open(const fs::path& file) { return Open(CreatePlatformSaveFile(file)); }

std::unique_ptr<KeyValueStore> KeyValueStore::Open(std::unique_ptr<SaveFile> save) {
    std::unique_ptr<KeyValueStore> store(new KeyValueStore());
    if (save == nullptr) return store;
    store->save_ = std::move(save);
    // Must be set before StartFailing below, which schedules the first retry from it.
    store->retryDelay_ = kFirstRetryDelay;
    const SaveOpening opening = store->save_->Open(store->entries_);
    switch (opening.mode) {
        case SaveOpening::Mode::Writing:
            if (!opening.message.empty()) Report(opening.message);
            break;
        case SaveOpening::Mode::Retrying: store->StartFailing(opening.message); break;
        case SaveOpening::Mode::InMemory:
            store->neverWrite_ = true;
            Report(opening.message);
            break;
    }
    return store;
}

fs::path KeyValueStore::DefaultSaveDir() {
    const auto env = [](const char* name) -> std::string_view {
        const char* value = std::getenv(name);
        return value != nullptr ? value : "";
    };
    if (const std::string_view dir = env("CHAMBER_RUN_SAVE_DIR"); !dir.empty()) return fs::path(dir);
    // An unset variable gives an empty path, which is not absolute, so this one test rejects both
    // unset and relative values.
    if (const fs::path xdg(env("XDG_DATA_HOME")); xdg.is_absolute()) return xdg / "chamber-run";
    if (const std::string_view home = env("HOME"); !home.empty()) {
        return fs::path(home) / ".local" / "share" / "chamber-run";
    }
    return "chamber-run";
}

KeyValueStore::MessageSink KeyValueStore::SetMessageSink(MessageSink sink) {
    return std::exchange(Sink(), std::move(sink));
}

KeyValueStore::~KeyValueStore() {
    // The last chance for what could not be written yet.
    if (pending_ && save_ != nullptr && !neverWrite_) WritePending();
}

const fs::path& KeyValueStore::File() const {
    // Static, so the returned reference stays valid for a store without a file.
    static const fs::path none;
    return save_ != nullptr ? save_->File() : none;
}

std::vector<KeyValueStore::Entry>::iterator KeyValueStore::Lower(std::string_view key) {
    // Gives the entry with this key or, if there is none, the place where inserting it keeps the
    // order.
    return std::lower_bound(entries_.begin(), entries_.end(), key,
                            [](const Entry& entry, std::string_view k) { return entry.key < k; });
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

std::string KeyValueStore::GetString(std::string_view key, std::string_view defaultValue) const {
    const Value* value = Find(key);
    const auto* stored = value != nullptr ? std::get_if<std::string>(value) : nullptr;
    return stored != nullptr ? *stored : std::string(defaultValue);
}

bool KeyValueStore::HasKey(std::string_view key) const { return Find(key) != nullptr; }

void KeyValueStore::SetInt(std::string_view key, std::int32_t value) {
    Store(key, value);
    Changed();
}

void KeyValueStore::SetFloat(std::string_view key, float value) {
    Store(key, value);
    Changed();
}

void KeyValueStore::SetString(std::string_view key, std::string_view value) {
    Store(key, std::string(value));
    Changed();
}

void KeyValueStore::DeleteKey(std::string_view key) {
    const auto it = Lower(key);
    if (it == entries_.end() || it->key != key) return;
    entries_.erase(it);
    // Recorded only when a commit can later clear the list; otherwise it would grow all session. A
    // key set again before the commit survives, because deletions are applied before dirty entries
    // are written.
    if (save_ != nullptr && !neverWrite_) deletedKeys_.emplace_back(key);
    Changed();
}

void KeyValueStore::DeleteAll() {
    entries_.clear();
    // Deleting everything covers the single deletions, while values set afterwards are dirty
    // entries and get written after it.
    deletedKeys_.clear();
    deleteAllPending_ = true;
    Changed();
}

void KeyValueStore::Flush() {
    if (save_ == nullptr || neverWrite_) return;
    // A checkpoint ignores the back-off: it is rare and is where saving must happen.
    if ((pending_ || writeFailing_ || !save_->IsOpen()) && !WritePending()) return;
    std::string reason;
    if (!save_->Checkpoint(reason)) WriteFailed(reason);
}

void KeyValueStore::Store(std::string_view key, Value value) {
    const auto it = Lower(key);
    if (it != entries_.end() && it->key == key) {
        it->value = std::move(value);
        it->dirty = true;
    } else {
        entries_.insert(it, Entry{std::string(key), std::move(value), true});
    }
}

void KeyValueStore::Changed() {
    if (save_ == nullptr || neverWrite_) return;
    // Set before the early returns, so that a batch's end, a later change or Flush knows there is
    // work left.
    pending_ = true;
    if (batchDepth_ > 0) return;
    if (writeFailing_ && Clock::now() < nextRetry_) return;
    WritePending();
}

bool KeyValueStore::WritePending() {
    std::string reason;
    // The reason is requested only while writing still worked, since StartFailing reports just the
    // first failure of a run.
    switch (save_->Write(SaveChanges{deleteAllPending_, deletedKeys_, entries_}, !writeFailing_, reason)) {
        case SaveFile::WriteResult::Written: break;
        case SaveFile::WriteResult::Failed: WriteFailed(reason); return false;
        case SaveFile::WriteResult::InUseElsewhere:
            neverWrite_ = true;
            Report(reason);
            return false;
    }
    // Reached only after a commit. Clearing these marks earlier would drop the changes from the
    // next attempt.
    for (Entry& entry : entries_) entry.dirty = false;
    deletedKeys_.clear();
    deleteAllPending_ = false;
    pending_ = false;
    writeFailing_ = false;
    retryDelay_ = kFirstRetryDelay;
    if (commitObserver_) commitObserver_();
    return true;
}

void KeyValueStore::StartFailing(const std::string& message) {
    // The current delay is used before it doubles: the first failure waits 1 s and leaves 2 s for
    // the second.
    nextRetry_ = Clock::now() + retryDelay_;
    retryDelay_ = std::min<Clock::duration>(retryDelay_ * 2, kMaxRetryDelay);
    if (writeFailing_) return;
    writeFailing_ = true;
    Report(message);
}

void KeyValueStore::WriteFailed(const std::string& reason) {
    StartFailing("Save file '" + File().string() + "' could not be written (" + reason + ")" +
                 std::string(kSaveTryingAgain));
}

}  // namespace engine
