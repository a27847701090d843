#pragma once
// A throwaway content folder for tests that load assets, templates or scenes from data;
// removed with the object.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

namespace coretest {

class TempContent {
public:
    TempContent() {
        std::string pattern = (std::filesystem::temp_directory_path() / "chamber-core-XXXXXX").string();
        if (mkdtemp(pattern.data())) root_ = pattern;
    }
    ~TempContent() {
        std::error_code ec;
        if (!root_.empty()) std::filesystem::remove_all(root_, ec);
    }
    TempContent(const TempContent&) = delete;
    TempContent& operator=(const TempContent&) = delete;

    const std::string& root() const { return root_; }
    std::string Write(const std::string& relative, const std::string& text) const {
        const std::filesystem::path path = std::filesystem::path(root_) / relative;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << text;
        return path.string();
    }

private:
    std::string root_;
};

}  // namespace coretest
