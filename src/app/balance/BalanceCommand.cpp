/*
 * Plays the build's levels with the bot for a row of seeds and prints what came out as a table.
 * RunBalance parses the options, starts the game once just to count its levels, then calls
 * PlayOnce for each run. Every run has its own engine and in-memory store, so only the
 * BalanceTable carries anything from one to the next. A helper that fails writes to err, where it
 * has a message to give, and sets the status that RunBalance returns at once, so a failed run
 * means no table.
 */
#include "app/balance/BalanceCommand.h"

#include <charconv>
#include <fstream>
#include <functional>
#include <set>
#include <string_view>

#include "app/CommandLine.h"
#include "app/EventTrace.h"
#include "app/GameStart.h"
#include "app/HeadlessRunner.h"
#include "app/autoplay/BotSkill.h"
#include "app/autoplay/LevelPlay.h"
#include "app/balance/BalanceTable.h"
#include "engine/loop/Engine.h"

namespace app {
namespace {

constexpr int kDefaultSeeds = 5;

struct BalanceOptions {
    bool help = false;
    int seeds = kDefaultSeeds;
    // ParseCount refuses 0, so this value can only mean that --levels was not given.
    int levels = 0;  // 0: every level of the build
    BotSkill skill = BotSkill::Person();
    std::string csv;
    std::string contentDir;
};

// The whole text must be the number: from_chars stops at the x of "5x", and the end check then
// refuses it. A number too large for an int comes back as an error. `out` may have changed even on
// false, since "0" is stored before the range test.
bool ParseCount(std::string_view text, int& out) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size() && out >= 1;
}

// Returns an empty string on success, otherwise the message for the user, with `o` perhaps partly
// filled. --help does not stop the loop, so a wrong word after it is still an error.
std::string Parse(const std::vector<std::string>& args, BalanceOptions& o) {
    std::set<std::string, std::less<>> given;  // an option's value is given once
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string_view arg = args[i], value;
        bool inlineValue = false;
        // Splits at the first '=' only, so --csv=a=b.csv names the file a=b.csv.
        if (auto eq = arg.find('='); arg.starts_with("--") && eq != std::string_view::npos) {
            value = arg.substr(eq + 1);
            arg = arg.substr(0, eq);
            inlineValue = true;
        }
        // Steps `i` past the next word when the value is not inline, so that the loop does not
        // read it again as an option. That word is taken even if it starts with dashes.
        auto take = [&]() -> bool {
            if (inlineValue) return true;
            if (i + 1 >= args.size()) return false;
            value = args[++i];
            return true;
        };
        if (arg == "-h" || arg == "--help") {
            o.help = true;
        } else if ((arg == "--seeds" || arg == "--levels" || arg == "--csv" || arg == "--content" ||
                    arg == "--skill") &&
                   !given.emplace(arg).second) {
            // The name is stored without its value, so "--seeds=2 --seeds 3" is caught as well.
            // Repeating --help is allowed, as it never reaches the set.
            return std::string(arg) + " is given twice";
        } else if (arg == "--seeds" || arg == "--levels") {
            int& target = arg == "--seeds" ? o.seeds : o.levels;
            if (!take()) return std::string(arg) + " needs a value";
            if (!ParseCount(value, target))
                return std::string(arg) + " needs a whole number, 1 or more (got '" + std::string(value) + "')";
        } else if (arg == "--skill") {
            if (!take()) return "--skill needs a value";
            if (!BotSkill::FromName(value, o.skill))
                return "--skill needs 'perfect' or 'person' (got '" + std::string(value) + "')";
        } else if (arg == "--csv" || arg == "--content") {
            // An empty value, as in "--csv=", is refused because RunBalance reads an empty csv as
            // no file asked for.
            if (!take() || value.empty()) return std::string(arg) + (arg == "--csv" ? " needs a file" : " needs a folder");
            (arg == "--csv" ? o.csv : o.contentDir) = value;
        } else {
            // `arg` may have lost its '=' part by now, so the message quotes the word as it was
            // typed.
            return "balance: unknown argument '" + std::string(args[i]) + "'";
        }
    }
    return {};
}

// A buying run plays a lost level again after the shop, as a player does, up to this many
// tries of each level on average before it gives up on the rest.
constexpr int kTriesPerLevel = 3;

struct Session {
    unsigned long long seed = 1;
    bool buy = false;
    int startLevel = 1;  // from a fresh save on this level
    int last = 0;        // the run ends once this level is won (0: the build's last)
};

// One bot run from a fresh save; false when the game cannot start or `last` is past the
// build's last level (said on err, with the status).
bool PlayOnce(const BalanceOptions& o, const Session& session, BalanceTable& table, std::ostream& out,
              std::ostream& err, int& status) {
    engine::Engine engine;
    StartSettings settings;
    settings.contentDir = o.contentDir;
    settings.inMemoryStore = true;  // every run from a fresh save
    settings.seed = session.seed;
    settings.startLevel = session.startLevel;
    if (auto error = StartGame(engine, settings)) {
        err << "chamber-run: " << *error << "\n";
        status = kExitBadContent;
        return false;
    }
    EventTrace trace(engine, out);  // silent: it only hands the events on
    PlayPlan plan;
    plan.autoplay = true;
    plan.buy = session.buy;
    plan.skill = o.skill;
    plan.seed = session.seed;
    // Both ends count: levels 1 to 10 are 10 levels, which gives a buying run 30 plays. They are
    // shared, so one hard level may use more than three. Without buying, the level gets a single
    // play, won or lost.
    const int levels = session.last - session.startLevel + 1;
    plan.levels = session.buy ? kTriesPerLevel * levels : 1;
    plan.frames = kDefaultFramesPerLevel;
    // Losing the last level does not satisfy this, so a buying run can still try it again.
    plan.enough = [&](const LevelResult& r) { return r.won && r.level >= session.last; };
    const PlayEnd end = PlayLevels(engine, trace, plan, [&](const LevelResult& r) {
        // Lost tries are added too, so a level that a buying run repeats counts once per try in
        // the table.
        table.Add(r, session.buy);
        err << "balance: seed " << session.seed << (session.buy ? ", buying" : ", not buying") << ": level "
            << r.level << (r.won ? " won" : " lost") << "\n";
    });
    // With any other end the results gathered so far stay in the table and the run counts as done.
    if (end == PlayEnd::CannotStart) {
        status = kExitCannotStart;
        return false;
    }
    return true;
}

// The levels the build ships (the main scene is none); false when the content does not start.
bool BuiltLevels(const BalanceOptions& o, int& built, std::ostream& err, int& status) {
    engine::Engine engine;
    StartSettings settings;
    settings.contentDir = o.contentDir;
    settings.inMemoryStore = true;
    if (auto error = StartGame(engine, settings)) {
        err << "chamber-run: " << *error << "\n";
        status = kExitBadContent;
        return false;
    }
    // The count is read after StartGame and includes the main scene, so 11 scenes mean 10 levels.
    built = engine.scenes().sceneCountInBuildSettings() - 1;
    return true;
}

}  // namespace

// The defaults are written out as text here, so a change to kDefaultSeeds needs the same change in
// this string.
const char* BalanceUsage() {
    return "Usage: chamber-run balance [--seeds K] [--levels N] [--skill NAME] [--csv FILE] [--content DIR]\n"
           "\n"
           "The bot plays the first N levels (default and at most: all of the build) once per\n"
           "seed 1 ... K (default 5) in two ways: without buying, each level on its own from a\n"
           "fresh save (no upgrades, as a player who never buys has); buying, one run from\n"
           "level 1 in order with the shop between levels (a lost level is played again after\n"
           "the shop). Prints per level and way of playing: the runs, the share won, the median\n"
           "time, the money earned on average against the price of the cheapest upgrade the\n"
           "shop offers after the level, the shots fired, and the weakest point (the object\n"
           "kind and distance most losses happened at); then each chapter's share won.\n"
           "Progress goes to standard error.\n"
           "\n"
           "  --skill NAME  the bot: 'person' (the default: acts 0.25 s late, overshoots and\n"
           "                settles, now and then takes the worse of two close gates) or\n"
           "                'perfect'\n"
           "  --csv FILE    also write the table as CSV to FILE ('-': standard output, in place\n"
           "                of the table)\n";
}

int RunBalance(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    BalanceOptions o;
    // Wrong options are reported before help is considered, and help is printed before any engine
    // starts, so it needs no content.
    if (std::string error = Parse(args, o); !error.empty()) {
        err << "chamber-run: " << error << "\nTry 'chamber-run balance --help'.\n";
        return kExitUsage;
    }
    if (o.help) {
        out << BalanceUsage();
        return 0;
    }
    BalanceTable table;
    int status = 0, built = 0;
    if (!BuiltLevels(o, built, err, status)) return status;
    const int levels = o.levels == 0 ? built : o.levels;
    if (levels > built) {
        // Past its last level the game goes round again: no level of its own to report on.
        err << "chamber-run: --levels " << levels << ": the build has only " << built
            << (built == 1 ? " level" : " levels") << "\nTry 'chamber-run balance --help'.\n";
        return kExitUsage;
    }
    // Each seed takes one run per level and then one buying run: 10 levels with 5 seeds make 55
    // calls of PlayOnce.
    for (int seed = 1; seed <= o.seeds; ++seed) {
        // A new Session for each seed puts `buy` back to false, which the end of the loop body
        // sets to true.
        Session session;
        session.seed = static_cast<unsigned long long>(seed);
        for (int level = 1; level <= levels; ++level) {
            session.startLevel = session.last = level;
            if (!PlayOnce(o, session, table, out, err, status)) return status;
        }
        session.buy = true;
        session.startLevel = 1;
        session.last = levels;
        if (!PlayOnce(o, session, table, out, err, status)) return status;
    }
    // The text table is left out here, so the output can be read as CSV from its first line.
    if (o.csv == "-") {
        table.PrintCsv(out);
        return 0;
    }
    table.PrintText(out);
    if (o.csv.empty()) return 0;
    // Opened after the text table is out, so a bad path loses only the file and not the results.
    // Binary mode keeps the line ends the same on every platform.
    std::ofstream file(o.csv, std::ios::binary);
    if (file) table.PrintCsv(file);
    // The flush forces the buffered rows out, so a full disk shows up here and not unnoticed in
    // the destructor. A file that never opened fails this test too.
    if (!file.flush()) {
        err << "chamber-run: cannot write " << o.csv << "\n";
        return 1;
    }
    return 0;
}

}  // namespace app
