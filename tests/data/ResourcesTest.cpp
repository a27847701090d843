/*
 * Writes asset files into the temporary content folder and loads them through Resources, both by
 * name and by type. Loaded objects are kept, so tests compare pointers to prove that a second
 * request gives the same object, and a failed load stays failed in the same way. Errors are
 * checked in two places: the captured log, and the optional "why" string that tells a caller the
 * reason. Other tests cover reference cycles, names that would leave the folder, and broken files
 * met while loading by type.
 */
#include <gtest/gtest.h>

#include "DataTestSupport.h"

namespace datatest {
namespace {

// Adds nothing to DataTest; it gives these tests a suite name of their own.
class ResourcesTest : public DataTest {};

TEST_F(ResourcesTest, AssetsLoadOnceAndLoadAllFindsDerivedTypesInFileOrder) {
    // B is written before A so that the expected order, A then B, can come only from the file
    // names and not from the order of creation.
    content.Write("assets/B_Hard.json", R"({"type": "HardSettings", "lives": 1, "brutal": true})");
    content.Write("assets/A_Easy.json", R"({"type": "Settings", "lives": 9, "speed": 0.5})");
    content.Write("assets/C_Other.json", R"({"type": "BadAsset"})");
    content.Write("assets/notes.txt", "not an asset");

    std::vector<Settings*> all = data::Resources::LoadAll<Settings>();
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0]->name(), "A_Easy");
    EXPECT_EQ(all[0]->lives, 9);
    EXPECT_EQ(all[0]->speed, 0.5f);
    EXPECT_EQ(all[1]->name(), "B_Hard");
    EXPECT_TRUE(dynamic_cast<HardSettings*>(all[1])->brutal);

    // Comparing the vectors compares pointers, so a reload that built equal but new objects would
    // fail here.
    EXPECT_EQ(data::Resources::LoadAll<Settings>(), all) << "same objects the second time";
    std::vector<HardSettings*> hard = resources.LoadAllAssets<HardSettings>();
    ASSERT_EQ(hard.size(), 1u);
    EXPECT_EQ(hard[0], all[1]);
    EXPECT_EQ(data::Resources::Get<Settings>("A_Easy"), all[0]);
    // Asking for the wrong type gives null without logging anything, as the empty log at the end
    // confirms.
    EXPECT_EQ(resources.GetAsset<HardSettings>("A_Easy"), nullptr) << "exists, but is not a HardSettings";
    // The base type matches the three JSON assets, BadAsset included: it loads because its file
    // leaves the scene reference out. The text file is not picked up.
    EXPECT_EQ(resources.LoadAllAssets<data::Asset>().size(), 3u);
    EXPECT_TRUE(logged.empty());
}

// Easy needs Hard, and Hard needs Easy again. A loader that finished an asset completely before
// making it findable would go round without end here.
TEST_F(ResourcesTest, AssetsMayReferToEachOtherInACycle) {
    content.Write("assets/Easy.json", R"({"type": "Settings", "fallback": {"asset": "Hard"}})");
    content.Write("assets/Hard.json", R"({"type": "HardSettings", "fallback": {"asset": "Easy"}})");
    Settings* easy = resources.GetAsset<Settings>("Easy");
    ASSERT_NE(easy, nullptr) << (logged.empty() ? "" : logged.front());
    ASSERT_NE(easy->fallback, nullptr);
    EXPECT_EQ(easy->fallback, resources.GetAsset<HardSettings>("Hard"));
    EXPECT_EQ(easy->fallback->fallback, easy);
}

struct AssetErrorCase {
    const char* name;
    const char* text;  // '@' marks where the error must point
    const char* error;  // after "<file>:<line>:<column>: "
};

class AssetError : public DataTest, public ::testing::WithParamInterface<AssetErrorCase> {};

// The first load logs the error once. Later loads of that name return null and repeat the stored
// message through "why", adding no second log entry.
TEST_P(AssetError, IsReportedOnceAndTheAssetStaysFailed) {
    const AssetErrorCase& c = GetParam();
    Marked marked = Mark(c.text);
    const std::string file = content.Write("assets/Case.json", marked.text);
    EXPECT_EQ(resources.LoadAsset("Case"), nullptr);
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_EQ(logged[0], file + ":" + std::to_string(marked.line) + ":" + std::to_string(marked.column) + ": " + c.error);

    // Loaded once means failed once: fixing the file during the run changes nothing.
    content.Write("assets/Case.json", R"({"type": "Settings"})");
    std::string why;
    EXPECT_EQ(resources.LoadAsset("Case", &why), nullptr);
    EXPECT_EQ(why, "cannot be loaded: " + logged[0]);
    EXPECT_EQ(logged.size(), 1u);
}

// The mark shows which part is blamed: an unknown field points at its key, here 2:3, a wrong value
// at the value, and a missing type at the opening brace, as there is nothing closer to point at.
INSTANTIATE_TEST_SUITE_P(
    Cases, AssetError,
    ::testing::Values(
        AssetErrorCase{"UnknownType", R"({"type": @"Config"})", "unknown asset type 'Config'"},
        AssetErrorCase{"NoType", R"(@{"lives": 3})", "an asset file is {\"type\": \"AssetType\", ...fields}"},
        AssetErrorCase{"UnknownField", "{\"type\": \"Settings\",\n  @\"live\": 3}",
                       "type Settings, field 'live': unknown field (fields: lives, speed, fallback)"},
        AssetErrorCase{"WrongValue", R"({"type": "Settings", "speed": @[1]})",
                       "type Settings, field 'speed': expected a number, got an array of 1"},
        AssetErrorCase{"SceneReference", R"({"type": "BadAsset", "where": @{"ref": "a"}})",
                       "type BadAsset, field 'where': reference 'a' names nothing: an asset cannot reference scene "
                       "objects"},
        AssetErrorCase{"Syntax", "{\"type\": \"Settings\",@}", "trailing comma before '}'"}),
    [](const ::testing::TestParamInfo<AssetErrorCase>& info) { return std::string(info.param.name); });

// A missing file has no position to report, so the reason names the full path that was tried.
TEST_F(ResourcesTest, MissingAssetIsNullAndSaysWhichFile) {
    std::string why;
    EXPECT_EQ(resources.LoadAsset("Nope", &why), nullptr);
    EXPECT_EQ(why, "no such asset (no file " + content.Path("assets/Nope.json") + ")");
    EXPECT_EQ(data::Resources::Load("Nope"), nullptr);
}

TEST_F(ResourcesTest, ANameThatWouldLeaveTheFolderIsRefusedWithoutLookingForIt) {
    // A real file one level up: reaching it would be reading outside the content folder.
    content.Write("outside.json", R"({"type": "Settings"})");
    content.Write("assets/sub/Inner.json", R"({"type": "Settings"})");
    // Two of these names match files that exist, so the exact message matters: it shows the name
    // itself was refused, where a failed lookup would say "no such asset". Templates follow the
    // same rule with their own wording.
    for (const char* name : {"../outside", "..", "sub/Inner", "sub\\Inner", ""}) {
        SCOPED_TRACE(name);
        std::string why;
        EXPECT_EQ(resources.LoadAsset(name, &why), nullptr);
        EXPECT_EQ(why, "'" + std::string(name) + "' is not a valid asset name (no path separators, no \"..\")");
        EXPECT_EQ(resources.LoadTemplate(name, &why), nullptr);
        EXPECT_EQ(why, "'" + std::string(name) + "' is not a valid template name (no path separators, no \"..\")");
    }
}

// One broken file must not cost the caller the good ones: A is returned, while B is left out and
// logged.
TEST_F(ResourcesTest, LoadAllSkipsBrokenAssetsAfterReportingThem) {
    content.Write("assets/A.json", R"({"type": "Settings"})");
    content.Write("assets/B.json", R"({"type": "Settings", "lives": "many"})");
    std::vector<Settings*> all = resources.LoadAllAssets<Settings>();
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0]->name(), "A");
    ASSERT_EQ(logged.size(), 1u);
    // Only part of the message is searched for, as it begins with the temporary folder's path.
    // Column 31 is where the string "many" starts.
    EXPECT_NE(logged[0].find("B.json:1:31: type Settings, field 'lives'"), std::string::npos) << logged[0];
}

}  // namespace
}  // namespace datatest
