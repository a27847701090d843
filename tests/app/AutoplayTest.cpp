// The bot at the controls of the headless game: it wins the shipped levels in order
// from a fresh save, its progress reads the same as text and as JSON, a level that
// does not end counts as lost with exit status 1, and the balance report tabulates
// seeds and purchases.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/GameStart.h"
#include "app/HeadlessRunner.h"
#include "app/autoplay/ProgressReport.h"
#include "app/balance/BalanceCommand.h"
#include "app/balance/BalanceTable.h"
#include "support/TempFolder.h"

namespace {

// A final newline adds no empty entry: "a\nb\n" gives two lines and empty text gives none. The
// line counts checked below depend on this.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// Reads the count from the shipped build list, so the bot test follows when levels are added or
// removed. If the file cannot be read, the parse throws and the test fails.
int ShippedLevelCount() {
    std::ifstream in(std::string(CHAMBER_CONTENT_DIR) + "/build.json");
    const nlohmann::json build = nlohmann::json::parse(in);
    // For example, 11 scenes mean 10 levels.
    return static_cast<int>(build["scenes"].size()) - 1;  // the main scene comes first
}

struct Played {
    int status;
    std::string out, err;
};

// Runs the headless game in this process and captures both streams. The caller owns the temporary
// folder, so a second call with the same one would continue from its save. Purchases are on in
// each run.
Played Play(const support::TempFolder& save, int levels, bool json = false, int frames = 0) {
    app::Options o;
    o.headless = true;
    o.autoplay = true;
    o.buy = true;
    o.levels = levels;
    o.json = json;
    // With 0 the runner keeps its own limit; the value and its flag are set together so that a
    // given cap counts as asked for.
    if (frames > 0) {
        o.frames = frames;
        o.framesGiven = true;
    }
    o.saveDir = save.Path("save");
    std::ostringstream out, err;
    const int status = app::RunHeadless(o, out, err);
    return {status, out.str(), err.str()};
}

TEST(AutoplayTest, TheBotWinsEveryShippedLevelInOrderFromAFreshSaveBuyingBetweenThem) {
    support::TempFolder save("chamber-bot");
    const int levels = ShippedLevelCount();
    const Played run = Play(save, levels);
    EXPECT_EQ(run.status, app::kExitPlayed) << run.out << run.err;
    const std::vector<std::string> lines = Lines(run.out);
    // Has to be an ASSERT: the loop indexes lines[i], and too few lines would read past the end.
    // The extra line is the closing summary.
    ASSERT_EQ(lines.size(), static_cast<std::size_t>(levels + 1)) << run.out;
    for (int i = 0; i < levels; ++i) {
        SCOPED_TRACE(lines[i]);
        // rfind with position 0 can match only at the very start, so a result of 0 means "starts
        // with". The chapter number follows the prefix and is left unchecked.
        EXPECT_EQ(lines[i].rfind("Level " + std::to_string(i + 1) + " (chapter ", 0), 0u);
        EXPECT_NE(lines[i].find("): won in "), std::string::npos);
    }
    EXPECT_EQ(lines.back().rfind("Won " + std::to_string(levels) + " of " + std::to_string(levels) + " levels in ", 0),
              0u);
}

// The input a bot of `skill` makes on level 2 for `seed`, without the recording's header.
std::string BotInput(const char* skill, unsigned long long seed, std::string& progress) {
    support::TempFolder folder("chamber-bot-skill");
    app::Options o;
    o.headless = true;
    o.autoplay = true;
    o.skill = skill;
    o.level = 2;
    o.levels = 1;
    o.seed = seed;
    o.recordFile = folder.Path("input.txt");
    std::ostringstream out, err;
    EXPECT_EQ(app::RunHeadless(o, out, err), app::kExitPlayed) << out.str() << err.str();
    progress = out.str();
    std::ifstream in(o.recordFile);
    std::string events;
    for (std::string line; std::getline(in, line);)
        if (!line.empty() && line[0] != '#' && line.rfind("seed ", 0) != 0) events += line + "\n";
    return events;
}

// The person-like bot's reaction, finger and misjudgements are its own for each seed, and
// the same every time for one (replays and the balance report repeat).
TEST(AutoplayTest, APersonLikeBotPlaysTheSameForASeedAndOtherwiseForAnother) {
    std::string progress, again, other, perfect;
    const std::string person = BotInput("person", 1, progress);
    EXPECT_EQ(BotInput("person", 1, again), person);
    EXPECT_EQ(again, progress);
    EXPECT_NE(BotInput("person", 2, other), person);
    EXPECT_NE(BotInput("perfect", 1, perfect), person);
    for (const std::string* p : {&progress, &other, &perfect}) EXPECT_NE(p->find("): won in "), std::string::npos) << *p;
}

TEST(AutoplayTest, ProgressLinesAndTheirJsonTellTheSameLevel) {
    // The fields are level, chapter, won, seconds, money, shots, gates, distance in metres and the
    // cause of a loss. A win's line leaves out the distance.
    app::LevelResult won{3, 1, true, 41.2f, 37.5f, 412, 5, 300, ""};
    // These values reach the edges of the formatting: 12 prints without a decimal, 84.4 m rounds
    // to 84, a count of 1 takes the singular, and a negative amount carries its own sign.
    app::LevelResult lost{4, 2, false, 12.f, -3.f, 1, 1, 84.4f, "trap obstacle"};
    EXPECT_EQ(app::ProgressReport::Line(won), "Level 3 (chapter 1): won in 41.2 s, +37.5 $, 412 shots, 5 gates");
    EXPECT_EQ(app::ProgressReport::Line(lost),
              "Level 4 (chapter 2): lost in 12 s at 84 m (trap obstacle), -3 $, 1 shot, 1 gate");
    const nlohmann::json j = nlohmann::json::parse(app::ProgressReport::Json(lost));
    EXPECT_EQ(j["level"], 4);
    EXPECT_EQ(j["chapter"], 2);
    EXPECT_EQ(j["result"], "lost");
    EXPECT_EQ(j["lostAt"], "trap obstacle");
    EXPECT_DOUBLE_EQ(j["money"].get<double>(), -3);
    // Whatever a loss is put down to, the line stays one JSON object.
    app::LevelResult odd = lost;
    // A quote, a backslash, a newline and a tab each need escaping in JSON; parsing the result
    // back must give the same string.
    odd.where = "a \"quoted\" \\ thing\nand a tab\t";
    EXPECT_EQ(nlohmann::json::parse(app::ProgressReport::Json(odd))["lostAt"], odd.where);
    const nlohmann::json summary = nlohmann::json::parse(app::ProgressReport::SummaryJson({won, lost}));
    EXPECT_EQ(summary["won"], 1);
    EXPECT_EQ(summary["played"], 2);
    // Totals cover wins and losses alike: 41.2 + 12 = 53.2 s and 37.5 - 3 = 34.5 $.
    EXPECT_EQ(app::ProgressReport::SummaryLine({won, lost}), "Won 1 of 2 levels in 53.2 s, +34.5 $");

    // A real run's --json: every line an object, the last the summary.
    support::TempFolder save("chamber-bot-json");
    const Played run = Play(save, 1, true);
    const std::vector<std::string> lines = Lines(run.out);
    ASSERT_EQ(lines.size(), 2u) << run.out;
    const nlohmann::json level = nlohmann::json::parse(lines[0]);
    EXPECT_EQ(level["level"], 1);
    EXPECT_EQ(level["result"], "won");
    EXPECT_GT(level["shots"].get<int>(), 0);
    EXPECT_TRUE(nlohmann::json::parse(lines[1])["summary"].get<bool>());
}

TEST(AutoplayTest, ALevelThatDoesNotEndWithinItsCapIsLostWithExitStatusOne) {
    support::TempFolder save("chamber-bot-cap");
    // The cap is in frames: 300 at 60 a second make the 5 s that the loss message names.
    const Played run = Play(save, 2, false, 300);  // 5 s: no level is that short
    EXPECT_EQ(run.status, app::kExitLevelLost);
    const std::vector<std::string> lines = Lines(run.out);
    // Two levels are asked for, but the run ends at the first loss: one level line and the
    // summary, with "of 1" counting levels played rather than requested.
    ASSERT_EQ(lines.size(), 2u) << run.out;
    EXPECT_EQ(lines[0].rfind("Level 1 (chapter 1): lost in ", 0), 0u) << lines[0];
    EXPECT_NE(lines[0].find(" m (no end within 5 s), "), std::string::npos) << lines[0];
    EXPECT_EQ(lines[1].rfind("Won 0 of 1 levels in ", 0), 0u) << "play stops at the stuck level";
}

TEST(AutoplayTest, TheBalanceTableGroupsRunsByLevelAndPurchasesAndSumsUpEachChapter) {
    app::BalanceTable table;
    auto result = [](int level, bool won, float seconds, float distance, const char* where) {
        app::LevelResult r{level, 1, won, seconds, 2, 10, 1, distance, won ? "" : where};
        r.cheapestUpgrade = static_cast<float>(level) * 4;
        return r;
    };
    table.Add(result(1, true, 30, 200, ""), false);
    table.Add(result(1, false, 10, 84, "trap obstacle"), false);
    table.Add(result(1, false, 11, 86, "trap obstacle"), false);
    table.Add(result(1, false, 20, 150, "gate"), false);
    table.Add(result(1, true, 25, 200, ""), true);
    app::LevelResult later = result(5, true, 40, 300, "");
    later.chapter = 2;
    table.Add(later, false);
    later.won = false;
    table.Add(later, false);
    const std::vector<app::BalanceTable::Row> rows = table.Rows();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_FALSE(rows[0].purchases);
    EXPECT_EQ(rows[0].runs, 4);
    EXPECT_EQ(rows[0].won, 1);
    EXPECT_FLOAT_EQ(rows[0].medianSeconds, 15.5f);  // between 11 and 20
    EXPECT_FLOAT_EQ(rows[0].cheapestUpgrade, 4);
    EXPECT_EQ(rows[0].weakest, "trap obstacle at 80 m (2 of 3 losses)");
    EXPECT_TRUE(rows[1].purchases);
    EXPECT_EQ(rows[1].weakest, "-");
    EXPECT_EQ(rows[2].chapter, 2);
    // A chapter's share is over all its runs, each way of playing apart.
    const std::vector<app::BalanceTable::ChapterRow> chapters = table.Chapters();
    ASSERT_EQ(chapters.size(), 3u);
    EXPECT_EQ((std::vector<int>{chapters[0].chapter, chapters[0].runs, chapters[0].won}), (std::vector<int>{1, 4, 1}));
    EXPECT_TRUE(chapters[1].purchases);
    EXPECT_EQ((std::vector<int>{chapters[2].chapter, chapters[2].runs, chapters[2].won}), (std::vector<int>{2, 2, 1}));
    std::ostringstream text;
    table.PrintText(text);
    EXPECT_NE(text.str().find("\n2        no    2     50%\n"), std::string::npos) << text.str();

    // A small real report: one seed, two levels, both ways of playing.
    support::TempFolder folder("chamber-balance");
    const std::string csv = folder.Path("table.csv");
    std::ostringstream out, err;
    EXPECT_EQ(app::RunBalance({"--seeds", "1", "--levels", "2", "--csv", csv}, out, err), 0) << err.str();
    const std::vector<std::string> lines = Lines(out.str());
    ASSERT_EQ(lines.size(), 9u) << out.str();
    EXPECT_EQ(lines[1].rfind("1      no    1     100%", 0), 0u) << lines[1];
    EXPECT_EQ(lines[4].rfind("2      yes   1     100%", 0), 0u) << lines[4];
    EXPECT_EQ(lines[6].rfind("Chapter", 0), 0u) << lines[6];
    EXPECT_EQ(lines[8], "1        yes   2     100%");
    int progress = 0;
    for (const std::string& line : Lines(err.str())) progress += line.rfind("balance: seed 1, ", 0) == 0 ? 1 : 0;
    EXPECT_EQ(progress, 4) << "a progress line per level played: " << err.str();
    std::ifstream in(csv);
    std::stringstream file;
    file << in.rdbuf();
    const std::vector<std::string> rowsCsv = Lines(file.str());
    ASSERT_EQ(rowsCsv.size(), 5u);
    EXPECT_EQ(rowsCsv[0],
              "level,chapter,purchases,runs,won,win_percent,median_seconds,money,cheapest_upgrade,shots,weakest_point");
    EXPECT_EQ(rowsCsv[1].rfind("1,1,no,1,1,100,", 0), 0u) << rowsCsv[1];
    // The economy: what the level paid against the cheapest upgrade the shop then offers.
    std::vector<std::string> fields;
    std::istringstream row(rowsCsv[3]);
    for (std::string f; std::getline(row, f, ',');) fields.push_back(f);
    ASSERT_GE(fields.size(), 10u) << rowsCsv[3];
    EXPECT_GT(std::stof(fields[7]), 0) << "level 2 pays: " << rowsCsv[3];
    EXPECT_GT(std::stof(fields[8]), 0) << "the shop offers an upgrade: " << rowsCsv[3];

    // Wrong command lines, said in the usual form; past the build's last level the game
    // goes round again, which is no level of its own to report on.
    const int levels = static_cast<int>(
        nlohmann::json::parse(std::ifstream(app::DefaultContentDir() + "/build.json"))["scenes"].size() - 1);
    const std::vector<std::string> past = {"--seeds", "1", "--levels", std::to_string(levels + 1)};
    const std::pair<std::vector<std::string>, std::string> wrong[] = {
        {{"--seeds", "0"}, "--seeds needs a whole number, 1 or more (got '0')"},
        {{"--seeds", "1", "--seeds=2"}, "--seeds is given twice"},
        {{"--skill", "lucky"}, "--skill needs 'perfect' or 'person' (got 'lucky')"},
        {past, "--levels " + std::to_string(levels + 1) + ": the build has only " + std::to_string(levels) + " levels"},
    };
    for (const auto& [args, message] : wrong) {
        std::ostringstream badOut, badErr;
        EXPECT_EQ(app::RunBalance(args, badOut, badErr), 2);
        // The start-up line "Setting up logs" may come first.
        EXPECT_TRUE(badErr.str().ends_with("chamber-run: " + message + "\nTry 'chamber-run balance --help'.\n"))
            << badErr.str();
        EXPECT_EQ(badOut.str(), "") << "nothing played";
    }
}

}  // namespace
