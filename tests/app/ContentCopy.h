#pragma once
// ContentCopy: the shipped content copied into a throwaway folder, for tests that break
// one file of it and watch the game refuse it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "app/GameStart.h"
#include "data/DataTestSupport.h"

namespace apptest {

// The copy sits one level down in its folder, so a test may also write just outside it.
class ContentCopy {
public:
    ContentCopy() : root_(folder_.Path("content")) {
        std::filesystem::copy(app::DefaultContentDir(), root_, std::filesystem::copy_options::recursive);
    }

    const std::string& root() const { return root_; }
    std::string Path(const std::string& relative) const { return folder_.Path("content/" + relative); }
    void Write(const std::string& relative, const std::string& text) const {
        folder_.Write("content/" + relative, text);
    }
    std::string Read(const std::string& relative) const {
        std::ifstream in(Path(relative), std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // Replaces the first `from` in the file; fails the test when the file lacks it.
    void Edit(const std::string& relative, const std::string& from, const std::string& to) const {
        std::string text = Read(relative);
        const std::size_t at = text.find(from);
        ASSERT_NE(at, std::string::npos) << relative << " has no " << from;
        text.replace(at, from.size(), to);
        Write(relative, text);
    }

    // Rewrites a JSON file through `change` (members keep their order).
    void EditJson(const std::string& relative, const std::function<void(nlohmann::ordered_json&)>& change) const {
        nlohmann::ordered_json doc = nlohmann::ordered_json::parse(Read(relative));
        change(doc);
        Write(relative, doc.dump(2));
    }

private:
    support::TempFolder folder_;
    std::string root_;
};

// One way to break the shipped content, and the error it must give.
struct BrokenContent {
    const char* what;
    std::function<void(const ContentCopy&)> edit;
    const char* file;     // the file the error names, relative to the content folder
    const char* message;  // what follows "file:line:column: "; "{root}" stands for the content folder

    std::string Expected(const ContentCopy& content) const {
        std::string text = message;
        if (auto at = text.find("{root}"); at != std::string::npos) text.replace(at, 6, content.root());
        return text;
    }
};

// The root object of a scene file with that name.
inline nlohmann::ordered_json& RootObject(nlohmann::ordered_json& scene, const std::string& name) {
    for (nlohmann::ordered_json& object : scene["objects"])
        if (object.value("name", "") == name) return object;
    ADD_FAILURE() << "no object " << name;
    static nlohmann::ordered_json none;
    return none;
}

// The message of an error line "path:line:column: message", or the whole line after a
// note when it does not start so.
inline std::string MessageAt(const std::string& line, const std::string& path) {
    const std::string prefix = path + ":";
    std::size_t at = prefix.size();
    auto digits = [&] {
        const std::size_t start = at;
        while (at < line.size() && line[at] >= '0' && line[at] <= '9') ++at;
        return at > start;
    };
    if (line.rfind(prefix, 0) == 0 && digits() && line.compare(at++, 1, ":") == 0 && digits() &&
        line.compare(at, 2, ": ") == 0)
        return line.substr(at + 2);
    return "(not at " + path + ":line:column) " + line;
}

}  // namespace apptest
