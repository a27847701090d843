#pragma once
// ContentWatcher: notices saved content files by looking at their times and sizes
// (build.json and the .json files of scenes/, templates/ and assets/), with nothing but
// a few dozen stat calls a look: no platform file-change API, nothing running between
// looks. A file that appears or goes away counts as changed too.
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace app {

class ContentWatcher {
public:
    // Takes the files as they are now: only later saves count.
    explicit ContentWatcher(std::filesystem::path root);

    // The files (relative to the root, '/'-separated, in name order) that changed since
    // the last look.
    std::vector<std::string> Changed();

private:
    struct Stamp {
        std::filesystem::file_time_type time;
        std::uintmax_t size = 0;
        bool operator==(const Stamp&) const = default;
    };
    std::map<std::string, Stamp> Look() const;

    std::filesystem::path root_;
    std::map<std::string, Stamp> seen_;
};

}  // namespace app
