// The browser's save file on a stand-in for the page's local storage (node has none):
// the same values back after a reload, two tabs on one save, a damaged item, a full one.
#include <emscripten.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/BitCast.h"
#include "engine/storage/KeyValueStore.h"
#include "platform/web/storage/WebSaveFile.h"

namespace {

using engine::KeyValueStore;
using engine::WebSaveFile;

const std::filesystem::path kFile = "/home/web_user/.local/share/chamber-run/save.db";

// A local storage kept in a Map; `refuse` makes every setItem throw as a full one does.
EM_JS(void, InstallStorage, (), {
    var items = new Map();
    globalThis.localStorage = {
        refuse : false,
        getItem : function(k) { return items.has(k) ? items.get(k) : null; },
        setItem : function(k, v) {
            // Throws before the map is touched, so a refused write leaves the item's earlier text
            // in place.
            if (this.refuse) throw new Error("QuotaExceededError");
            items.set(k, String(v));
        },
        removeItem : function(k) { items.delete(k); },
        get length() { return items.size; },
        key : function(i) { return i < items.size ? Array.from(items.keys())[i] : null; },
        keys : function() { return Array.from(items.keys()); }
    };
});

// Compares with null rather than testing for truth, so an item holding empty text still counts as
// present.
EM_JS(int, HasItem, (const char* key), { return localStorage.getItem(UTF8ToString(key)) !== null ? 1 : 0; });

EM_JS(int, CountItemsStartingWith, (const char* prefix), {
    var start = UTF8ToString(prefix);
    return localStorage.keys().filter(function(k) { return k.indexOf(start) === 0; }).length;
});

// Goes through setItem like any other write, so it would throw as well while writes are refused.
EM_JS(void, SetItemText, (const char* key, const char* value),
      { localStorage.setItem(UTF8ToString(key), UTF8ToString(value)); });

EM_JS(void, RefuseWrites, (int refuse), { localStorage.refuse = !!refuse; });

EM_JS(int, ItemCount, (), { return localStorage.keys().length; });

// Compares bit patterns because == cannot tell -0.f from 0.f and finds a NaN unequal even to
// itself.
bool SameBits(float a, float b) { return engine::BitCast<std::uint32_t>(a) == engine::BitCast<std::uint32_t>(b); }

class WebSaveFileTest : public ::testing::Test {
protected:
    // Each test starts with an empty storage. The sink captures this fixture, so TearDown has to
    // put the previous sink back before messages_ is destroyed.
    void SetUp() override {
        InstallStorage();
        previous_ = KeyValueStore::SetMessageSink([this](std::string_view m) { messages_.emplace_back(m); });
    }
    void TearDown() override { KeyValueStore::SetMessageSink(std::move(previous_)); }

    std::vector<std::string> messages_;
    KeyValueStore::MessageSink previous_;
};

TEST_F(WebSaveFileTest, EveryValueComesBackExactlyAfterAReload) {
    // The length is given because the text holds a NUL: the one-argument constructor would stop
    // after "nul". The bytes 0x80 and 0xff are not valid UTF-8, so they would not survive being
    // stored as plain text.
    const std::string bytes("nul\0and \x80\xff\n end", 15);
    // A quiet NaN with extra low bits set; a save that wrote just "nan" would lose them.
    const float nanPayload = engine::BitCast<float>(0x7fc01234u);
    {
        auto store = KeyValueStore::Open(kFile);
        EXPECT_FALSE(store->IsInMemory());
        store->SetInt("level", 7);
        store->SetInt("min", INT32_MIN);
        store->SetFloat("money", 12.75f);
        store->SetFloat("negative zero", -0.f);
        store->SetFloat("nan", nanPayload);
        store->SetString("bytes", bytes);
        store->SetString("", "empty key");
        store->SetString("gone", "x");
        store->DeleteKey("gone");
        EXPECT_TRUE(store->IsSaving());
    }
    // The first store is gone by now, so these values can come only from the storage.
    auto reloaded = KeyValueStore::Open(kFile);
    EXPECT_EQ(reloaded->GetInt("level"), 7);
    EXPECT_EQ(reloaded->GetInt("min"), INT32_MIN);
    EXPECT_EQ(reloaded->GetFloat("money"), 12.75f);
    EXPECT_TRUE(SameBits(reloaded->GetFloat("negative zero"), -0.f));
    EXPECT_TRUE(SameBits(reloaded->GetFloat("nan"), nanPayload));
    EXPECT_EQ(reloaded->GetString("bytes"), bytes);
    EXPECT_EQ(reloaded->GetString(""), "empty key");
    EXPECT_FALSE(reloaded->HasKey("gone"));
    // "level" was saved as an int, so asking for a float gives the default, not 7 converted.
    EXPECT_EQ(reloaded->GetFloat("level", -1.f), -1.f) << "a value keeps its type";
    EXPECT_TRUE(messages_.empty());
}

TEST_F(WebSaveFileTest, OfTwoTabsOnOneSaveTheOneThatFindsTheOthersCommitStopsSaving) {
    auto first = KeyValueStore::Open(kFile);
    first->SetInt("level", 2);
    auto second = KeyValueStore::Open(kFile);  // another tab: reads level 2
    EXPECT_EQ(second->GetInt("level"), 2);
    second->SetInt("level", 5);

    // The item now holds the second store's level 5, not what this store last wrote. Writing would
    // undo that commit, so the first store gives up saving: the reload at the end finds level 6
    // and no "money".
    first->SetInt("money", 100);
    EXPECT_TRUE(first->IsInMemory());
    EXPECT_EQ(first->GetInt("money"), 100) << "it plays on in memory";
    ASSERT_EQ(messages_.size(), 1u);
    EXPECT_NE(messages_[0].find("another tab"), std::string::npos) << messages_[0];
    second->SetInt("level", 6);
    EXPECT_TRUE(second->IsSaving());

    auto reloaded = KeyValueStore::Open(kFile);
    EXPECT_EQ(reloaded->GetInt("level"), 6);
    EXPECT_FALSE(reloaded->HasKey("money"));
}

TEST_F(WebSaveFileTest, AnUnreadableItemIsMovedAsideAndPlayStartsFromDefaults) {
    const std::string item = WebSaveFile::ItemName(kFile);
    // Valid JSON, but not the save's own format, so opening treats it as unreadable.
    SetItemText(item.c_str(), "{\"level\": 4}");
    auto store = KeyValueStore::Open(kFile);
    EXPECT_FALSE(store->HasKey("level"));
    ASSERT_EQ(messages_.size(), 1u);
    EXPECT_NE(messages_[0].find("moved it to '" + item + ".unreadable-"), std::string::npos) << messages_[0];
    store->SetInt("level", 1);
    EXPECT_TRUE(store->IsSaving());
    EXPECT_EQ(ItemCount(), 2) << "the new save and the one moved aside";
}

// Five items qualify in the end: the older one and the four moved here. Three are kept, so the
// older one and moved[0] go while moved[1] to moved[3] stay. The "notes" item shares the prefix
// but is not counted among them, which makes four under the prefix; the other save's item lies
// outside it.
TEST_F(WebSaveFileTest, OnlyTheNewestItemsMovedAsideAreKept) {
    const std::string item = WebSaveFile::ItemName(kFile);
    const std::string asidePrefix = item + ".unreadable-";
    const std::string older = asidePrefix + "20000101-000000";
    const std::string notOneOfThem = asidePrefix + "notes";
    const std::string anotherSaves = WebSaveFile::ItemName("/other/save.db") + ".unreadable-20000101-000000";
    for (const std::string& key : {older, notOneOfThem, anotherSaves}) SetItemText(key.c_str(), "x");

    std::vector<std::string> moved;
    for (int damaged = 0; damaged < 4; ++damaged) {
        SetItemText(item.c_str(), "not a save");
        // Cleared each round so that messages_[0] is the message of this open, from which the new
        // item's name is cut.
        messages_.clear();
        ASSERT_NE(KeyValueStore::Open(kFile), nullptr);
        ASSERT_EQ(messages_.size(), 1u);
        const std::size_t from = messages_[0].find("moved it to '");
        ASSERT_NE(from, std::string::npos) << messages_[0];
        const std::size_t start = from + std::string_view("moved it to '").size();
        moved.push_back(messages_[0].substr(start, messages_[0].find('\'', start) - start));
    }
    EXPECT_EQ(CountItemsStartingWith(asidePrefix.c_str()), 3 + 1) << "the three newest and the one not of them";
    EXPECT_EQ(HasItem(older.c_str()), 0);
    EXPECT_EQ(HasItem(moved[0].c_str()), 0) << moved[0];
    for (std::size_t i = 1; i < moved.size(); ++i) EXPECT_EQ(HasItem(moved[i].c_str()), 1) << moved[i];
    EXPECT_EQ(HasItem(notOneOfThem.c_str()), 1);
    EXPECT_EQ(HasItem(anotherSaves.c_str()), 1);
}

TEST_F(WebSaveFileTest, AStorageThatRefusesKeepsPlayInMemoryAndSavesOnceItTakesWritesAgain) {
    auto store = KeyValueStore::Open(kFile);
    RefuseWrites(1);
    store->SetInt("level", 3);
    EXPECT_FALSE(store->IsSaving());
    EXPECT_EQ(store->GetInt("level"), 3);
    ASSERT_EQ(messages_.size(), 1u);
    EXPECT_NE(messages_[0].find("full or switched off"), std::string::npos) << messages_[0];
    RefuseWrites(0);
    // No value is set again here: the flush alone writes out the level 3 that was held in memory.
    store->Flush();
    EXPECT_TRUE(store->IsSaving());
    EXPECT_EQ(KeyValueStore::Open(kFile)->GetInt("level"), 3);
}

// An entry is a kind letter, the key's length, a colon, the key, the value and a semicolon:
// "i1:a1;" is the int 1 under "a". A string value carries its own length and colon, so "s1:a5:ab"
// promises five characters and has two.
TEST(WebSaveFileDecode, RefusesWhatIsNotAWholeSave) {
    std::vector<engine::StoredEntry> entries;
    ASSERT_TRUE(WebSaveFile::Decode(WebSaveFile::Encode({{"a", 1}, {"b", 2.f}, {"c", std::string("x")}}), entries));
    EXPECT_EQ(entries.size(), 3u);
    const char* bad[] = {
        "i1:a",          // no value
        "i1:a12",        // no end
        "i9:a1;",        // key longer than the text
        "x1:a1;",        // unknown kind
        "i1:a1;i1:a2;",  // one key twice
        "s1:a5:ab",      // string cut short
        "f1:azz;",       // not hex
    };
    for (const char* text : bad) {
        entries.clear();
        EXPECT_FALSE(WebSaveFile::Decode(text, entries)) << text;
        // The list was emptied before the call, so this shows that a refused text leaves nothing
        // behind, even when its first entry was good, as in "i1:a1;i1:a2;".
        EXPECT_TRUE(entries.empty()) << text;
    }
}

}  // namespace
