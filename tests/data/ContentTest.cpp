/*
 * Writes a build.json and scene files into a throwaway folder, runs ContentLoader::Load, and
 * checks what reached the engine: the build list, the process-wide layer names and the tags. Files
 * must be written before Load; a scene is then loaded by name to see its layers and tags resolved
 * against that data. A parameterised suite feeds in broken build files and expects an exact
 * position and an unchanged engine. Load hands its error back, while a problem inside a scene
 * arrives through the captured log.
 */
#include <gtest/gtest.h>

#include "DataTestSupport.h"
#include "data/ContentLoader.h"
#include "engine/physics/LayerMask.h"

namespace datatest {
namespace {

using data::ContentLoader;

// GoogleTest builds a new fixture for each test, so the reset also runs after a test that stopped
// at a failed ASSERT.
class ContentTest : public DataTest {
protected:
    // The layer table is process-wide: leave it as the next test expects.
    ~ContentTest() override { engine::LayerMask::ResetLayerNames(); }
};

TEST_F(ContentTest, BuildFileFillsTheBuildListInOrderWithLayersAndTags) {
    content.Write("build.json", R"({
  "scenes": ["Game", "Level1"],
  "layers": {"0": "Default", "3": "Gate", "8": "Player"},
  "tags": ["Player", "Bullet"]
})");
    // The two scenes give the layer in both accepted forms: by name, where "Gate" resolves to 3
    // through build.json, and below as the plain index 8.
    content.Write("scenes/Game.scene.json", R"({"objects": [{"name": "Hero", "tag": "Player", "layer": "Gate"}]})");
    content.Write("scenes/Level1.scene.json", R"({"objects": [{"name": "Shot", "tag": "Bullet", "layer": 8}]})");

    ASSERT_FALSE(ContentLoader::Load(engine));
    engine::SceneManager& scenes = engine.scenes();
    ASSERT_EQ(scenes.sceneCountInBuildSettings(), 2);
    EXPECT_EQ(scenes.NameAtBuildIndex(0), "Game");
    EXPECT_EQ(scenes.NameAtBuildIndex(1), "Level1");
    EXPECT_EQ(engine::LayerMask::NameToLayer("Gate"), 3);
    EXPECT_EQ(engine::LayerMask::NameToLayer("Player"), 8);
    EXPECT_EQ(resources.settings().tags, (std::vector<std::string>{"Player", "Bullet"}));

    engine::Scene* game = scenes.LoadImmediately("Game");
    ASSERT_NE(game, nullptr) << (logged.empty() ? "" : logged.front());
    EXPECT_EQ(game->rootObjects()[0]->layer(), 3);
    EXPECT_EQ(game->rootObjects()[0]->tag(), "Player");
    engine::Scene* level = scenes.LoadImmediately("Level1");
    ASSERT_NE(level, nullptr) << (logged.empty() ? "" : logged.front());
    EXPECT_EQ(level->rootObjects()[0]->tag(), "Bullet");
    EXPECT_EQ(scenes.sceneCount(), 1) << "single mode replaced the first scene";
}

TEST_F(ContentTest, LayersMayBeAListAndTagsAreChecked) {
    content.Write("build.json", R"({"scenes": ["Level"], "layers": ["Default", "", "Water"], "tags": ["Player"]})");
    Marked scene = Mark("{\"objects\": [\n  {\"name\": \"A\", \"layer\": \"Water\", \"tag\": @\"Enemy\"}\n]}");
    const std::string file = content.Write("scenes/Level.scene.json", scene.text);

    // Load succeeds despite the unknown tag, because a scene's contents are checked when that
    // scene is loaded, not when the build file is read.
    ASSERT_FALSE(ContentLoader::Load(engine));
    EXPECT_EQ(engine::LayerMask::NameToLayer("Water"), 2);
    EXPECT_EQ(engine::LayerMask::LayerToName(1), "");
    EXPECT_EQ(engine.scenes().LoadImmediately("Level"), nullptr);
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_EQ(logged[0], file + ":2:" + std::to_string(scene.column) +
                             ": object 'A': unknown tag 'Enemy' (tags: Untagged, Player)");
}

struct BuildErrorCase {
    const char* name;
    const char* text;  // '@' marks where the error must point
    const char* message;
};

// Only WithParamInterface is added here: TestWithParam would bring in a second ::testing::Test
// base beside the one from ContentTest.
class BuildFileError : public ContentTest, public ::testing::WithParamInterface<BuildErrorCase> {};

TEST_P(BuildFileError, NamesThePositionAndChangesNothing) {
    const BuildErrorCase& c = GetParam();
    // Most cases list "Game", so its file has to exist or they would fail on a missing scene
    // instead of the marked fault.
    content.Write("scenes/Game.scene.json", R"({"objects": []})");
    Marked marked = Mark(c.text);
    const std::string file = content.Write("build.json", marked.text);
    auto error = ContentLoader::Load(engine);
    ASSERT_TRUE(error);
    std::string message = c.message;
    // The folder's path is known only at run time, so the table writes {root}, whose 6 characters
    // are replaced here.
    if (auto at = message.find("{root}"); at != std::string::npos) message.replace(at, 6, content.root());
    EXPECT_EQ(error->ToString(), file + ":" + std::to_string(marked.line) + ":" + std::to_string(marked.column) +
                                     ": " + message);
    // A failed load must leave nothing half applied. MissingSceneFile shows it: layer 3 "Gate" is
    // valid and stands before the error at 1:46, yet NameToLayer must still give -1.
    EXPECT_EQ(engine.scenes().sceneCountInBuildSettings(), 0);
    EXPECT_FALSE(resources.settings().tagsKnown);
    EXPECT_EQ(engine::LayerMask::NameToLayer("Gate"), -1);
}

// Each case's name becomes part of the test name, so it must be unique and made of letters, digits
// or underscores. In SceneInASubfolder the raw string holds two backslashes, which JSON decodes to
// one, matching the single one in the message.
INSTANTIATE_TEST_SUITE_P(
    Cases, BuildFileError,
    ::testing::Values(
        BuildErrorCase{"MissingSceneFile", R"({"layers": {"3": "Gate"}, "scenes": ["Game", @"Level9"]})",
                       "scene 'Level9' has no file {root}/scenes/Level9.scene.json"},
        BuildErrorCase{"UnknownKey", R"({"scenes": ["Game"], @"tag": ["Player"]})",
                       "unknown key 'tag' (build.json takes: scenes, layers, tags)"},
        BuildErrorCase{"LayerIndexOutOfRange", R"({"scenes": ["Game"], "layers": {"3": "Gate", @"32": "Far"}})",
                       "expected a layer index 0..31, got '32'"},
        BuildErrorCase{"LayerNamedTwice", R"({"scenes": ["Game"], "layers": {"3": "Gate", "4": @"Gate"}})",
                       "layer name 'Gate' is used twice"},
        BuildErrorCase{"TagListedTwice", R"({"scenes": ["Game"], "tags": ["Player", @"Player"]})",
                       "'Player' is listed twice"},
        BuildErrorCase{"ScenesNotAList", R"({"scenes": @"Game"})", "expected a list of scene names, got a string"},
        BuildErrorCase{"NoScenes", R"(@{"tags": []})", "build.json needs a \"scenes\" list"},
        BuildErrorCase{"SceneOutsideTheFolder", R"({"scenes": ["Game", @"../../outside"]})",
                       "'../../outside' is not a valid scene name (no path separators, no \"..\")"},
        BuildErrorCase{"SceneInASubfolder", R"({"scenes": ["Game", @"levels\\Level1"]})",
                       "'levels\\Level1' is not a valid scene name (no path separators, no \"..\")"}),
    [](const ::testing::TestParamInfo<BuildErrorCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace datatest
