/*
 * Checks a SQLite-backed key-value store through its public calls, and reads the save file with a
 * second SQLite connection where the store's own word is not enough. The fixture gives every test
 * a temporary folder and collects the store's messages, so a test can state both what was saved
 * and what the player was told. Kills, lowered limits and dropped users are played out in forked
 * children, which report back over pipes. Stores must be closed before a fork or a reopening,
 * because a second open store on the same file does not save. The table-driven tests rebuild the
 * save folder for each case.
 */
#include "engine/storage/KeyValueStore.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sqlite3.h>
#include <grp.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <new>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "engine/math/BitCast.h"
#include "support/AllocationCounter.h"
#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using engine::KeyValueStore;

// Gives an empty string for a file that cannot be opened, so a comparison with expected bytes also
// fails when the file is missing, unless those bytes are none.
std::string ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The temporary stream is closed at the end of the statement, so the bytes can be read back by the
// next one. The parent folder has to exist already; a failed open is silent here.
void WriteBytes(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Plain == would call 0 and -0 equal and a NaN unequal to itself; comparing the bit patterns tells
// the first two apart and matches a NaN with its own payload.
bool SameBits(float a, float b) { return engine::BitCast<std::uint32_t>(a) == engine::BitCast<std::uint32_t>(b); }

// The name a save moved aside at `when` gets when that name is free.
std::string AsideName(std::time_t when) {
    std::tm local{};
    // Local time, since the test needs the same text that the store puts in its file names. With a
    // four-digit year the result is 15 characters, well within the buffer.
    localtime_r(&when, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return std::string(KeyValueStore::kFileName) + ".unreadable-" + text;
}

// Holds the folder and the message list shared by the tests. A test's local stores are destroyed
// before TearDown runs, so what they report while closing still lands in messages_.
class KeyValueStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder_.emplace("chamber-storage");
        dir_ = folder_->root();
        // Open to other users like an ordinary folder, so the cases that drop root can
        // still reach the save inside it.
        fs::permissions(dir_, fs::perms::group_read | fs::perms::group_exec | fs::perms::others_read |
                                  fs::perms::others_exec,
                        fs::perm_options::add);
        // The sink belongs to the class, not to one store, and this lambda points into the
        // fixture. The earlier sink is kept so that TearDown can put it back before the fixture is
        // gone.
        previousSink_ = KeyValueStore::SetMessageSink([this](std::string_view m) { messages_.emplace_back(m); });
    }
    void TearDown() override {
        KeyValueStore::SetMessageSink(std::move(previousSink_));
        // Removing the folder here, rather than with the fixture's members, ties its end to the
        // test's end.
        folder_.reset();
    }

    // In a folder that does not exist yet, so opening has to create it.
    fs::path File() const { return dir_ / "save" / KeyValueStore::kFileName; }

    // Files beside the save whose names say they were moved aside (sidecars excluded).
    std::vector<fs::path> AsideFiles() const {
        // The iterator throws when the save folder does not exist, so callers open a store or
        // create the folder first.
        std::vector<fs::path> found;
        const std::string prefix = std::string(KeyValueStore::kFileName) + ".unreadable-";
        for (const auto& entry : fs::directory_iterator(File().parent_path())) {
            const std::string name = entry.path().filename().string();
            // A log moved along with its save has the same prefix; counting it would make one
            // moved save look like two.
            const bool sidecar = name.ends_with("-wal") || name.ends_with("-shm") || name.ends_with("-journal");
            if (name.starts_with(prefix) && !sidecar) found.push_back(entry.path());
        }
        return found;
    }

    // Optional so that SetUp can create the folder and TearDown can remove it at a chosen moment.
    std::optional<support::TempFolder> folder_;
    fs::path dir_;
    // In order of arrival. Tests that run several cases clear it between them; a forked child
    // appends to its own copy, which the parent does not see.
    std::vector<std::string> messages_;
    KeyValueStore::MessageSink previousSink_;
};

// Runs one script against both kinds of store, so a difference between memory and file shows up as
// a failure under the matching trace.
TEST_F(KeyValueStoreTest, ReadsWritesTypesAndDeletes) {
    std::unique_ptr<KeyValueStore> stores[] = {KeyValueStore::OpenInMemory(), KeyValueStore::Open(File())};
    for (auto& store : stores) {
        SCOPED_TRACE(store->IsInMemory() ? "in memory" : "file");
        EXPECT_EQ(store->GetInt("level"), 0);
        EXPECT_EQ(store->GetInt("level", 1), 1);
        // Compared by bits so that a default of -0 would not pass for 0.
        EXPECT_TRUE(SameBits(store->GetFloat("currency"), 0.f));
        EXPECT_EQ(store->GetFloat("currency", 2.5f), 2.5f);
        EXPECT_EQ(store->GetString("name"), "");
        EXPECT_EQ(store->GetString("name", "none"), "none");
        // The reads with defaults above must not have created the key.
        EXPECT_FALSE(store->HasKey("level"));

        store->SetInt("level", 7);
        store->SetFloat("currency", 12.75f);
        store->SetString("name", "runner");
        EXPECT_EQ(store->GetInt("level"), 7);
        EXPECT_EQ(store->GetFloat("currency"), 12.75f);
        EXPECT_EQ(store->GetString("name"), "runner");

        // Another type's reader gets its default.
        EXPECT_EQ(store->GetFloat("level", -1.f), -1.f);
        EXPECT_EQ(store->GetString("level", "x"), "x");
        EXPECT_EQ(store->GetInt("currency", -1), -1);
        EXPECT_EQ(store->GetInt("name", -1), -1);

        // Writing another type replaces the value and its type.
        store->SetFloat("level", 0.5f);
        EXPECT_EQ(store->GetInt("level", -1), -1);
        EXPECT_EQ(store->GetFloat("level"), 0.5f);

        store->DeleteKey("level");
        // Deleting a key that was never set is allowed and, by the check on messages_ at the end,
        // says nothing.
        store->DeleteKey("absent");
        EXPECT_FALSE(store->HasKey("level"));
        EXPECT_TRUE(store->HasKey("currency"));
        store->DeleteAll();
        EXPECT_FALSE(store->HasKey("currency"));
        EXPECT_FALSE(store->HasKey("name"));
        // DeleteAll empties the store but leaves it usable.
        store->SetInt("after", 1);
        EXPECT_EQ(store->GetInt("after"), 1);
    }
    EXPECT_TRUE(messages_.empty());
}

// The first store is closed at the end of its block, so the second can get its values from nowhere
// but the file.
TEST_F(KeyValueStoreTest, ReopenKeepsEveryValueBitExact) {
    const float floats[] = {0.3820647f,
                            -0.f,
                            std::numeric_limits<float>::denorm_min(),
                            std::numeric_limits<float>::max(),
                            -std::numeric_limits<float>::infinity(),
                            engine::BitCast<float>(0x7fc01234u)};  // NaN with a payload
    // The length is given because the text has a NUL in it: 'a', NUL, 'b' and 0xff make 4 bytes,
    // while a plain C string would end after the first.
    const std::string binary("a\0b\xff", 4);
    // Longer than SQLite's largest page of 65536 bytes, so the value cannot fit on one page
    // whatever page size is used.
    const std::string longText(100000, 'z');
    {
        auto store = KeyValueStore::Open(File());
        ASSERT_FALSE(store->IsInMemory());
        for (std::size_t i = 0; i < std::size(floats); ++i) store->SetFloat("f" + std::to_string(i), floats[i]);
        store->SetInt("min", std::numeric_limits<std::int32_t>::min());
        store->SetInt("max", std::numeric_limits<std::int32_t>::max());
        store->SetString("binary", binary);
        store->SetString("long", longText);
        store->SetString("", "empty key");
        store->SetInt("overwritten", 1);
        store->SetInt("overwritten", 2);
        store->SetInt("deleted", 3);
        store->DeleteKey("deleted");
    }
    auto store = KeyValueStore::Open(File());
    for (std::size_t i = 0; i < std::size(floats); ++i) {
        // The default of 1 is not among the values, so a lost entry fails instead of matching by
        // chance.
        EXPECT_TRUE(SameBits(store->GetFloat("f" + std::to_string(i), 1.f), floats[i])) << i;
    }
    EXPECT_EQ(store->GetInt("min"), std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(store->GetInt("max"), std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(store->GetString("binary"), binary);
    EXPECT_EQ(store->GetString("long"), longText);
    EXPECT_EQ(store->GetString(""), "empty key");
    EXPECT_EQ(store->GetInt("overwritten"), 2);
    EXPECT_FALSE(store->HasKey("deleted"));

    store->DeleteAll();
    // Closed first, because a store opened beside this one would count as a second copy on the
    // same save.
    store.reset();
    EXPECT_FALSE(KeyValueStore::Open(File())->HasKey("min"));
    EXPECT_TRUE(messages_.empty());
    EXPECT_TRUE(AsideFiles().empty());
}

// Covers hits, misses and a read of the wrong type, each with a key too long to be stored inside a
// string object.
TEST_F(KeyValueStoreTest, ReadsDoNotAllocate) {
    auto store = KeyValueStore::OpenInMemory();
    // Longer than any small-string buffer, so a copy of a key would allocate.
    const std::string intKey(40, 'i'), floatKey(40, 'f'), stringKey(40, 's'), missing(40, 'm');
    // Gives the lookups other entries to search through.
    for (int i = 0; i < 50; ++i) store->SetInt("filler" + std::to_string(i), i);
    store->SetInt(intKey, 5);
    store->SetFloat(floatKey, 1.5f);
    store->SetString(stringKey, std::string(100, 'v'));

    support::AllocationCounter::Begin();
    // The results are folded into one bool so that no test macro runs while allocations are
    // counted. The && stops at the first false, so the check of `found` also proves that every
    // lookup was reached.
    const bool found = store->GetInt(intKey) == 5 && store->GetFloat(floatKey) == 1.5f &&
                       store->GetInt(missing, 9) == 9 && store->HasKey(intKey) && !store->HasKey(missing) &&
                       store->GetInt(stringKey, -1) == -1;
    const long allocations = support::AllocationCounter::End();
    EXPECT_TRUE(found);
    EXPECT_EQ(allocations, 0);
}

// Both strings are read before the store changes under them in three ways: entries are inserted,
// the short value is overwritten and the long one is deleted.
TEST_F(KeyValueStoreTest, AStringReadStaysValidWhateverIsWrittenAfter) {
    auto store = KeyValueStore::OpenInMemory();
    store->SetString("m", "short");  // kept inside the entry itself, where a move would take it
    store->SetString("n", std::string(100, 'n'));
    const std::string shortValue = store->GetString("m");
    const std::string longValue = store->GetString("n");
    // Keys sorted before them move every entry along.
    for (int i = 0; i < 64; ++i) store->SetInt("a" + std::to_string(i), i);
    store->SetString("m", "changed");
    store->DeleteKey("n");
    EXPECT_EQ(shortValue, "short");
    EXPECT_EQ(longValue, std::string(100, 'n'));
}

// The string written just before each counter value; long ones spill onto overflow pages.
std::string CounterText(std::int32_t n) {
    // The text follows from n alone, so a checker can rebuild it from the counter it finds. For n
    // = 3 the tail is 111 times 'd'; for n = 136 it is 136 * 37 = 5032, modulo 5000, so 32 times
    // 'g'. The changing lengths make the value grow and shrink between writes.
    return "count-" + std::to_string(n) + "-" + std::string(static_cast<std::size_t>(n) * 37 % 5000, 'a' + n % 26);
}

// Body of the child that gets killed: it loops until a signal ends it. It carries on from the
// counter in the file, and for each n writes the text first and the counter second, the order that
// the parent's checks count on.
[[noreturn]] void RunWriter(const fs::path& file, int ackFd) {
    auto store = KeyValueStore::Open(file);
    for (std::int32_t n = store->GetInt("counter") + 1;; ++n) {
        store->SetString("text", CounterText(n));
        store->SetInt("counter", n);
        // Sent after SetInt has returned, so a number in the pipe stands for a finished write.
        // Four bytes go into a pipe whole or not at all. If sending fails, the exit code shows up
        // in the parent as an end that was not the kill.
        if (write(ackFd, &n, sizeof n) != sizeof n) _exit(3);
        // Lets some of the kills fall into a flush as well as into plain writes.
        if (n % 16 == 0) store->Flush();
    }
}

// Each cycle forks a writer, kills it after a random number of acknowledgements, and then compares
// the file with the last number received. The seed is traced so that a failing run can be repeated
// as far as timing allows.
TEST_F(KeyValueStoreTest, WriterKilledAtRandomMomentsLosesNothing) {
    constexpr int kCycles = 120;
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);

    const fs::path file = File();
    {
        // Starts the file from a known pair, and closes it before the first fork: an open SQLite
        // connection must not be carried into a child.
        auto store = KeyValueStore::Open(file);
        store->SetString("text", CounterText(0));
        store->SetInt("counter", 0);
    }
    std::int32_t lastAck = 0;  // highest value a writer reported as returned from SetInt
    // Writers killed since the file was last checked; sets how far the counter may be ahead of the
    // last acknowledgement.
    int uncheckedCycles = 0;
    for (int cycle = 0; cycle < kCycles; ++cycle) {
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            // The child keeps just the writing end.
            close(fds[0]);
            RunWriter(file, fds[1]);
        }
        // Without closing this copy the pipe would never report its end after the child has died.
        close(fds[1]);

        const auto readAck = [&](int timeoutMs) {
            pollfd p{fds[0], POLLIN, 0};
            std::int32_t n = 0;
            // False on a timeout and also at the end of the pipe, where poll reports the
            // descriptor ready but read returns 0 bytes. lastAck changes only when a whole number
            // has arrived.
            if (poll(&p, 1, timeoutMs) != 1 || read(fds[0], &n, sizeof n) != sizeof n) return false;
            lastAck = n;
            return true;
        };
        // Kill some writes in, including during opening, then a little later still.
        const int acksBeforeKill = std::uniform_int_distribution<int>(0, 30)(random);
        bool writing = true;
        // An acknowledgement that does not come within 10 seconds, or a closed pipe, clears
        // `writing`. With a count of 0 the loop is skipped and the kill can hit the writer while
        // it is still opening the save.
        for (int i = 0; i < acksBeforeKill && writing; ++i) writing = readAck(10000);
        usleep(std::uniform_int_distribution<useconds_t>(0, 400)(random));
        kill(pid, SIGKILL);
        int status = 0;
        waitpid(pid, &status, 0);
        // Numbers sent before the kill may still wait in the pipe. They stand for finished writes
        // too, so lastAck has to take them in before the file is judged.
        while (readAck(0)) {
        }
        close(fds[0]);
        ASSERT_TRUE(writing) << "the writer stopped on its own in cycle " << cycle;
        // Any other end, such as the writer's own exit code or a crash, means that the store
        // failed and not the kill.
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "cycle " << cycle;

        // Checking only every other cycle lets the next writer start on a log a kill left.
        ++uncheckedCycles;
        // Even cycles are skipped, so two writers normally run between checks, and the second
        // opens the file just as the first one's kill left it.
        if (cycle % 2 == 0 && cycle != kCycles - 1) continue;
        auto store = KeyValueStore::Open(file);
        const std::int32_t counter = store->GetInt("counter", -1);
        // At most one unacknowledged write per writer can have landed.
        ASSERT_GE(counter, lastAck) << "cycle " << cycle;
        // A writer can be killed after its counter is stored but before the number is sent. With
        // lastAck at 40 and two unchecked cycles, the first may have left 41 and the second 42, so
        // 40 to 42 are accepted.
        ASSERT_LE(counter, lastAck + uncheckedCycles) << "cycle " << cycle;
        const std::string text = store->GetString("text");
        // The text is stored before its counter, so a kill between the two leaves the text exactly
        // one step ahead.
        ASSERT_TRUE(text == CounterText(counter) || text == CounterText(counter + 1)) << "cycle " << cycle;
        ASSERT_TRUE(messages_.empty()) << messages_.front();
        // The next writer continues from the stored counter, so the bounds start again from there.
        lastAck = counter;
        uncheckedCycles = 0;
    }
    EXPECT_TRUE(AsideFiles().empty());
}

const char kPng[] =
    "\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\0\x01\0\0\0\x01\x08\x06\0\0\0\x1f\x15\xc4\x89\0\0\0\rIDATx\x9c"
    "c\0\x01\0\0\x05\0\x01\r\n-\xb4\0\0\0\0IEND\xae\x42`\x82";

// Left in WAL mode with its last commit still in the log, the way a running program leaves it.
void MakeForeignDatabase(const fs::path& file) {
    sqlite3* db = nullptr;
    sqlite3_open(file.c_str(), &db);
    // SQLite normally folds the log into the database and deletes it when the last connection
    // closes; this setting keeps both files as they are.
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    sqlite3_exec(db,
                 "PRAGMA journal_mode=WAL; CREATE TABLE photos(id INTEGER PRIMARY KEY, path TEXT);"
                 "INSERT INTO photos(path) VALUES('a.jpg')",
                 nullptr, nullptr, nullptr);
    sqlite3_close(db);
}

// Writes about 80000 bytes of values and closes the store, then cuts the file to two fifths, for
// example 100000 bytes to 40000. The start of the file survives, so it still looks like a
// database, but pages it refers to are gone.
void MakeTruncatedSave(const fs::path& file) {
    {
        auto store = KeyValueStore::Open(file);
        for (int i = 0; i < 400; ++i) store->SetString("key" + std::to_string(i), std::string(200, 'k'));
        store->Flush();
    }
    fs::resize_file(file, fs::file_size(file) * 2 / 5);
}

// Each case puts something other than a whole save in place, opens the store over it, and checks
// three things: the old bytes survive under another name, one message explains it, and a new save
// works and can be reopened.
TEST_F(KeyValueStoreTest, UnreadableSaveIsMovedAsideAndPlayStartsFromDefaults) {
    struct Case {
        const char* name;
        void (*make)(const fs::path& file);
        const char* reason;  // null: a new, empty save without a message
        // Set for the case where the name the store would pick is already in use.
        bool asideNameTaken = false;
    };
    const Case cases[] = {
        {"zero-length file", [](const fs::path& f) { WriteBytes(f, ""); }, nullptr},
        {"NUL bytes", [](const fs::path& f) { WriteBytes(f, std::string(8192, '\0')); }, "file is not a database"},
        {"NUL bytes, usual aside name taken", [](const fs::path& f) { WriteBytes(f, std::string(4096, '\0')); },
         "file is not a database", true},
        {"PNG image with a log beside it",
         [](const fs::path& f) {
             // The array has NUL bytes in it, so its length comes from sizeof, less the
             // terminating NUL; built from the pointer alone, the string would stop at the first
             // of them.
             WriteBytes(f, std::string(kPng, sizeof kPng - 1));
             WriteBytes(f.string() + "-wal", "not a log");
         },
         "file is not a database"},
        {"another program's database", MakeForeignDatabase, "another program's data"},
        {"truncated save", MakeTruncatedSave, "malformed"},
        {"empty file with a log beside it",
         [](const fs::path& f) {
             WriteBytes(f, "");
             WriteBytes(f.string() + "-wal", "log bytes");
         },
         "empty but its write-ahead log is not"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path file = File();
        fs::remove_all(file.parent_path());
        fs::create_directories(file.parent_path());
        c.make(file);
        // Taken before the store touches anything, to compare with the moved file later.
        const std::string original = ReadBytes(file);
        std::optional<std::string> originalWal;
        if (fs::exists(file.string() + "-wal")) originalWal = ReadBytes(file.string() + "-wal");
        std::vector<fs::path> taken;
        if (c.asideNameTaken) {
            const std::time_t now = std::time(nullptr);
            // The names change every second and the opening comes a little later, so a file is
            // made for each second from 2 before now to 30 after, 33 in all. Whichever second the
            // store uses, its usual name is taken.
            for (std::time_t t = now - 2; t <= now + 30; ++t) {
                taken.push_back(file.parent_path() / AsideName(t));
                WriteBytes(taken.back(), "taken");
            }
        }
        messages_.clear();

        auto store = KeyValueStore::Open(file);
        EXPECT_FALSE(store->IsInMemory());
        std::vector<fs::path> aside = AsideFiles();
        for (const fs::path& t : taken) {
            // The files already there must keep their contents. Erasing them from the list leaves
            // the one that the store made.
            EXPECT_EQ(ReadBytes(t), "taken");
            std::erase(aside, t);
        }
        if (c.reason == nullptr) {
            EXPECT_TRUE(messages_.empty());
            EXPECT_TRUE(aside.empty());
        } else {
            ASSERT_EQ(messages_.size(), 1u);
            ASSERT_EQ(aside.size(), 1u);
            const std::string m = messages_[0];
            EXPECT_TRUE(m.starts_with("Save file '" + file.string() + "' could not be read (")) << m;
            EXPECT_TRUE(m.ends_with("); moved it to '" + aside[0].string() + "' and starting from defaults.")) << m;
            EXPECT_NE(m.find(c.reason), std::string::npos) << m;
            EXPECT_EQ(ReadBytes(aside[0]), original);
            if (originalWal) {
                // The log has to move with its database: commits that were not yet copied over
                // exist nowhere else.
                EXPECT_EQ(ReadBytes(aside[0].string() + "-wal"), *originalWal);
            }
        }

        // The truncated save held this key, so finding it would mean that damaged data was partly
        // taken over.
        EXPECT_FALSE(store->HasKey("key0"));
        EXPECT_EQ(store->GetInt("level", -1), -1);
        store->SetInt("level", 4);
        store->SetString("name", "after");
        store.reset();
        store = KeyValueStore::Open(file);
        EXPECT_EQ(store->GetInt("level"), 4);
        EXPECT_EQ(store->GetString("name"), "after");
        // Reopening the new save must add no message to the one from the first opening.
        EXPECT_EQ(messages_.size(), c.reason == nullptr ? 0u : 1u);
    }
}

TEST_F(KeyValueStoreTest, SaveFolderThatCannotBeCreatedFallsBackToMemory) {
    // A regular file stands where a parent folder is needed, so creating the folder fails for root
    // as well, which mode bits would not achieve.
    const fs::path blocker = dir_ / "blocker";
    WriteBytes(blocker, "a file where the folder should be");
    auto store = KeyValueStore::Open(blocker / "save" / KeyValueStore::kFileName);
    EXPECT_TRUE(store->IsInMemory());
    ASSERT_EQ(messages_.size(), 1u);
    EXPECT_TRUE(messages_[0].starts_with("Save folder '" + (blocker / "save").string() + "' could not be created ("))
        << messages_[0];
    store->SetInt("level", 2);
    EXPECT_EQ(store->GetInt("level"), 2);
    // Flushing a store that lives in memory must not repeat the message.
    store->Flush();
    EXPECT_EQ(messages_.size(), 1u);
    EXPECT_EQ(ReadBytes(blocker), "a file where the folder should be");
}

// What a case's inject and clear functions share. They are plain function pointers and cannot
// capture, so everything they need to remember between calls is kept here.
struct WriteFaultContext {
    fs::path file;
    // The second connection that holds the lock; null in the cases that need none, which
    // sqlite3_close accepts.
    sqlite3* other = nullptr;
    rlimit savedLimit{};
};

std::uintmax_t SizeOr0(const fs::path& path) {
    // The error code overload does not throw, so a log that does not exist simply counts as 0
    // bytes.
    std::error_code ec;
    const std::uintmax_t size = fs::file_size(path, ec);
    return ec ? 0 : size;
}

// What the file itself holds under `key` (committed, log included), read past the store;
// nullopt when there is no such row or no readable file.
std::optional<std::string> StoredData(const fs::path& file, const std::string& key) {
    sqlite3* db = nullptr;
    std::optional<std::string> result;
    // Opened read-only so that looking at a missing file cannot create it.
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* select = nullptr;
        // The cast lets one function serve numbers and strings: a stored 7 comes back as "7".
        if (sqlite3_prepare_v2(db, "SELECT CAST(data AS TEXT) FROM entries WHERE name = ?1", -1, &select, nullptr) ==
            SQLITE_OK) {
            sqlite3_bind_text(select, 1, key.c_str(), -1, SQLITE_TRANSIENT);
            if (sqlite3_step(select) == SQLITE_ROW) {
                const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(select, 0));
                // The byte count is asked for after the text, so it is the length of the converted
                // text.
                result = std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(select, 0)));
            }
        }
        // A statement left open would keep the connection from closing. Finalizing a null one,
        // when preparing failed, does nothing.
        sqlite3_finalize(select);
    }
    // SQLite usually hands out a connection even when opening fails, so it is closed on both
    // paths.
    sqlite3_close(db);
    return result;
}

void LimitFileSize(WriteFaultContext& c, rlim_t bytes) {
    // By default this signal ends the process when a write passes the limit; ignored, the write
    // fails with an error that the store can report.
    signal(SIGXFSZ, SIG_IGN);
    getrlimit(RLIMIT_FSIZE, &c.savedLimit);
    rlimit limit = c.savedLimit;
    // Only the soft limit is lowered, so the process can raise it again without being root. It
    // holds for the whole process until RestoreFileSize runs.
    limit.rlim_cur = bytes;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
}

void RestoreFileSize(WriteFaultContext& c) {
    setrlimit(RLIMIT_FSIZE, &c.savedLimit);
    signal(SIGXFSZ, SIG_DFL);
}

// Every case goes through the same path twice: a write fails and is reported once, then a retry
// stores everything. The first retry is a Flush, the second is the store's destruction.
TEST_F(KeyValueStoreTest, FailedWritesAreReportedOnceKeptInMemoryAndRetriedAsAWhole) {
    struct Case {
        const char* name;
        void (*inject)(WriteFaultContext&);
        void (*clear)(WriteFaultContext&);  // null: the retry itself gets past the fault
        const char* reason;
    };
    const Case cases[] = {
        {"locked by another program",
         [](WriteFaultContext& c) {
             // Injected twice per case, so the connection is opened the first time and reused.
             // BEGIN IMMEDIATE keeps out other writers but not readers, which lets StoredData look
             // at the file while the lock is held.
             if (c.other == nullptr) sqlite3_open(c.file.c_str(), &c.other);
             ASSERT_EQ(sqlite3_exec(c.other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
         },
         [](WriteFaultContext& c) { sqlite3_exec(c.other, "COMMIT", nullptr, nullptr, nullptr); },
         "database is locked"},
        // A file size limit fails writes the way a full disk does, even for root.
        {"disk full",
         [](WriteFaultContext& c) {
             // The limit is the larger of the two sizes: with a file of 20 KB and a log of 50 KB
             // nothing may pass 50 KB, so a value of 200000 bytes cannot be stored.
             LimitFileSize(c, std::max(SizeOr0(c.file), SizeOr0(c.file.string() + "-wal")));
         },
         RestoreFileSize, "disk"},
        // The next attempt makes the folder and a file again, with the whole session in it.
        {"save folder deleted while playing", [](WriteFaultContext& c) { fs::remove_all(c.file.parent_path()); },
         nullptr, "the file was deleted or moved"},
    };
    const std::string big(200000, 'b');
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteFaultContext context{File()};
        fs::remove_all(context.file.parent_path());
        messages_.clear();

        auto store = KeyValueStore::Open(context.file);
        store->SetInt("kept", 1);
        store->SetString("name", "committed");
        store->SetInt("untouched", 7);
        c.inject(context);
        store->SetString("name", big);
        // A second write during the same fault; the single message expected below shows that it
        // was not reported again.
        store->SetInt("kept", 2);
        ASSERT_EQ(messages_.size(), 1u);
        const std::string m = messages_[0];
        EXPECT_TRUE(m.starts_with("Save file '" + context.file.string() + "' could not be written (")) << m;
        EXPECT_TRUE(m.ends_with("); the game plays on, but new progress is not saved until writing works again."))
            << m;
        EXPECT_NE(m.find(c.reason), std::string::npos) << m;
        EXPECT_FALSE(store->IsSaving());
        // The session plays on with what it wrote; the file keeps what it had.
        EXPECT_EQ(store->GetInt("kept"), 2);
        EXPECT_EQ(store->GetString("name"), big);
        // With the folder deleted there is no file left to compare.
        if (c.clear != nullptr) {
            EXPECT_EQ(StoredData(context.file, "kept"), "1");
            EXPECT_EQ(StoredData(context.file, "name"), "committed");
        }

        if (c.clear != nullptr) c.clear(context);
        store->Flush();
        EXPECT_TRUE(store->IsSaving());
        EXPECT_EQ(StoredData(context.file, "kept"), "2");
        EXPECT_EQ(StoredData(context.file, "name"), big);
        EXPECT_EQ(StoredData(context.file, "untouched"), "7");
        // Recovery itself is not announced.
        EXPECT_EQ(messages_.size(), 1u);

        // A failure after a successful write is news again. Twice as long: the log that
        // held the first value is reused from its start.
        c.inject(context);
        store->SetString("name", big + big);
        EXPECT_EQ(messages_.size(), 2u);
        if (c.clear != nullptr) c.clear(context);
        // Destroying the store is the last attempt.
        store.reset();
        sqlite3_close(context.other);
        EXPECT_EQ(StoredData(context.file, "name"), big + big);

        // A fresh store must find the same values, and have nothing to say about the file.
        store = KeyValueStore::Open(context.file);
        EXPECT_EQ(store->GetInt("kept"), 2);
        EXPECT_EQ(store->GetInt("untouched"), 7);
        EXPECT_EQ(messages_.size(), 2u);
    }
}

// Runs `body` in a child process and returns what it returned; for faults that must not
// outlive the case (a lowered file size limit, a dropped user).
std::string InChild(const std::function<std::string()>& body) {
    // The child works on a copy of memory, so whatever the body changes is lost to the parent. Its
    // returned string is the one result, sent through this pipe.
    int fds[2];
    if (pipe(fds) != 0) return "pipe failed";
    const pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        const std::string out = body();
        std::size_t done = 0;
        // A pipe may take just part of a long text at a time, so writing goes on until all of it
        // is sent.
        while (done < out.size()) {
            const ssize_t n = write(fds[1], out.data() + done, out.size() - done);
            if (n <= 0) _exit(2);
            done += static_cast<std::size_t>(n);
        }
        // Leaves without the exit handlers and buffered output that the child inherited from the
        // test program, which belong to the parent.
        _exit(0);
    }
    // Must come before the reading loop, which ends only when no writing end is open.
    close(fds[1]);
    std::string out;
    char buffer[4096];
    // Reads to the end before waiting for the child. The other way round, a child with more output
    // than the pipe holds would block while the parent waits for it.
    for (ssize_t n; (n = read(fds[0], buffer, sizeof buffer)) > 0;) out.append(buffer, static_cast<std::size_t>(n));
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    // Added to the text, so the caller's comparisons fail instead of accepting a partial report.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) out += "\nchild failed";
    return out;
}

// Root writes through any mode bits; a child that gives root up meets them as a player would.
void BecomeUnprivileged() {
    if (geteuid() != 0) return;
    // Groups go first, while the process is still root; once the user is changed it may no longer
    // change them. A failure ends the child, which InChild reports.
    if (setgroups(0, nullptr) != 0 || setgid(65534) != 0 || setuid(65534) != 0) _exit(3);
}

// The save is made without a fault by the parent, then opened under one in a child. The child
// reads the old values, writes new ones and reports, and the parent checks the report and then the
// file.
TEST_F(KeyValueStoreTest, ASaveThatCannotBeWrittenAtStartIsStillReadAndPlayedFrom) {
    struct Case {
        const char* name;
        void (*fault)(WriteFaultContext&);
        void (*clear)(WriteFaultContext&);  // in the child; null: the fault stays
        const char* reason;
        // Marks the case that gives root up, so that it can be left out where the folder cannot be
        // reached afterwards.
        bool dropsRoot = false;
    };
    const Case cases[] = {
        {"read-only folder",
         [](WriteFaultContext& c) {
             // The file itself may be written; only its folder refuses.
             using fs::perms;
             fs::permissions(c.file, perms::owner_read | perms::owner_write | perms::group_read | perms::group_write |
                                         perms::others_read | perms::others_write);
             fs::permissions(c.file.parent_path(), perms::owner_read | perms::owner_exec | perms::group_read |
                                                       perms::group_exec | perms::others_read | perms::others_exec);
             BecomeUnprivileged();
         },
         nullptr, "Permission denied", true},
        {"disk already full", [](WriteFaultContext& c) { LimitFileSize(c, 0); }, RestoreFileSize, "File too large"},
    };
    // A temporary folder only root can enter leaves nothing to show the mode bits to.
    bool reachableUnprivileged = true;
    // Walks from the test's folder up to the root, checking that others may enter each folder on
    // the way; one closed folder is enough to block the path. The loop runs only for root, since
    // other users keep their own access.
    for (fs::path p = dir_; geteuid() == 0 && p != p.root_path(); p = p.parent_path()) {
        if ((fs::status(p).permissions() & fs::perms::others_exec) == fs::perms::none) reachableUnprivileged = false;
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.dropsRoot && !reachableUnprivileged) {
            std::printf("skipped '%s': the temporary folder cannot be entered without root\n", c.name);
            continue;
        }
        const fs::path file = File();
        fs::remove_all(file.parent_path());
        {
            auto store = KeyValueStore::Open(file);
            store->SetInt("level", 5);
            store->SetString("name", "saved");
        }
        messages_.clear();
        const std::string report = InChild([&] {
            WriteFaultContext context{file};
            c.fault(context);
            auto store = KeyValueStore::Open(file);
            // The report's first line: the two values read at opening, then the level after two
            // writes, giving "5 saved 7". Each message follows on a line of its own.
            std::string out = std::to_string(store->GetInt("level")) + " " + store->GetString("name");
            store->SetInt("level", 6);
            store->SetInt("level", 7);
            out += " " + std::to_string(store->GetInt("level"));
            if (c.clear != nullptr) {
                c.clear(context);
                store->Flush();
            }
            // Closed before the messages are gathered, so that anything said during the last
            // attempt is counted too.
            store.reset();
            for (const std::string& m : messages_) out += "\n" + m;
            return out;
        });
        // Gives the owner write access again; without it the contents could not be removed for the
        // next case or at the end of the test.
        fs::permissions(file.parent_path(), fs::perms::owner_all, fs::perm_options::add);

        const auto firstLine = report.find('\n');
        EXPECT_EQ(report.substr(0, firstLine), "5 saved 7") << report;
        const std::string messages = firstLine == std::string::npos ? "" : report.substr(firstLine + 1);
        // Messages are joined by newlines, so none here means at most one message; the checks
        // below need that one to be present.
        EXPECT_EQ(std::count(messages.begin(), messages.end(), '\n'), 0) << "said once: " << messages;
        EXPECT_TRUE(messages.starts_with("Save file '" + file.string() + "' was read but cannot be written ("))
            << messages;
        EXPECT_NE(messages.find(c.reason), std::string::npos) << messages;
        // The message has to give the cause that stopped the writing, not a later failure to find
        // some file.
        EXPECT_EQ(messages.find("No such file or directory"), std::string::npos) << messages;
        // Where the limit was lifted the flush brings the last value, 7, to the file; where the
        // fault stays the file keeps the 5.
        EXPECT_EQ(StoredData(file, "level"), c.clear != nullptr ? "7" : "5");
        EXPECT_EQ(StoredData(file, "name"), "saved");
    }
}

TEST_F(KeyValueStoreTest, ASaveAnotherProgramKeepsLockedIsNeverWrittenOver) {
    const fs::path file = File();
    {
        auto store = KeyValueStore::Open(file);
        store->SetInt("level", 5);
    }
    sqlite3* other = nullptr;
    // In exclusive mode this connection keeps its lock after the commit. The commit also changes
    // the level from 5 to 6, so an untouched file can be told from one that the store wrote.
    ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
    // Holds the file against readers too, until it closes.
    ASSERT_EQ(sqlite3_exec(other,
                           "PRAGMA locking_mode=EXCLUSIVE; BEGIN IMMEDIATE;"
                           "UPDATE entries SET data = 6 WHERE name = 'level'; COMMIT",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    auto store = KeyValueStore::Open(file);
    ASSERT_EQ(messages_.size(), 1u);
    EXPECT_EQ(messages_[0], "Save file '" + file.string() +
                                "' could not be opened (database is locked: another program holds it); progress in "
                                "this session will not be saved.");
    // The store got nothing from the file, so it answers with the default and neither 5 nor 6.
    EXPECT_EQ(store->GetInt("level"), 0);
    store->SetInt("level", 1);
    EXPECT_EQ(store->GetInt("level"), 1);
    sqlite3_close(other);
    // The lock is gone now, but this store began without the saved values. Writing its session out
    // would replace progress it never saw, so neither this write, the flush nor the closing may
    // reach the file.
    store->SetInt("level", 2);
    store->Flush();
    store.reset();
    EXPECT_EQ(StoredData(file, "level"), "6");
    EXPECT_EQ(messages_.size(), 1u);
}

// The first store owns the save; the second reads it and then keeps its changes to itself, with
// one message at opening.
TEST_F(KeyValueStoreTest, ASecondCopyOnTheSameSaveSaysSoAndOverwritesNothing) {
    const fs::path file = File();
    auto first = KeyValueStore::Open(file);
    first->SetInt("level", 3);
    first->SetFloat("currency", 10.f);

    auto second = KeyValueStore::Open(file);
    ASSERT_EQ(messages_.size(), 1u);
    EXPECT_EQ(messages_[0], "Save file '" + file.string() +
                                "' is in use by another running copy of the game; this copy plays on from the saved "
                                "progress, but its own progress is not saved.");
    EXPECT_EQ(second->GetInt("level"), 3);
    EXPECT_EQ(second->GetFloat("currency"), 10.f);
    // Five different values, ending at 94, so a write that slipped through would be visible as
    // something other than 3 or 4.
    for (int i = 0; i < 5; ++i) second->SetInt("level", 90 + i);
    second->Flush();
    EXPECT_EQ(second->GetInt("level"), 94);

    // The first copy goes on saving, undisturbed.
    first->SetInt("level", 4);
    first->Flush();
    EXPECT_TRUE(first->IsSaving());
    first.reset();
    // The first copy has closed, but the second must not take its place: its values are out of
    // date, and 99 must not appear in the file.
    second->SetFloat("currency", 99.f);
    second.reset();
    EXPECT_EQ(messages_.size(), 1u);

    // Opened once both copies are gone, this store finds the first one's values and saves normally
    // again.
    auto later = KeyValueStore::Open(file);
    EXPECT_EQ(later->GetInt("level"), 4);
    EXPECT_EQ(later->GetFloat("currency"), 10.f);
    EXPECT_TRUE(later->IsSaving());
    EXPECT_EQ(messages_.size(), 1u);
}

TEST_F(KeyValueStoreTest, ABatchReachesTheFileInOneCommit) {
    const fs::path file = File();
    auto store = KeyValueStore::Open(file);
    store->SetInt("chapter", 0);
    store->SetInt("level", 2);
    // What the file holds after each commit is what a process killed right then leaves.
    std::vector<std::string> commits;
    // Runs on each commit and reads both values through a separate connection, so each entry is a
    // state that others can see, such as "1,0" for chapter 1 and level 0.
    store->SetCommitObserver([&] {
        commits.push_back(StoredData(file, "chapter").value_or("-") + "," + StoredData(file, "level").value_or("-"));
    });
    {
        KeyValueStore::Batch batch(*store);
        store->SetInt("chapter", 1);
        {
            // Ending the inner batch must not commit; the outer one is still open.
            KeyValueStore::Batch inner(*store);
            store->SetInt("level", 0);
        }
        // Reads see the new value at once, while the file still holds the old one until the outer
        // batch ends.
        EXPECT_EQ(store->GetInt("chapter"), 1);
        EXPECT_EQ(StoredData(file, "chapter"), "0");
        store->DeleteKey("gone");
        store->SetInt("virtualLevel", 3);
    }
    // One entry for the whole batch. Separate commits would have shown "1,2" first, a new chapter
    // with the old level.
    EXPECT_EQ(commits, std::vector<std::string>{"1,0"});
    {
        KeyValueStore::Batch empty(*store);
    }
    // A batch without writes makes no commit.
    EXPECT_EQ(commits.size(), 1u);
    store->SetInt("level", 1);
    // Outside a batch a single write is committed on its own, before SetInt returns.
    EXPECT_EQ(commits, (std::vector<std::string>{"1,0", "1,1"}));
}

TEST_F(KeyValueStoreTest, DefaultSaveDirFollowsTheEnvironment) {
    struct Case {
        const char* saveDir;
        const char* xdgDataHome;
        const char* home;
        const char* expected;
    };
    // Going by the expected values, the save variable is used as it stands, while the other two
    // get a folder for the game added. A relative XDG path is passed over in favour of the home
    // folder. Null means that the variable is unset.
    const Case cases[] = {
        {"/games/saves", "/xdg", "/home/p", "/games/saves"},
        {"", "/xdg", "/home/p", "/xdg/chamber-run"},
        {nullptr, "relative/xdg", "/home/p", "/home/p/.local/share/chamber-run"},
        {nullptr, nullptr, "/home/p", "/home/p/.local/share/chamber-run"},
    };
    const char* names[] = {"CHAMBER_RUN_SAVE_DIR", "XDG_DATA_HOME", "HOME"};
    // Empty optionals remember which variables were not set at all, so that they are unset again
    // afterwards. The values are copied because getenv's pointer may not outlive a setenv.
    std::optional<std::string> saved[3];
    for (int i = 0; i < 3; ++i) {
        if (const char* v = std::getenv(names[i])) saved[i] = v;
    }
    for (const Case& c : cases) {
        const char* values[] = {c.saveDir, c.xdgDataHome, c.home};
        for (int i = 0; i < 3; ++i) {
            if (values[i] != nullptr) {
                setenv(names[i], values[i], 1);
            } else {
                unsetenv(names[i]);
            }
        }
        // EXPECT rather than ASSERT, so a failing case still reaches the loop that restores the
        // environment for the tests that follow.
        EXPECT_EQ(KeyValueStore::DefaultSaveDir(), fs::path(c.expected));
    }
    for (int i = 0; i < 3; ++i) {
        if (saved[i]) {
            setenv(names[i], saved[i]->c_str(), 1);
        } else {
            unsetenv(names[i]);
        }
    }
}

}  // namespace
