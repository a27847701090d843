/*
 * Checks how GameConfig::Instance() and GameManager::Instance() find their asset among the loaded
 * content, and what they log when there are two or none. A test writes JSON files through
 * ContentDir, points the engine at them with UseContent and only then asks for an instance. The
 * harness log shows whether a lookup was repeated or answered from the cache.
 */
#include "game/core/SingletonAsset.h"

#include <gtest/gtest.h>

#include <string>

#include "game/core/GameConfig.h"
#include "game/core/GameManager.h"
#include "game/core/RegisterCoreTypes.h"
#include "harness/GameHarness.h"
#include "support/TempFolder.h"

namespace {

using GameAssets::Scripts::GameConfig;

// A content folder holding the given asset files.
class ContentDir {
public:
    // The first of a pair is the bare asset name and the second its JSON text: "A" becomes
    // assets/A.json.
    explicit ContentDir(std::initializer_list<std::pair<const char*, const char*>> files) {
        for (const auto& [name, text] : files) content_.Write("assets/" + std::string(name) + ".json", text);
    }
    const std::string& path() const { return content_.root(); }

private:
    // Owns the files on disk. The tests declare the ContentDir before the harness, so the folder
    // outlives the engine that reads it.
    support::TempFolder content_;
};

// Must run before a test's first Instance() call, which needs both the folder and the registered
// types.
void UseContent(harness::GameHarness& h, const ContentDir& dir) {
    auto& resources = h.engine().Service<data::Resources>();
    resources.SetContentRoot(dir.path());
    RegisterCoreTypes(resources.registry());
}

// The message spells the type with dots between the namespaces, not as C++ does.
constexpr const char* kTwoMessage = "You have more than 1 object of type - GameAssets.Scripts.GameConfig. Choosing first.";

TEST(SingletonAssetTest, WithTwoAssetsTheFirstIsUsedAndReportedOnce) {
    ContentDir dir({{"A", R"({"type": "GameConfig", "ForwardSpeed": 11})"},
                    {"B", R"({"type": "GameConfig", "ForwardSpeed": 12})"},
                    {"C", R"({"type": "GameManager"})"}});
    harness::GameHarness h;
    UseContent(h, dir);

    GameConfig* config = GameConfig::Instance();
    ASSERT_NE(config, nullptr);
    EXPECT_EQ(config->ForwardSpeed, 11);
    EXPECT_EQ(GameConfig::Instance(), config);
    EXPECT_EQ(GameConfig::Instance(), config);
    EXPECT_EQ(h.CountLogged(kTwoMessage), 1);
    // Three lookups leave one entry: the later two return the cached asset without searching and
    // reporting again.
    EXPECT_EQ(h.log().size(), 1u);
    EXPECT_EQ(h.log().front().level, engine::LogLevel::Error);
    EXPECT_NE(GameManager::Instance(), nullptr);
}

TEST(SingletonAssetTest, WithNoAssetEveryAccessReports) {
    // The folder holds a GameConfig, so only the GameManager lookup fails and the last one still
    // succeeds.
    ContentDir dir({{"Only", R"({"type": "GameConfig"})"}});
    harness::GameHarness h;
    UseContent(h, dir);

    EXPECT_EQ(GameManager::Instance(), nullptr);
    EXPECT_EQ(GameManager::Instance(), nullptr);
    EXPECT_EQ(h.CountLogged("Something is wrong. Can't find the object - GameManager. Make sure it's on the "
                            "Resources folder."),
              2);
    EXPECT_NE(GameConfig::Instance(), nullptr);
    EXPECT_EQ(h.log().size(), 2u);
}

TEST(SingletonAssetTest, CacheDoesNotOutliveTheEngineThatOwnsTheAssets) {
    ContentDir first({{"GameConfig", R"({"type": "GameConfig", "ForwardSpeed": 21})"}});
    ContentDir second({{"GameConfig", R"({"type": "GameConfig", "ForwardSpeed": 22})"}});
    {
        // The scope destroys the first engine before the second starts. Reading 22 and not 21
        // afterwards shows that the asset was looked up afresh.
        harness::GameHarness h;
        UseContent(h, first);
        ASSERT_NE(GameConfig::Instance(), nullptr);
        EXPECT_EQ(GameConfig::Instance()->ForwardSpeed, 21);
    }
    harness::GameHarness h;
    UseContent(h, second);
    ASSERT_NE(GameConfig::Instance(), nullptr);
    EXPECT_EQ(GameConfig::Instance()->ForwardSpeed, 22);
}

}  // namespace
