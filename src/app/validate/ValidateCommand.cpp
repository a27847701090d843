/*
 * Turns the arguments of the validate command into a run of ContentValidator and reports the
 * result as text and an exit status. RunValidate parses the options, settles the content folder,
 * validates the whole of it and only then narrows the output to the files asked for. Named files
 * are matched to the validator's own file list first, because problems are filtered by the exact
 * path written there. Problem lines and the ok summary go to `out`; command line errors and the
 * problem count go to `err`.
 */
#include "app/validate/ValidateCommand.h"

#include <filesystem>
#include <set>
#include <string_view>

#include "app/CommandLine.h"
#include "app/GameStart.h"
#include "app/HeadlessRunner.h"
#include "app/validate/ContentValidator.h"

namespace app {
namespace {

// Filled by Parse. An empty `files` means that nothing is filtered and the whole folder is
// reported.
struct ValidateOptions {
    bool help = false;
    std::string contentDir;
    std::vector<std::string> files;
};

// "" when the command line is fine, else what is wrong with it.
std::string Parse(const std::vector<std::string>& args, ValidateOptions& o) {
    bool optionsEnd = false;
    bool contentGiven = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // A lone "-" counts as a file name, and so does everything after "--": in `-- -a.json` the
        // second argument is a file, not an unknown option.
        if (optionsEnd || !arg.starts_with("-") || arg == "-") {
            o.files.push_back(arg);
        } else if (arg == "--") {
            optionsEnd = true;
        } else if (arg == "-h" || arg == "--help") {
            o.help = true;
        } else if (arg == "--content" || arg.starts_with("--content=")) {
            // A repeat is refused in either spelling, so `--content a --content=b` is an error and
            // neither folder silently wins.
            if (contentGiven) return "--content is given twice";
            contentGiven = true;
            if (arg == "--content" && i + 1 >= args.size()) return "--content needs a value";
            // The separate form takes the next argument whatever it looks like, even one starting
            // with "-", and the ++i keeps the loop from reading it again as a file. The joined
            // form drops the ten characters of the prefix, so `--content=levels` gives "levels".
            o.contentDir = arg == "--content" ? args[++i] : arg.substr(std::string_view("--content=").size());
            // Refused here because RunValidate takes an empty contentDir to mean that the option
            // was not given, and would quietly check the default folder.
            if (o.contentDir.empty()) return "--content needs a folder";
        } else {
            return "unknown option '" + arg + "' for validate";
        }
    }
    return "";
}

std::string Plural(std::size_t n, const char* one, const char* many) {
    return std::to_string(n) + " " + (n == 1 ? one : many);
}

// Brings two spellings of one file to the same path: links are resolved for the part that exists,
// and "." and ".." are folded away, so `a/../b.json` equals `b.json`. If the file system reports
// an error, only the text of the path is tidied.
std::filesystem::path Normal(const std::string& path) {
    std::error_code ec;
    std::filesystem::path p = std::filesystem::weakly_canonical(path, ec);
    return ec ? std::filesystem::path(path).lexically_normal() : p;
}

}  // namespace

const char* ValidateUsage() {
    return "Usage: chamber-run validate [--content DIR] [FILES...]\n"
           "\n"
           "Checks the content without playing it: every scene, template and asset is loaded\n"
           "as the game loads it (nothing runs, no save file is touched), then checked for what\n"
           "loads but plays wrong: the pools and effects a scene asks for, an EnvironmentRoot\n"
           "in every level scene, every level of the build reached by the chapters and every\n"
           "chapter entry naming its level scene, the main scene's event bus, the references\n"
           "of every track object, and the lists that go one entry per something else.\n"
           "\n"
           "  --content DIR   check the content folder DIR (default: the one the build was made\n"
           "                  from)\n"
           "  FILES           report only what checking these files finds (scenes, templates,\n"
           "                  assets or build.json of the content folder; a scene's problems\n"
           "                  include those of the templates it places); the rest of the\n"
           "                  folder is still loaded, as their context: a level needs its\n"
           "                  templates and assets, and the main scene's pools\n"
           "  -h, --help      show this help and exit\n"
           "\n"
           "One line per problem: file:line:column: object, component, field: what is wrong.\n"
           "\n"
           "Exit status:\n"
           "  0  no problem (a one-line \"ok\" summary says what was checked)\n"
           "  2  problems were found, or the command line is wrong\n";
}

int RunValidate(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    ValidateOptions options;
    // Parsing errors come before help: `--help` together with an unknown option prints the error
    // and returns the usage status.
    if (std::string error = Parse(args, options); !error.empty()) {
        err << "chamber-run: " << error << "\nTry 'chamber-run validate --help'.\n";
        return kExitUsage;
    }
    if (options.help) {
        out << ValidateUsage();
        return 0;
    }
    const std::string root = options.contentDir.empty() ? DefaultContentDir() : options.contentDir;
    std::error_code ec;
    if (!std::filesystem::is_directory(root, ec)) {
        err << "chamber-run: no content folder " << root << "\n";
        return kExitUsage;
    }
    const Validation found = ContentValidator(root).Run();

    // The files asked for, as the files checked name them.
    std::set<std::string> chosen;
    // One name without a match ends the command before any problem is printed, so a mistyped file
    // cannot pass as one without problems.
    for (const std::string& file : options.files) {
        const std::filesystem::path wanted = Normal(file);
        const Validation::File* match = nullptr;
        for (const Validation::File& f : found.files)
            if (Normal(f.path) == wanted) match = &f;
        if (!match) {
            err << "chamber-run: " << file << " is not a scene, template or asset of " << root
                << " (nor its build.json)\n";
            return kExitUsage;
        }
        // Keeps the validator's spelling and not the user's, since p.file and f.path are looked up
        // in this set as plain strings. A file named twice is held once.
        chosen.insert(match->path);
    }

    std::set<std::string> printed;  // a template's problem is found again in every scene placing it
    for (const Validation::Problem& p : found.problems) {
        // With `blocked` set the filter is lifted, and problems of files nobody named are printed
        // too. Otherwise problems outside the chosen files are dropped and do not affect the exit
        // status.
        if (!found.blocked && !chosen.empty() && !chosen.count(p.file)) continue;
        std::string line = p.error.ToString();
        if (printed.insert(line).second) out << line << "\n";
    }
    if (!printed.empty()) {
        err << "chamber-run: " << Plural(printed.size(), "problem", "problems") << " found\n";
        return kExitBadContent;
    }
    // Indexed directly by the numeric value of Kind, so a kind with a value above 3 would need a
    // larger array.
    std::size_t counts[4] = {};
    for (const Validation::File& f : found.files)
        if (chosen.empty() || chosen.count(f.path)) ++counts[static_cast<int>(f.kind)];
    using Kind = Validation::Kind;
    out << "ok: " << Plural(counts[static_cast<int>(Kind::Scene)], "scene", "scenes") << ", "
        << Plural(counts[static_cast<int>(Kind::Template)], "template", "templates") << ", "
        << Plural(counts[static_cast<int>(Kind::Asset)], "asset", "assets") << " checked"
        << (chosen.empty() ? "" : " (with the rest of the content as their context)") << "\n";
    return 0;
}

}  // namespace app
