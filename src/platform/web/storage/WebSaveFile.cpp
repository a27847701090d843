#include "platform/web/storage/WebSaveFile.h"

#include <emscripten.h>

#include <algorithm>
#include <charconv>
#include <limits>
#include <random>
#include <system_error>
#include <utility>

#include "engine/math/BitCast.h"

// The page's local storage holds text; a save is kept one byte per character, so any
// bytes (a string value may hold any) come back exactly.

// Length of the item, -1 when there is none, -2 when the page may not use its storage.
EM_JS(int, chamber_save_size, (const char* name), {
    try {
        var text = localStorage.getItem(UTF8ToString(name));
        return text === null ? -1 : text.length;
    } catch (e) {
        return -2;
    }
});

// 1 when the item's `size` characters are all bytes and were copied to `out`.
EM_JS(int, chamber_save_copy, (const char* name, char* out, int size), {
    try {
        var text = localStorage.getItem(UTF8ToString(name));
        if (text === null || text.length !== size) return 0;
        for (var i = 0; i < size; ++i) {
            var c = text.charCodeAt(i);
            if (c > 255) return 0;
            HEAPU8[out + i] = c;
        }
        return 1;
    } catch (e) {
        return 0;
    }
});

// Writes `size` bytes as the item unless another tab's commit replaced the one stamped
// `expected` (the item's first line; empty: no item was there). 0 written, 1 another
// tab's commit is there, 2 the browser refused (storage full or switched off).
EM_JS(int, chamber_save_commit, (const char* name, const char* expected, const char* data, int size), {
    try {
        var key = UTF8ToString(name);
        var current = localStorage.getItem(key);
        if (current !== null) {
            var end = current.indexOf(String.fromCharCode(10));
            var stamp = end < 0 ? current : current.substring(0, end);
            if (stamp !== UTF8ToString(expected)) return 1;
        }
        var text = "";
        for (var i = 0; i < size; i += 8192) {
            text += String.fromCharCode.apply(null, HEAPU8.subarray(data + i, data + Math.min(size, i + 8192)));
        }
        localStorage.setItem(key, text);
        return 0;
    } catch (e) {
        return 2;
    }
});

// Renames an item to a name no item has; 1 when it moved.
EM_JS(int, chamber_save_move, (const char* from, const char* to), {
    try {
        var source = UTF8ToString(from);
        var target = UTF8ToString(to);
        var text = localStorage.getItem(source);
        if (text === null || localStorage.getItem(target) !== null) return 0;
        localStorage.setItem(target, text);
        localStorage.removeItem(source);
        return 1;
    } catch (e) {
        return 0;
    }
});

// Removes the items named `prefix` + "YYYYMMDD-HHMMSS" or + "YYYYMMDD-HHMMSS-N" (the
// saves moved aside) but the `keep` newest: by time, then by N (none counts as 1).
EM_JS(void, chamber_save_prune, (const char* prefix, int keep), {
    try {
        var start = UTF8ToString(prefix);
        var found = [];
        for (var i = 0; i < localStorage.length; ++i) {
            var name = localStorage.key(i);
            if (name === null || name.indexOf(start) !== 0) continue;
            var m = /^([0-9]{8}-[0-9]{6})(?:-([0-9]+))?$/.exec(name.substring(start.length));
            if (m) found.push({name : name, time : m[1], n : m[2] ? +m[2] : 1});
        }
        found.sort(function(a, b) { return a.time < b.time ? -1 : a.time > b.time ? 1 : a.n - b.n; });
        for (var j = 0; j < found.length - keep; ++j) localStorage.removeItem(found[j].name);
    } catch (e) {
    }
});

namespace engine {
namespace fs = std::filesystem;

namespace {

constexpr std::string_view kStampPrefix = "chamber-run save 1 ";
const std::string kTryingAgain(kSaveTryingAgain);
const std::string kNotSaved(kSaveNotSaved);
const std::string kRefused = "the browser refused to store it: its storage for this site is full or switched off";
// Saves moved aside are kept for a look, the newest few only: damaged ones must not fill
// the site's storage, a few megabytes shared with the save itself.
constexpr int kKeptAside = 3;

void AppendNumber(std::string& out, std::uint64_t value) {
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    out.append(digits, end);
}

void AppendBytes(std::string& out, std::string_view bytes) {
    AppendNumber(out, bytes.size());
    out += ':';
    out += bytes;
}

// Reads "<digits><end>" at `at`, moving past it.
template <typename Number>
bool ReadNumber(std::string_view text, std::size_t& at, char end, Number& value, int base = 10) {
    const char* first = text.data() + at;
    const char* last = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(first, last, value, base);
    if (ec != std::errc() || ptr == first || ptr == last || *ptr != end) return false;
    at = static_cast<std::size_t>(ptr - text.data()) + 1;
    return true;
}

bool ReadBytes(std::string_view text, std::size_t& at, std::string& out) {
    std::size_t size = 0;
    if (!ReadNumber(text, at, ':', size) || size > text.size() - at) return false;
    out.assign(text.substr(at, size));
    at += size;
    return true;
}

std::string Quoted(std::string_view text) { return "'" + std::string(text) + "'"; }

}  // namespace

std::unique_ptr<SaveFile> CreatePlatformSaveFile(const fs::path& file) { return std::make_unique<WebSaveFile>(file); }

WebSaveFile::WebSaveFile(fs::path file) : file_(std::move(file)), item_(ItemName(file_)) {
    std::random_device random;
    tab_ = std::to_string(random()) + std::to_string(random());
}

std::string WebSaveFile::ItemName(const fs::path& file) { return "chamber-run:" + file.string(); }

SaveOpening WebSaveFile::Open(std::vector<StoredEntry>& entries) {
    using Mode = SaveOpening::Mode;
    const std::string name = "Save " + Quoted(item_);
    // What the game keeps beside its save (records, screenshots) goes to that folder of
    // the page's own file system.
    std::error_code ec;
    if (file_.has_parent_path()) fs::create_directories(file_.parent_path(), ec);
    const int size = chamber_save_size(item_.c_str());
    if (size == -2) {
        return {Mode::InMemory, name + " could not be opened (the page may not use the browser's storage)" + kNotSaved};
    }
    if (size == -1) {
        open_ = true;
        return {};
    }
    std::string text(static_cast<std::size_t>(size), '\0');
    const bool copied = chamber_save_copy(item_.c_str(), text.data(), size) == 1;
    const std::size_t end = text.find('\n');
    if (copied && end != std::string::npos && std::string_view(text).substr(0, end).rfind(kStampPrefix, 0) == 0 &&
        Decode(std::string_view(text).substr(end + 1), entries)) {
        stamp_ = text.substr(0, end);
        open_ = true;
        return {};
    }
    entries.clear();
    const std::string unreadable = name + " could not be read (it is not a save of this game, or it is damaged)";
    // Moved aside like a damaged file: kept for a look, never written over.
    const std::string asidePrefix = item_ + ".unreadable-";
    const std::string aside = asidePrefix + UnreadableStamp();
    for (int attempt = 1; attempt < 1000; ++attempt) {
        const std::string candidate = attempt > 1 ? aside + "-" + std::to_string(attempt) : aside;
        if (chamber_save_move(item_.c_str(), candidate.c_str()) == 1) {
            chamber_save_prune(asidePrefix.c_str(), kKeptAside);
            open_ = true;
            return {Mode::Writing, unreadable + "; moved it to " + Quoted(candidate) + " and starting from defaults."};
        }
    }
    return {Mode::InMemory, unreadable + " and could not be moved aside" + kNotSaved};
}

SaveFile::WriteResult WebSaveFile::Write(const SaveChanges& changes, bool, std::string& reason) {
    std::string stamp(kStampPrefix);
    stamp += tab_;
    stamp += '-';
    AppendNumber(stamp, ++commits_);
    std::string text = stamp;
    text += '\n';
    text += Encode(changes.entries);
    switch (chamber_save_commit(item_.c_str(), stamp_.c_str(), text.data(), static_cast<int>(text.size()))) {
        case 0:
            stamp_ = std::move(stamp);
            open_ = true;
            return WriteResult::Written;
        case 1:
            open_ = false;
            reason = "Save " + Quoted(item_) +
                     " is now in use by the game in another tab; this tab plays on, but its own progress is not saved.";
            return WriteResult::InUseElsewhere;
        default: reason = kRefused; return WriteResult::Failed;
    }
}

// One record per entry: its kind ('i', 'f' or 's'), the key as "<length>:<bytes>", then
// an int as "<decimal>;", a float as its bit pattern "<8 hex digits>;" (NaN payloads and
// -0 come back exactly), a string as "<length>:<bytes>".
std::string WebSaveFile::Encode(const std::vector<StoredEntry>& entries) {
    std::string out;
    for (const StoredEntry& entry : entries) {
        if (const auto* number = std::get_if<std::int32_t>(&entry.value)) {
            out += 'i';
            AppendBytes(out, entry.key);
            char digits[16];
            out.append(digits, std::to_chars(digits, digits + sizeof digits, *number).ptr);
            out += ';';
        } else if (const auto* real = std::get_if<float>(&entry.value)) {
            out += 'f';
            AppendBytes(out, entry.key);
            char digits[16];
            out.append(digits, std::to_chars(digits, digits + sizeof digits, BitCast<std::uint32_t>(*real), 16).ptr);
            out += ';';
        } else {
            out += 's';
            AppendBytes(out, entry.key);
            AppendBytes(out, std::get<std::string>(entry.value));
        }
    }
    return out;
}

bool WebSaveFile::Decode(std::string_view text, std::vector<StoredEntry>& entries) {
    std::vector<StoredEntry> read;
    std::size_t at = 0;
    while (at < text.size()) {
        const char kind = text[at++];
        StoredEntry entry;
        if (!ReadBytes(text, at, entry.key)) return false;
        if (kind == 'i') {
            std::int32_t number = 0;
            if (!ReadNumber(text, at, ';', number)) return false;
            entry.value = number;
        } else if (kind == 'f') {
            std::uint32_t bits = 0;
            if (!ReadNumber(text, at, ';', bits, 16)) return false;
            entry.value = BitCast<float>(bits);
        } else if (kind == 's') {
            std::string value;
            if (!ReadBytes(text, at, value)) return false;
            entry.value = std::move(value);
        } else {
            return false;
        }
        read.push_back(std::move(entry));
    }
    std::sort(read.begin(), read.end(), [](const StoredEntry& a, const StoredEntry& b) { return a.key < b.key; });
    const auto twice = std::adjacent_find(read.begin(), read.end(),
                                          [](const StoredEntry& a, const StoredEntry& b) { return a.key == b.key; });
    if (twice != read.end()) return false;
    entries = std::move(read);
    return true;
}

}  // namespace engine
