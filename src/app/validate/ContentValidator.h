#pragma once
// ContentValidator: loads a content folder the way the game does, without playing it
// (no frame runs, the save store is an in-memory one), and collects every problem: the
// loader's own errors (bad JSON, an unknown field, a missing template), the game's
// start-up rules and the checks of ValidateRules. build.json comes first (nothing else
// loads without it), then every asset, every template and every scene, the build's in
// build order and then any other scene file.
#include <string>
#include <vector>

#include "data/LoadError.h"

namespace app {

struct Validation {
    enum class Kind { Build, Asset, Template, Scene };
    // A file that was checked, by the path the content folder gives it.
    struct File {
        Kind kind;
        std::string path;
    };
    // `file` is the one whose check found the problem; the problem may point into
    // another (a template the scene places, the main scene's pools).
    struct Problem {
        std::string file;
        data::LoadError error;
    };

    std::vector<File> files;
    std::vector<Problem> problems;
    // build.json did not load, so nothing else was checked: its problem concerns every file.
    bool blocked = false;
};

class ContentValidator {
public:
    explicit ContentValidator(std::string contentRoot) : root_(std::move(contentRoot)) {}

    Validation Run() const;

private:
    std::string root_;
};

}  // namespace app
