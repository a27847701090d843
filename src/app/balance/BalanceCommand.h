#pragma once
// BalanceCommand: `chamber-run balance [--seeds K] [--levels N] [--skill NAME] [--csv FILE]`.
// The bot (person-like unless --skill says otherwise) plays the first N shipped levels (N
// at most the build's levels) from fresh in-memory saves, per seed: without buying each
// level on its own, started with what a player who never buys has (no upgrades); buying,
// one run from level 1 in order, a lost level played again after the shop. The table of
// the results goes to standard output (and with --csv to FILE as CSV, "-" for standard
// output). Progress goes to standard error, one line per level played.
#include <ostream>
#include <string>
#include <vector>

namespace app {

// `args` are the words after "balance". Returns the exit status: 0 when the table was
// made, 2 for a wrong command line (--levels past the build's levels too) or content
// that cannot play, 1 when the game does not start or the CSV file cannot be written.
int RunBalance(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

const char* BalanceUsage();

}  // namespace app
