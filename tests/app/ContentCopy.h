#pragma once
// ContentCopy: the shipped content copied into a throwaway folder, for tests that break
// one file of it and watch the game refuse it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "app/GameStart.h"
#include "data/DataTestSupport.h"

namespace apptest {

class ContentCopy {
public:
    ContentCopy() {
        std::filesystem::copy(app::DefaultContentDir(), folder_.root(), std::filesystem::copy_options::recursive);
    }

    const std::string& root() const { return folder_.root(); }
    std::string Path(const std::string& relative) const { return folder_.Path(relative); }
    void Write(const std::string& relative, const std::string& text) const { folder_.Write(relative, text); }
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
    datatest::TempContent folder_;
};

}  // namespace apptest
