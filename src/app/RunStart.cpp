/*
 * Turns command-line options into a read input script and a started game. Both functions report
 * failure as false, after writing prefixed lines to the error stream, so a caller has only to
 * stop.
 */
#include "app/RunStart.h"

#include <string_view>

#include "app/GameStart.h"

namespace app {

bool ReadInputScript(const Options& options, engine::InputScript& script, std::ostream& err,
                     engine::ScreenSize runScreen) {
    if (options.inputFile.empty()) return true;
    engine::InputScriptError error;
    if (script.LoadFile(options.inputFile, error, runScreen)) return true;
    err << "chamber-run: " << error.message << "\n";
    return false;
}

bool StartFromOptions(engine::Engine& engine, const Options& options, std::ostream& err) {
    StartSettings settings;
    settings.contentDir = options.contentDir;
    settings.saveDir = options.saveDir;
    settings.seed = options.seed;
    settings.startLevel = options.level;
    // Trying a level starts from a fresh save, unless the command names the save to use.
    settings.inMemoryStore = options.level > 0 && options.saveDir.empty();
    auto error = StartGame(engine, settings);
    if (!error) return true;
    std::string_view lines = *error;
    // Prefixes each line of the error text. For "a\nb" the first pass prints "a" and keeps "b";
    // the second finds no newline, prints the rest and empties the view, which ends the loop.
    while (!lines.empty()) {
        const std::size_t end = lines.find('\n');
        err << "chamber-run: " << lines.substr(0, end) << "\n";
        lines = end == std::string_view::npos ? std::string_view() : lines.substr(end + 1);
    }
    return false;
}

}  // namespace app
