// The store's own logic on a scripted save file: what reaches the save and when, what
// is retried, what is said. Runs on every platform (the browser build included); the
// SQLite file's guarantees have their own tests.
#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "engine/storage/KeyValueStore.h"

namespace {

using engine::KeyValueStore;
using engine::SaveFile;
using engine::SaveOpening;

// What one Write call was asked to do. It keeps keys and not values, so the tests check which
// entries were sent, and read values through the store.
struct Commit {
    bool deleteAll = false;
    std::vector<std::string> deleted;
    std::vector<std::string> written;  // the dirty keys
};

// Its script and record outlive it, so a test can look after the store is gone.
struct Script {
    // Tests of an ordinary, writable save leave this at its default; the others set it before
    // Open, which reads it once.
    SaveOpening opening;
    std::vector<engine::StoredEntry> stored;
    // Each Write takes one from the front; an empty queue means the write succeeds.
    std::deque<SaveFile::WriteResult> results;  // then Written
    std::vector<Commit> commits;                // attempts, failed ones included
    int checkpoints = 0;
};

// A SaveFile that touches no disk and answers from the Script. It holds the Script by reference,
// so the Script must outlive the store that owns this object; the fixture's member does.
class ScriptedSaveFile final : public SaveFile {
public:
    explicit ScriptedSaveFile(Script& script) : script_(script) {}
    SaveOpening Open(std::vector<engine::StoredEntry>& entries) override {
        entries = script_.stored;
        // Retrying and InMemory both start closed. A later successful Write opens the file, which
        // is how a Retrying save comes to life.
        open_ = script_.opening.mode == SaveOpening::Mode::Writing;
        return script_.opening;
    }
    WriteResult Write(const engine::SaveChanges& changes, bool, std::string& reason) override {
        Commit commit{changes.deleteAll, changes.deletedKeys, {}};
        // The entries passed in may include ones that have not changed, so only the dirty keys are
        // recorded; that lets a test prove that a commit carries nothing else.
        for (const auto& entry : changes.entries)
            if (entry.dirty) commit.written.push_back(entry.key);
        // Recorded before the result is chosen, so a failed attempt counts in commits too.
        script_.commits.push_back(commit);
        WriteResult result = WriteResult::Written;
        if (!script_.results.empty()) {
            result = script_.results.front();
            script_.results.pop_front();
        }
        // Follows the latest result in both directions: a failure closes the file and the next
        // success opens it again.
        open_ = result == WriteResult::Written;
        if (result == WriteResult::Failed) reason = "disk full";
        if (result == WriteResult::InUseElsewhere) reason = "taken over by another copy";
        return result;
    }
    bool Checkpoint(std::string&) override {
        ++script_.checkpoints;
        return true;
    }
    bool IsOpen() const override { return open_; }
    const std::filesystem::path& File() const override { return file_; }

private:
    Script& script_;
    // Only a name to report; nothing is created there.
    std::filesystem::path file_ = "saves/save.db";
    bool open_ = false;
};

class StoreOnSaveFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The sink captures this fixture, so TearDown must put the previous one back before the
        // fixture is destroyed. Each message is copied into a string because the view need not
        // outlive the call.
        previous_ = KeyValueStore::SetMessageSink([this](std::string_view m) { messages_.emplace_back(m); });
    }
    void TearDown() override { KeyValueStore::SetMessageSink(std::move(previous_)); }
    std::unique_ptr<KeyValueStore> Open() { return KeyValueStore::Open(std::make_unique<ScriptedSaveFile>(script_)); }

    Script script_;
    std::vector<std::string> messages_;
    KeyValueStore::MessageSink previous_;
};

TEST_F(StoreOnSaveFileTest, CommitsEachWriteAndEachOutermostBatchWithOnlyItsChanges) {
    script_.stored = {{"level", 3}, {"money", 2.5f}};
    auto store = Open();
    EXPECT_EQ(store->GetInt("level"), 3);
    EXPECT_EQ(store->GetFloat("money"), 2.5f);

    store->SetInt("level", 4);
    {
        KeyValueStore::Batch outer(*store);
        store->SetString("name", "runner");
        {
            KeyValueStore::Batch inner(*store);
            store->DeleteKey("money");
        }
        // The one commit is the earlier level write. The inner batch has already ended here, yet
        // its delete still waits for the outer one.
        EXPECT_EQ(script_.commits.size(), 1u) << "nothing reaches the save before the outermost batch ends";
    }
    store->DeleteAll();
    store->Flush();

    // Three commits: level alone, the batch as a whole, then the delete-all. Flush had nothing
    // left to write and added a checkpoint instead of a fourth commit.
    ASSERT_EQ(script_.commits.size(), 3u);
    EXPECT_EQ(script_.commits[0].written, std::vector<std::string>{"level"});
    EXPECT_EQ(script_.commits[1].written, std::vector<std::string>{"name"});
    EXPECT_EQ(script_.commits[1].deleted, std::vector<std::string>{"money"});
    EXPECT_TRUE(script_.commits[2].deleteAll);
    EXPECT_TRUE(script_.commits[2].written.empty());
    EXPECT_EQ(script_.checkpoints, 1);
    EXPECT_TRUE(store->IsSaving());
    EXPECT_TRUE(messages_.empty());
}

TEST_F(StoreOnSaveFileTest, FailedWritesAreSaidOnceKeptInMemoryAndRetriedWholeAtFlush) {
    auto store = Open();
    // Two failures cover the first SetInt and the first Flush; the third attempt finds the queue
    // empty and succeeds.
    script_.results = {SaveFile::WriteResult::Failed, SaveFile::WriteResult::Failed};
    store->SetInt("level", 2);
    // Within the back-off: not attempted, still pending.
    store->SetInt("coins", 5);
    // Still only the attempt for level: setting coins so soon after the failure did not reach
    // Write.
    EXPECT_EQ(script_.commits.size(), 1u);
    ASSERT_EQ(messages_.size(), 1u);
    EXPECT_NE(messages_[0].find("disk full"), std::string::npos) << messages_[0];
    EXPECT_FALSE(store->IsSaving());
    EXPECT_EQ(store->GetInt("coins"), 5);

    // Flush does not wait for the back-off, so this is the second attempt.
    store->Flush();  // fails again, silently
    EXPECT_EQ(messages_.size(), 1u);
    store->Flush();  // works: both values together
    ASSERT_EQ(script_.commits.size(), 3u);
    // The comparison depends on order: coins is expected first although level was set first.
    EXPECT_EQ(script_.commits[2].written, (std::vector<std::string>{"coins", "level"}));
    EXPECT_TRUE(store->IsSaving());

    // A failure after writing worked again is said again.
    script_.results = {SaveFile::WriteResult::Failed};
    store->SetInt("level", 3);
    // One message from the first run of failures and one from this new failure.
    EXPECT_EQ(messages_.size(), 2u);
}

TEST_F(StoreOnSaveFileTest, ASaveTakenOverIsNotWrittenAgain) {
    {
        auto store = Open();
        // Only one result is scripted, so a second Write would succeed and show up as an extra
        // commit. The count of 1 therefore proves that the store stopped trying, through another
        // set, a Flush and its own closing.
        script_.results = {SaveFile::WriteResult::InUseElsewhere};
        store->SetInt("level", 2);
        store->SetInt("level", 3);
        store->Flush();
        EXPECT_EQ(script_.commits.size(), 1u);
        EXPECT_EQ(store->GetInt("level"), 3);
        EXPECT_TRUE(store->IsInMemory());
        EXPECT_EQ(messages_, std::vector<std::string>{"taken over by another copy"});
    }
    EXPECT_EQ(script_.commits.size(), 1u) << "closing writes nothing either";
}

TEST_F(StoreOnSaveFileTest, ASaveOpenedInMemoryIsNeverWritten) {
    // The stored entries are still loaded in this mode, so play continues from level 9; only
    // writing is ruled out, at Flush and at closing as well.
    script_.opening = {SaveOpening::Mode::InMemory, "in use by another copy"};
    script_.stored = {{"level", 9}};
    {
        auto store = Open();
        EXPECT_EQ(store->GetInt("level"), 9);
        store->SetInt("level", 10);
        store->Flush();
    }
    EXPECT_TRUE(script_.commits.empty());
    EXPECT_EQ(messages_, std::vector<std::string>{"in use by another copy"});
}

TEST_F(StoreOnSaveFileTest, ASaveNotWritableYetIsRetriedAndTheLastChanceIsTheStoreClosing) {
    script_.opening = {SaveOpening::Mode::Retrying, "cannot be written yet"};
    {
        auto store = Open();
        EXPECT_EQ(messages_, std::vector<std::string>{"cannot be written yet"});
        // Opening in Retrying mode already starts the back-off, so this set is held in memory
        // without an attempt.
        store->SetInt("level", 2);  // within the back-off
        EXPECT_TRUE(script_.commits.empty());
    }
    // The store's destructor made this attempt, without waiting for the back-off. The script is
    // read after the store is gone, which works because the fixture owns it.
    ASSERT_EQ(script_.commits.size(), 1u);
    EXPECT_EQ(script_.commits[0].written, std::vector<std::string>{"level"});
}

}  // namespace
