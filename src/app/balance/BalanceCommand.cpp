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
#include "app/autoplay/LevelPlay.h"
#include "app/balance/BalanceTable.h"
#include "engine/loop/Engine.h"

namespace app {
namespace {

constexpr int kDefaultSeeds = 5;

struct BalanceOptions {
    bool help = false;
    int seeds = kDefaultSeeds;
    int levels = 0;  // 0: every level of the build
    std::string csv;
    std::string contentDir;
};

bool ParseCount(std::string_view text, int& out) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size() && out >= 1;
}

std::string Parse(const std::vector<std::string>& args, BalanceOptions& o) {
    std::set<std::string, std::less<>> given;  // an option's value is given once
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string_view arg = args[i], value;
        bool inlineValue = false;
        if (auto eq = arg.find('='); arg.starts_with("--") && eq != std::string_view::npos) {
            value = arg.substr(eq + 1);
            arg = arg.substr(0, eq);
            inlineValue = true;
        }
        auto take = [&]() -> bool {
            if (inlineValue) return true;
            if (i + 1 >= args.size()) return false;
            value = args[++i];
            return true;
        };
        if (arg == "-h" || arg == "--help") {
            o.help = true;
        } else if ((arg == "--seeds" || arg == "--levels" || arg == "--csv" || arg == "--content") &&
                   !given.emplace(arg).second) {
            return std::string(arg) + " is given twice";
        } else if (arg == "--seeds" || arg == "--levels") {
            int& target = arg == "--seeds" ? o.seeds : o.levels;
            if (!take()) return std::string(arg) + " needs a value";
            if (!ParseCount(value, target))
                return std::string(arg) + " needs a whole number, 1 or more (got '" + std::string(value) + "')";
        } else if (arg == "--csv" || arg == "--content") {
            if (!take() || value.empty()) return std::string(arg) + (arg == "--csv" ? " needs a file" : " needs a folder");
            (arg == "--csv" ? o.csv : o.contentDir) = value;
        } else {
            return "balance: unknown argument '" + std::string(args[i]) + "'";
        }
    }
    return {};
}

// One bot run of `levels` levels; false when the game cannot start (said on err).
bool PlayOnce(const BalanceOptions& o, unsigned long long seed, bool buy, int& levels, BalanceTable& table,
              std::ostream& out, std::ostream& err, int& status) {
    engine::Engine engine;
    StartSettings settings;
    settings.contentDir = o.contentDir;
    settings.inMemoryStore = true;  // every run from a fresh save
    settings.seed = seed;
    if (auto error = StartGame(engine, settings)) {
        err << "chamber-run: " << *error << "\n";
        status = kExitBadContent;
        return false;
    }
    const int built = engine.scenes().sceneCountInBuildSettings() - 1;  // the main scene is no level
    if (levels == 0) levels = built;
    if (levels > built) {
        // Past its last level the game goes round again: no level of its own to report on.
        err << "chamber-run: --levels " << levels << ": the build has only " << built
            << (built == 1 ? " level" : " levels") << "\nTry 'chamber-run balance --help'.\n";
        status = kExitUsage;
        return false;
    }
    EventTrace trace(engine, out);  // silent: it only hands the events on
    PlayPlan plan;
    plan.autoplay = true;
    plan.buy = buy;
    plan.levels = levels;
    plan.frames = kDefaultFramesPerLevel;
    int played = 0;
    const PlayEnd end = PlayLevels(engine, trace, plan, [&](const LevelResult& r) {
        table.Add(r, buy);
        err << "balance: seed " << seed << (buy ? ", buying" : ", not buying") << ": level " << ++played << " of "
            << levels << (r.won ? " won" : " lost") << "\n";
    });
    if (end == PlayEnd::CannotStart) {
        status = kExitCannotStart;
        return false;
    }
    return true;
}

}  // namespace

const char* BalanceUsage() {
    return "Usage: chamber-run balance [--seeds K] [--levels N] [--csv FILE] [--content DIR]\n"
           "\n"
           "The bot plays the first N levels (default and at most: all of the build) in order\n"
           "from a fresh save, once per seed 1 ... K (default 5) without buying upgrades and\n"
           "once buying them between levels. Prints per level and way of playing: the runs,\n"
           "the share won, the median time, the money earned and shots fired on average, and\n"
           "the weakest point (the object kind and distance most losses happened at). Progress\n"
           "goes to standard error.\n"
           "\n"
           "  --csv FILE   also write the table as CSV to FILE ('-': standard output, in place\n"
           "               of the table)\n";
}

int RunBalance(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    BalanceOptions o;
    if (std::string error = Parse(args, o); !error.empty()) {
        err << "chamber-run: " << error << "\nTry 'chamber-run balance --help'.\n";
        return kExitUsage;
    }
    if (o.help) {
        out << BalanceUsage();
        return 0;
    }
    BalanceTable table;
    int levels = o.levels;
    int status = 0;
    for (int seed = 1; seed <= o.seeds; ++seed)
        for (bool buy : {false, true})
            if (!PlayOnce(o, static_cast<unsigned long long>(seed), buy, levels, table, out, err, status))
                return status;
    if (o.csv == "-") {
        table.PrintCsv(out);
        return 0;
    }
    table.PrintText(out);
    if (o.csv.empty()) return 0;
    std::ofstream file(o.csv, std::ios::binary);
    if (file) table.PrintCsv(file);
    if (!file.flush()) {
        err << "chamber-run: cannot write " << o.csv << "\n";
        return 1;
    }
    return 0;
}

}  // namespace app
