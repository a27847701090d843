#pragma once
// WebSaveFile: the browser's SaveFile, one item of the page's local storage named after
// the save's path. Every commit rewrites the whole item in one call, which the browser
// keeps across reloads and closed tabs; so a commit reaches it all or not at all.
//
// Tabs share the storage and a page has no lock another tab would see go away when it
// closes. Each commit therefore stamps the item, and a tab writes only over the stamp it
// read or wrote last: a second tab plays on from what it read, and the first of the two
// to find the other's commit stops saving and says so, so neither overwrites the other's
// progress. A reload reads the last stamp and writes on.
//
// An item that is not a save of ours is moved aside, never written over; only the three
// newest moved aside are kept.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/SaveFile.h"

namespace engine {

class WebSaveFile final : public SaveFile {
public:
    explicit WebSaveFile(std::filesystem::path file);

    [[nodiscard]] SaveOpening Open(std::vector<StoredEntry>& entries) override;
    [[nodiscard]] WriteResult Write(const SaveChanges& changes, bool explain, std::string& reason) override;
    // The browser writes its storage out itself; nothing is left to make durable.
    [[nodiscard]] bool Checkpoint(std::string&) override { return true; }
    bool IsOpen() const override { return open_; }
    const std::filesystem::path& File() const override { return file_; }

    // The item's text for `entries` and back; false when `text` is not a save of ours.
    static std::string Encode(const std::vector<StoredEntry>& entries);
    [[nodiscard]] static bool Decode(std::string_view text, std::vector<StoredEntry>& entries);

    // The local storage item that holds the save at `file`.
    static std::string ItemName(const std::filesystem::path& file);

private:
    std::filesystem::path file_;
    std::string item_;
    std::string stamp_;  // of the commit this tab read or wrote last; empty: none yet
    std::string tab_;    // tells this tab's stamps from another's
    std::uint64_t commits_ = 0;
    bool open_ = false;
};

}  // namespace engine
