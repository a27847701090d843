#pragma once
// TempFolder: a fresh folder of its own under the system's temporary directory, for a
// test that writes files (content, a save); removed with everything in it when the
// object goes. A folder or file that cannot be made throws with the reason, which fails
// the test there and then: nothing runs on against an empty path (and so the root).
#include <string>
#include <string_view>

namespace support {

class TempFolder {
public:
    explicit TempFolder(std::string_view prefix = "chamber-test");
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::string& root() const { return root_; }
    // `relative` under the folder.
    std::string Path(const std::string& relative) const;
    // Writes `text` to `relative`, making the folders on the way; the file's path.
    std::string Write(const std::string& relative, const std::string& text) const;

private:
    std::string root_;
};

}  // namespace support
