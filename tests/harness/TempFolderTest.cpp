// The one temporary-folder helper: a folder of its own that goes with the object, and a
// loud failure, never an empty path, when the folder cannot be made.
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

// Points the temporary directory somewhere else for one test.
class TmpDirOverride {
public:
    explicit TmpDirOverride(const std::string& dir) {
        if (const char* old = std::getenv("TMPDIR")) old_ = old;
        setenv("TMPDIR", dir.c_str(), 1);
    }
    ~TmpDirOverride() {
        if (old_) setenv("TMPDIR", old_->c_str(), 1);
        else unsetenv("TMPDIR");
    }

private:
    std::optional<std::string> old_;
};

TEST(TempFolderTest, WritesUnderAFolderOfItsOwnThatGoesWithIt) {
    std::string root, file;
    {
        support::TempFolder a("chamber-helper"), b("chamber-helper");
        root = a.root();
        EXPECT_NE(a.root(), b.root());
        EXPECT_TRUE(fs::is_directory(root));
        file = a.Write("scenes/deep/Level.scene.json", "{}");
        EXPECT_EQ(file, a.Path("scenes/deep/Level.scene.json"));
        std::stringstream text;
        text << std::ifstream(file).rdbuf();
        EXPECT_EQ(text.str(), "{}");
    }
    EXPECT_FALSE(fs::exists(root));
}

TEST(TempFolderTest, AFolderThatCannotBeMadeFailsLoudly) {
    const support::TempFolder scratch;
    const std::string notAFolder = scratch.Write("plain-file", "x");
    for (const std::string& tmp : {notAFolder, std::string("/proc")}) {
        TmpDirOverride override(tmp);
        EXPECT_ANY_THROW(support::TempFolder()) << "TMPDIR=" << tmp;
    }
    EXPECT_ANY_THROW(scratch.Write("plain-file/below-a-file", "x")) << "a file that cannot be written";
}

}  // namespace
