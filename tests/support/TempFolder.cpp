/*
 * Makes a uniquely named folder with mkdtemp, hands out paths under it and deletes the whole tree
 * in the destructor. If the constructor throws, the destructor does not run, so nothing is removed
 * for a folder that was not made.
 */
#include "support/TempFolder.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <system_error>

namespace support {

TempFolder::TempFolder(std::string_view prefix) {
    std::string pattern = (std::filesystem::temp_directory_path() / (std::string(prefix) + "-XXXXXX")).string();
    // mkdtemp writes the real name over the six X's, so it needs this writable buffer, and root_
    // is taken from it afterwards.
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error("cannot make a temporary folder " + pattern + ": " + std::strerror(errno));
    root_ = pattern;
}

TempFolder::~TempFolder() {
    std::error_code ec;
    // With an error_code, a folder that cannot be removed does not throw out of the destructor.
    std::filesystem::remove_all(root_, ec);
}

std::string TempFolder::Path(const std::string& relative) const { return root_ + "/" + relative; }

std::string TempFolder::Write(const std::string& relative, const std::string& text) const {
    const std::filesystem::path path = Path(relative);
    std::error_code ec;
    std::filesystem::create_directories(path.parent_path(), ec);
    if (ec) throw std::runtime_error("cannot make the folder of " + path.string() + ": " + ec.message());
    std::ofstream out(path, std::ios::binary);
    out << text;
    // Closing flushes the buffer, so a late write error still shows in the check below.
    out.close();
    if (!out) throw std::runtime_error("cannot write " + path.string());
    return path.string();
}

}  // namespace support
