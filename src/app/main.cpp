// chamber-run: the game's executable.
#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/HeadlessRunner.h"
#include "app/balance/BalanceCommand.h"
#include "app/map/MapCommand.h"
#include "app/validate/ValidateCommand.h"
#include "app/window/ScreenshotRunner.h"
#include "app/window/WindowRunner.h"

// The first word picks a command only when it is the very first argument: "map Level3" reaches
// RunMap, which gets the words after "map", while an option placed before it sends the whole line
// to ParseCommandLine.
int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    // Commands of their own, each with its own options.
    if (!args.empty() && args.front() == "balance")
        return app::RunBalance(std::vector<std::string>(args.begin() + 1, args.end()), std::cout, std::cerr);
    if (!args.empty() && args.front() == "map")
        return app::RunMap(std::vector<std::string>(args.begin() + 1, args.end()), std::cout, std::cerr);
    if (!args.empty() && args.front() == "validate")
        return app::RunValidate(std::vector<std::string>(args.begin() + 1, args.end()), std::cout, std::cerr);
    app::ParseResult parsed = app::ParseCommandLine(args);
    // A parse error ends the run before help or version is looked at, so a line with a mistake in
    // it exits with kExitUsage.
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "chamber-run: %s\nTry 'chamber-run --help'.\n", parsed.error.c_str());
        return app::kExitUsage;
    }
    const app::Options& options = parsed.options;
    if (options.help) {
        std::fputs(app::Usage(), stdout);
        return 0;
    }
    if (options.version) {
        std::printf("chamber-run %s\n", app::Version());
        return 0;
    }
    // Headless wins when a screenshot file is set as well; the window is what remains when neither
    // is asked for.
    if (options.headless) return app::RunHeadless(options, std::cout, std::cerr);
    if (!options.screenshotFile.empty()) return app::RunScreenshot(options, std::cout, std::cerr);
    return app::RunWindow(options, std::cout, std::cerr);
}
