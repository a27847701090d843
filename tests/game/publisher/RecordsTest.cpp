// Developer records: kept in memory when the save store is, and a record that cannot be
// written drops its line with one warning, never stopping the game.
#include <gtest/gtest.h>

#include <fstream>

#include <sys/stat.h>

#include "engine/services/FileRecordSink.h"
#include "engine/services/Records.h"
#include "game/publisher/AnalyticsRecord.h"
#include "harness/GameHarness.h"
#include "support/TempFolder.h"

namespace {

// The second record carries both quotes and a newline in its name, the two characters that would
// break a format of one JSON object per line.
TEST(RecordsTest, WithTheSaveStoreInMemoryTheLinesStayInMemory) {
    harness::GameHarness h;
    AnalyticsRecord::Append("levelStarted", 3);
    // Passing std::nullopt for the level makes it print as null, and ProgressionStatus::Start
    // prints as the number 1.
    AnalyticsRecord::Append("progression", std::nullopt, ProgressionStatus::Start, "Level\"3\"\n");
    const auto lines = h.engine().Service<engine::Records>().KeptLines(AnalyticsRecord::FILE_NAME);
    ASSERT_EQ(lines.size(), 2u);
    // Inside the raw string, \" and \n are each two characters, so the expected text is the
    // escaped form and not a real quote or line break.
    EXPECT_EQ(lines[1], R"({"kind":"progression","level":null,"status":1,"name":"Level\"3\"\n"})")
        << "a name is escaped and stays on its line";
}

TEST(RecordsTest, AFailedWriteDropsTheLineAndIsReportedOnceUntilAWriteSucceeds) {
    support::TempFolder dir;
    // A regular file stands where the sink expects a folder, so nothing can be opened beneath it.
    const std::string blocker = dir.Write("not-a-folder", "x");
    harness::GameHarness h;
    auto& records = h.engine().Service<engine::Records>();

    records.Use(std::make_unique<engine::FileRecordSink>(blocker));
    records.Append("analytics.jsonl", "{}");
    records.Append("analytics.jsonl", "{}");
    EXPECT_EQ(h.CountLogged("was dropped"), 1);

    // The save folder does not exist yet, so reading the line back below also shows that the sink
    // creates it.
    records.Use(std::make_unique<engine::FileRecordSink>(dir.root() + "/save"));
    records.Append("analytics.jsonl", "{\"a\":1}");
    records.Append("../escape.jsonl", "{}");
    // The count runs over the whole test: one from the blocked sink, one for the refused name. The
    // good write in between arms the warning again.
    EXPECT_EQ(h.CountLogged("was dropped"), 2) << "reported again after a line was written";
    std::ifstream in(dir.root() + "/save/analytics.jsonl");
    std::string line;
    ASSERT_TRUE(std::getline(in, line));
    EXPECT_EQ(line, "{\"a\":1}");
    EXPECT_FALSE(std::ifstream(dir.root() + "/escape.jsonl").good()) << "a record name is a plain file name";
}

TEST(RecordsTest, ARecordThatIsAPipeNobodyReadsFailsAtOnceInsteadOfWaiting) {
    support::TempFolder dir;
    // Opening a pipe for writing normally blocks until a reader opens it, so a plain blocking open
    // would hang this test instead of failing it.
    ASSERT_EQ(mkfifo((dir.root() + "/analytics.jsonl").c_str(), 0600), 0);
    harness::GameHarness h;
    auto& records = h.engine().Service<engine::Records>();
    records.Use(std::make_unique<engine::FileRecordSink>(dir.root()));
    records.Append("analytics.jsonl", "{}");
    EXPECT_EQ(h.CountLogged("was dropped"), 1);
}

}  // namespace
