/*
 * Checks when saved values leave SQLite's write-ahead log for the main database file. The test
 * writes through Prefs, sends the engine pause, resume and quit notifications, and after each step
 * reads the file over a separate connection. Each value is read back right after the call expected
 * to move it.
 */
#include "engine/storage/Prefs.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <optional>
#include <random>
#include <string>

#include "engine/loop/Engine.h"
#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using engine::KeyValueStore;
using engine::Prefs;

// The value the database file itself holds, ignoring its write-ahead log: what a power
// cut leaves when the log's tail is lost.
std::optional<int> InMainFile(const fs::path& file, const char* key) {
    sqlite3* db = nullptr;
    std::optional<int> result;
    // immutable=1 tells SQLite the file cannot change, so it skips locking and the log; a plain
    // read-only open would see logged values too.
    const std::string uri = "file:" + file.string() + "?immutable=1";
    if (sqlite3_open_v2(uri.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) == SQLITE_OK) {
        sqlite3_stmt* select = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT data FROM entries WHERE name = ?1", -1, &select, nullptr) == SQLITE_OK) {
            sqlite3_bind_text(select, 1, key, -1, SQLITE_STATIC);
            if (sqlite3_step(select) == SQLITE_ROW) result = sqlite3_column_int(select, 0);
        }
        sqlite3_finalize(select);
    }
    // A failed open usually still hands back a handle, so the close runs on both paths; closing
    // null does nothing.
    sqlite3_close(db);
    return result;
}

TEST(PrefsTest, GoingToTheBackgroundAndQuittingCheckpointTheSave) {
    support::TempFolder folder("chamber-prefs");
    const fs::path dir = folder.root();
    const fs::path file = dir / KeyValueStore::kFileName;
    {
        engine::Engine engine;
        engine.Service<Prefs>().Use(KeyValueStore::Open(file));
        Prefs::SetInt("level", 3);
        EXPECT_EQ(InMainFile(file, "level"), std::nullopt) << "committed to the log only";

        engine.NotifyPause();
        EXPECT_EQ(InMainFile(file, "level"), 3);
        Prefs::SetInt("level", 4);
        engine.NotifyPause();  // still in the background: nothing new is reported
        EXPECT_EQ(InMainFile(file, "level"), 3);
        // Without this resume the next pause would be a repeat like the one above, and 4 would
        // stay in the log.
        engine.NotifyResume();
        engine.NotifyPause();
        EXPECT_EQ(InMainFile(file, "level"), 4);

        Prefs::SetInt("level", 5);
        Prefs::Save();  // a purchase
        EXPECT_EQ(InMainFile(file, "level"), 5);
        Prefs::SetInt("level", 6);
        engine.NotifyQuit();
        EXPECT_EQ(InMainFile(file, "level"), 6);
    }
}

}  // namespace
