/*
 * Checks that scene files turn into the right objects, that faulty ones give exact errors, and
 * that components written back to JSON load again unchanged. Text goes into the fixture's temp
 * folder, SceneLoader builds objects from it in an engine scene, and a test then looks at the
 * objects or at the collected LoadErrors. The round-trip tests continue from there: FieldWriter
 * turns loaded components into JSON, which is saved as a new file, loaded into a second scene and
 * written once more for comparison. Assets and templates a scene names have to be on disk before
 * its load, because a missing one is a load error.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <filesystem>
#include <cstdint>
#include <limits>
#include <utility>

#include <nlohmann/json.hpp>

#include "DataTestSupport.h"
#include "data/FieldWriter.h"
#include "data/SceneLoader.h"

namespace datatest {
namespace {

using data::LoadError;
using data::SceneLoader;

// The component list of Root/Child replaces '$' unless a case brings a whole file.
constexpr const char* kBase =
    "{\"objects\": [\n"
    "  {\"id\": \"ship\", \"name\": \"Ship\", \"children\": [{\"name\": \"Hull\"}]},\n"
    "  {\"name\": \"Root\", \"children\": [\n"
    "    {\"name\": \"Child\", \"components\": [$]}\n"
    "  ]}\n"
    "]}\n";

// One faulty input and the complete error it must give. The text is either a component, which is
// put into kBase, or a whole file, recognised by starting with {"objects". It needs one '@',
// placed directly before the value or key at fault; the mark is removed before the file is
// written.
struct ErrorCase {
    const char* name;
    const char* text;  // '@' marks where the error must point
    // Object names from the root down, joined by '/'. An instance without a name of its own goes
    // by its template's name, as in BadTemplateName.
    const char* objectPath;
    // Empty when the error belongs to the object itself or the component's type is unknown;
    // "Transform" for the object's transform block.
    const char* component;
    // The path to the value inside the component: '.' enters a struct and [i] a list element, as
    // in waves[1].range. Empty when no field is involved.
    const char* field;
    const char* message;  // "{root}" stands for the content folder
};

// Replaces every occurrence of `what`, which must not be empty: an empty string is found at every
// position, so the loop would not end.
std::string Replace(std::string s, const std::string& what, const std::string& with) {
    // The search goes on behind the inserted text, so a replacement that itself contains `what` is
    // not expanded again.
    for (std::size_t at = s.find(what); at != std::string::npos; at = s.find(what, at + with.size()))
        s.replace(at, what.size(), with);
    return s;
}

// Each case is a test of its own, with a new folder, engine and log from DataTest, so no case sees
// files or cached assets of another.
class SceneLoadError : public DataTest, public ::testing::WithParamInterface<ErrorCase> {};

// Runs one case: completes the text, takes out the mark, loads the file and compares the error
// with the expected one. It also requires that the scene is left empty.
TEST_P(SceneLoadError, NamesFileObjectComponentFieldAndPosition) {
    const ErrorCase& c = GetParam();
    std::string text = c.text;
    // rfind with position 0 can match at the very start only, which makes this a "starts with"
    // test.
    if (text.rfind("{\"objects\"", 0) != 0) text = Replace(kBase, "$", text);
    Marked marked = Mark(text);
    ASSERT_GT(marked.line, 0) << "the case has no '@'";
    // Written for all cases, though AssetOfAnotherType is the one that names it: an asset that
    // exists but has the wrong type for a Settings field.
    content.Write("assets/Bad.json", R"({"type": "BadAsset"})");
    // Fixes the list that the UnknownTag message quotes; "Untagged" appears there without being
    // set here.
    resources.settings().SetTags({"Player"});
    const std::string file = content.Write("scenes/Case.scene.json", marked.text);

    engine::Scene& scene = engine.scenes().CreateScene("Case");
    std::vector<LoadError> all;
    auto error = SceneLoader::Load(scene, file, resources, &all);
    ASSERT_TRUE(error) << marked.text;

    // The content folder differs from test to test, so its path can be filled into the message
    // only now.
    LoadError expected{file,        c.objectPath,    c.component, c.field, marked.line, marked.column,
                       Replace(c.message, "{root}", content.root())};
    // The file, position and message are compared through this text; the three parts below are
    // also compared one by one, so a failure shows which of them differs.
    EXPECT_EQ(error->ToString(), expected.ToString());
    EXPECT_EQ(error->objectPath, expected.objectPath);
    EXPECT_EQ(error->component, expected.component);
    EXPECT_EQ(error->field, expected.field);
    EXPECT_EQ(all.size(), 1u) << "one mistake, one error";
    // Both counts matter: the first covers roots, the second also children, so nothing built
    // before the error was found may stay behind.
    EXPECT_EQ(scene.rootCount(), 0);
    EXPECT_EQ(scene.objectCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SceneLoadError,
    ::testing::Values(
        ErrorCase{"UnknownType", R"({"type": @"Probe2"})", "Root/Child", "", "", "unknown component type 'Probe2'"},
        ErrorCase{"UnknownField", R"({"type": "Probe", @"cuont": 3})", "Root/Child", "Probe", "cuont",
                  "unknown field (fields: flag, count, big, huge, speed, precise, label, v2, v3, v4, turn, color, "
                  "mode, stats, numbers, waves, target, other, object, any, settings, spawn)"},
        ErrorCase{"StringForFloat", R"({"type": "Probe", "speed": @"fast"})", "Root/Child", "Probe", "speed",
                  "expected a number, got a string"},
        ErrorCase{"IntOutOfRange", R"({"type": "Probe", "count": @3000000000})", "Root/Child", "Probe", "count",
                  "integer 3000000000 out of range"},
        ErrorCase{"Int64OutOfRange", R"({"type": "Probe", "big": @9223372036854775808})", "Root/Child", "Probe",
                  "big", "integer 9223372036854775808 out of range"},
        ErrorCase{"UInt64Negative", R"({"type": "Probe", "huge": @-1})", "Root/Child", "Probe", "huge",
                  "integer -1 out of range"},
        ErrorCase{"UInt64BeyondRange", R"({"type": "Probe", "huge": @18446744073709551616})", "Root/Child", "Probe",
                  "huge", "integer 1.844674407e+19 out of range"},
        ErrorCase{"BoolForDouble", R"({"type": "Probe", "precise": @true})", "Root/Child", "Probe", "precise",
                  "expected a number, got a boolean"},
        ErrorCase{"FractionForInt", R"({"type": "Probe", "count": @2.5})", "Root/Child", "Probe", "count",
                  "expected an integer, got 2.5"},
        ErrorCase{"ShortVector3", R"({"type": "Probe", "v3": @[1, 2]})", "Root/Child", "Probe", "v3",
                  "expected [x, y, z], got an array of 2"},
        ErrorCase{"VectorElement", R"({"type": "Probe", "v2": [1, @true]})", "Root/Child", "Probe", "v2[1]",
                  "expected a number, got a boolean"},
        ErrorCase{"UnknownEnumName", R"({"type": "Probe", "mode": @"Fly"})", "Root/Child", "Probe", "mode",
                  "unknown value 'Fly' (one of: Idle, Run, Jump)"},
        ErrorCase{"EnumNumberOutOfRange", R"({"type": "Probe", "mode": @3})", "Root/Child", "Probe", "mode",
                  "unknown value 3 (one of: Idle, Run, Jump)"},
        ErrorCase{"BadColour", R"({"type": "Probe", "color": @"#12345"})", "Root/Child", "Probe", "color",
                  "expected a colour \"#RRGGBB\", \"#RRGGBBAA\" or [r, g, b(, a)], got \"#12345\""},
        ErrorCase{"StructField", R"({"type": "Probe", "stats": {"damage": @"x"}})", "Root/Child", "Probe",
                  "stats.damage", "expected an integer, got a string"},
        ErrorCase{"StructUnknownField", R"({"type": "Probe", "stats": {@"dmg": 1}})", "Root/Child", "Probe",
                  "stats.dmg", "unknown field (fields: damage, range)"},
        ErrorCase{"ListElementField", R"({"type": "Probe", "waves": [{}, {"range": @[]}]})", "Root/Child", "Probe",
                  "waves[1].range", "expected a number, got an array of 0"},
        ErrorCase{"RefToUnknownId", R"({"type": "Probe", "target": @{"ref": "nobody/Hull"}})", "Root/Child",
                  "Probe", "target", "reference 'nobody/Hull' names nothing: no object with id 'nobody' in this file"},
        ErrorCase{"RefToUnknownChild", R"({"type": "Probe", "target": @{"ref": "ship/Hul"}})", "Root/Child",
                  "Probe", "target", "reference 'ship/Hul' names nothing: 'ship' has no child 'Hul'"},
        ErrorCase{"RefToObjectWithoutTheComponent", R"({"type": "Probe", "other": @{"ref": "ship"}})",
                  "Root/Child", "Probe", "other", "reference 'ship': object 'Ship' has no Probe"},
        ErrorCase{"MalformedRef", R"({"type": "Probe", "target": @"ship"})", "Root/Child", "Probe", "target",
                  "expected {\"ref\": \"id/Child\"} (optionally with \"component\": \"Type\") or null, got a string"},
        ErrorCase{"SelectorOfUnknownType", R"({"type": "Probe", "any": {"ref": "ship", "component": @"Txt"}})",
                  "Root/Child", "Probe", "any", "reference 'ship': unknown component type 'Txt'"},
        ErrorCase{"SelectorTheObjectLacks", R"({"type": "Probe", "any": {"ref": "ship", "component": @"Marker"}})",
                  "Root/Child", "Probe", "any", "reference 'ship': object 'Ship' has no Marker"},
        ErrorCase{"SelectorOutsideTheFieldsType",
                  "{\"objects\": [{\"id\": \"a\", \"name\": \"A\", \"components\": [{\"type\": \"Marker\"},\n"
                  "  {\"type\": \"Probe\", \"other\": {\"ref\": \"a\", \"component\": @\"Marker\"}}]}]}",
                  "A", "Probe", "other", "reference 'a': component Marker is not a Probe"},
        ErrorCase{"MissingAsset", R"({"type": "Probe", "settings": @{"asset": "Nope"}})", "Root/Child", "Probe",
                  "settings", "asset 'Nope': no such asset (no file {root}/assets/Nope.json)"},
        ErrorCase{"AssetOfAnotherType", R"({"type": "Probe", "settings": @{"asset": "Bad"}})", "Root/Child",
                  "Probe", "settings", "asset 'Bad' is a BadAsset, not a Settings"},
        ErrorCase{"MissingTemplateField", R"({"type": "Probe", "spawn": @{"template": "Nope"}})", "Root/Child",
                  "Probe", "spawn", "template 'Nope': no such template (no file {root}/templates/Nope.json)"},
        ErrorCase{"DuplicateId",
                  "{\"objects\": [\n  {\"id\": \"ship\"},\n  {\"name\": \"B\", \"id\": @\"ship\"}\n]}", "B", "", "",
                  "duplicate id 'ship' (first at 2:10)"},
        ErrorCase{"BadTemplateName", "{\"objects\": [\n  {\"id\": \"g\", \"template\": @\"Nope\"}\n]}", "Nope", "", "",
                  "template 'Nope': no such template (no file {root}/templates/Nope.json)"},
        ErrorCase{"UnknownTag", "{\"objects\": [{\"name\": \"A\", \"tag\": @\"Playr\"}]}", "A", "", "",
                  "unknown tag 'Playr' (tags: Untagged, Player)"},
        ErrorCase{"UnknownLayer", "{\"objects\": [{\"name\": \"A\", \"layer\": @\"Gatez\"}]}", "A", "", "",
                  "unknown layer 'Gatez'"},
        ErrorCase{"TransformField", "{\"objects\": [{\"name\": \"A\", \"transform\": {\"position\": @[1, 2]}}]}", "A",
                  "Transform", "position", "expected [x, y, z], got an array of 2"},
        ErrorCase{"UnknownObjectKey", "{\"objects\": [{\"name\": \"A\", @\"compnents\": []}]}", "A", "", "",
                  "unknown key 'compnents' (an object takes: id, name, tag, layer, active, transform, components, "
                  "children)"}),
    [](const ::testing::TestParamInfo<ErrorCase>& info) { return std::string(info.param.name); });

// A scene that uses every kind of value, references across objects, an asset and a
// template instance with overrides.
constexpr const char* kGoodScene = R"json({"objects": [
  {"id": "ship", "name": "Ship", "tag": "Player", "layer": 3,
   "transform": {"position": [1, 2, 3], "rotation": [0, 90, 0], "scale": [2, 2, 2]},
   "components": [
     {"type": "Probe", "flag": true, "count": -7, "big": 9007199254740993, "huge": 18446744073709551615,
      "speed": 2.5, "precise": 0.1, "label": "hello", "v2": [1, 2], "v3": [1, 2, 3],
      "v4": [1, 2, 3, 4], "turn": [0, 90, 0], "color": "#FF000080", "mode": "Jump", "stats": {"damage": 9},
      "numbers": [3, 1, 2], "waves": [{"damage": 4}, {"range": 0.5}],
      "target": {"ref": "track/Gun/Barrel"}, "other": {"ref": "track/Gun"}, "object": {"ref": "g1/Door"},
      "any": {"ref": "g1/Door", "component": "Marker"},
      "settings": {"asset": "Easy"}, "spawn": {"template": "Gate"}}
   ],
   "children": [{"name": "Hull", "active": false, "components": [{"type": "Probe"}]}]},
  {"id": "track", "name": "Track", "children": [
    {"name": "Gun", "components": [{"type": "Probe", "enabled": false, "mode": 1, "color": [0, 0.5, 1]}],
     "children": [{"name": "Barrel"}]}
  ]},
  {"id": "g1", "template": "Gate", "name": "Gate (1)", "transform": {"position": [0, 0, 10]},
   "overrides": {".": {"Marker": {"value": 5}}, "Door": {"active": false, "Marker": {"next": {"ref": "g1"}}}}}
]}
)json";

// Gate and Door refer to each other through "gate", an id that exists in the template but not in
// kGoodScene. The references therefore have to be resolved inside the instance. The values 1 and 2
// differ so that an override of one marker can be told from the other's own value.
constexpr const char* kGateTemplate = R"({"id": "gate", "name": "Gate",
  "components": [{"type": "Marker", "value": 1, "next": {"ref": "gate/Door"}}],
  "children": [{"name": "Door", "components": [{"type": "Marker", "value": 2, "next": {"ref": "gate"}}]}]}
)";

// Adds the good scene, with the asset and template it needs, to the data fixture.
class SceneLoaderTest : public DataTest {
protected:
    // Call this before loading. The names in the scene come from the file names: {"asset": "Easy"}
    // is looked up as assets/Easy.json and {"template": "Gate"} as templates/Gate.json.
    void WriteGoodContent() {
        content.Write("assets/Easy.json", R"({"type": "Settings", "lives": 5})");
        content.Write("templates/Gate.json", kGateTemplate);
        content.Write("scenes/Good.scene.json", kGoodScene);
    }
    // Roots come in the order of the file. at() throws for a missing index, so a wrong root count
    // ends the test instead of reading past the end.
    engine::SceneObject& Root(engine::Scene& scene, int i) { return *scene.rootObjects().at(i); }
};

// Goes through the scene manager, as a game would: the builder is registered under a name and runs
// when that name is loaded. Everything kGoodScene sets is then compared with the objects,
// including what the template and its overrides contribute.
TEST_F(SceneLoaderTest, GoodSceneSetsEveryValueAndReference) {
    WriteGoodContent();
    engine.scenes().AddToBuild("Good", SceneLoader::Builder(resources, content.Path("scenes/Good.scene.json")));
    engine::Scene* scene = engine.scenes().LoadImmediately("Good");
    // A failed load returns null and its error goes to the log, so the first logged line serves as
    // the explanation.
    ASSERT_NE(scene, nullptr) << (logged.empty() ? "" : logged.front());
    ASSERT_EQ(scene->rootCount(), 3);

    engine::SceneObject& ship = Root(*scene, 0);
    EXPECT_EQ(ship.name(), "Ship");
    EXPECT_EQ(ship.tag(), "Player");
    EXPECT_EQ(ship.layer(), 3);
    EXPECT_EQ(ship.transform().localPosition(), engine::Vector3(1, 2, 3));
    EXPECT_EQ(ship.transform().localScale(), engine::Vector3(2, 2, 2));
    // Rotations are compared by the angle between them, since turning degrees into a quaternion
    // rounds, and a quaternion and its negative mean the same rotation.
    EXPECT_NEAR(engine::Quaternion::Angle(ship.transform().localRotation(), engine::Quaternion::Euler(0, 90, 0)), 0.f,
                1e-3f);

    Probe* p = ship.GetComponent<Probe>();
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(p->flag);
    EXPECT_EQ(p->count, -7);
    // The value is 2^53 + 1; as a double it would become 9007199254740992.
    EXPECT_EQ(p->big, 9007199254740993) << "beyond 2^53: exact, not through a double";
    EXPECT_EQ(p->huge, std::numeric_limits<uint64_t>::max());
    EXPECT_EQ(p->speed, 2.5f);
    EXPECT_EQ(p->precise, 0.1) << "a double, not a float";
    EXPECT_EQ(p->label, "hello");
    EXPECT_EQ(p->v2, engine::Vector2(1, 2));
    EXPECT_EQ(p->v3, engine::Vector3(1, 2, 3));
    EXPECT_EQ(p->v4, engine::Vector4(1, 2, 3, 4));
    EXPECT_NEAR(engine::Quaternion::Angle(p->turn, engine::Quaternion::Euler(0, 90, 0)), 0.f, 1e-3f);
    // The last two digits of #FF000080 are alpha: hex 80 is 128, so alpha is 128/255, about 0.502.
    EXPECT_EQ(p->color, engine::Color(1.f, 0.f, 0.f, 128.f / 255.f));
    EXPECT_EQ(p->mode, Mode::Jump);
    EXPECT_EQ(p->stats.damage, 9);
    EXPECT_EQ(p->stats.range, 2.f) << "missing fields keep the default";
    EXPECT_EQ(p->numbers, (std::vector<int>{3, 1, 2}));
    // The first element sets damage alone and the second range alone, so the second must show
    // damage 1, the default of Stats. List elements get defaults just as a single struct does.
    ASSERT_EQ(p->waves.size(), 2u);
    EXPECT_EQ(p->waves[0].damage, 4);
    EXPECT_EQ(p->waves[1].damage, 1);
    EXPECT_EQ(p->waves[1].range, 0.5f);

    engine::SceneObject& track = Root(*scene, 1);
    engine::Transform* gun = track.transform().Find("Gun");
    ASSERT_NE(gun, nullptr);
    // The path starts with an id and continues with child names. Track comes after Ship in the
    // file, so this reference points forward and cannot be resolved until the later objects exist.
    EXPECT_EQ(p->target.Get(), gun->Find("Barrel"));
    EXPECT_EQ(p->other.Get(), gun->gameObject().GetComponent<Probe>());
    // Compares pointers: the field holds the same Settings object that Resources hands out for
    // "Easy", not a copy for this component.
    EXPECT_EQ(p->settings, resources.GetAsset<Settings>("Easy"));
    EXPECT_EQ(p->settings->lives, 5);
    EXPECT_EQ(p->spawn, resources.LoadTemplate("Gate"));

    Probe* gunProbe = gun->gameObject().GetComponent<Probe>();
    EXPECT_FALSE(gunProbe->enabled());
    EXPECT_EQ(gunProbe->mode, Mode::Run) << "enum by number";
    // An array of three numbers leaves alpha at 1.
    EXPECT_EQ(gunProbe->color, engine::Color(0.f, 0.5f, 1.f, 1.f));

    // The instance: its own references point inside it, overrides from the scene on top.
    engine::SceneObject& gate = Root(*scene, 2);
    // The scene's own name and position win over what the template says, here over the name
    // "Gate".
    EXPECT_EQ(gate.name(), "Gate (1)");
    EXPECT_EQ(gate.transform().localPosition(), engine::Vector3(0, 0, 10));
    engine::Transform* door = gate.transform().Find("Door");
    ASSERT_NE(door, nullptr);
    // "g1" is the id given to the instance in the scene; the path then goes on into a child that
    // came from the template.
    EXPECT_EQ(p->object.Get(), &door->gameObject());
    Marker* gateMarker = gate.GetComponent<Marker>();
    Marker* doorMarker = door->gameObject().GetComponent<Marker>();
    // The "." entry overrides the instance's root object: value 1 from the template becomes 5,
    // while `next`, which it does not mention, keeps the template's reference to Door.
    EXPECT_EQ(gateMarker->value, 5);
    EXPECT_EQ(gateMarker->next.Get(), doorMarker);
    EXPECT_EQ(doorMarker->value, 2);
    // The override points to "g1" and the template to "gate"; both mean this instance's root, so
    // the result must be its marker, whichever id led there.
    EXPECT_EQ(doorMarker->next.Get(), gateMarker);
    EXPECT_EQ(p->any.Get(), doorMarker) << "the selected component, not the Transform before it";
    EXPECT_FALSE(door->gameObject().activeSelf());

    // Awake for active objects only (the disabled Gun probe included), OnEnable for
    // enabled ones.
    EXPECT_EQ(Probe::awakes, 2);
    // Three probes exist: Ship's is active and enabled, Gun's is disabled, and Hull's sits on an
    // inactive object. That gives two Awake calls, for Ship and Gun, and one OnEnable, for Ship.
    EXPECT_EQ(Probe::enables, 1);
}

// Tries the same broken file twice, first through the scene manager and then directly into a scene
// that is already in use.
TEST_F(SceneLoaderTest, AFailedLoadCreatesNothingAndRunsNoLifecycle) {
    WriteGoodContent();
    // The good scene plus one dangling reference at the very end: found only in the
    // reference pass, after every object and the template copy were made.
    std::string broken = kGoodScene;
    // The last "]}" closes the object list and the file. It is replaced by one more object
    // followed by the same two brackets, so the text remains valid JSON and the unknown id 'gone'
    // is the one thing wrong.
    broken.replace(broken.rfind("]}"), 2, R"(, {"name": "Last", "components": [{"type": "BoxCollider"}, {"type": "Probe", "other": {"ref": "gone"}}]}]})");
    const std::string file = content.Write("scenes/Broken.scene.json", broken);

    engine.scenes().AddToBuild("Broken", SceneLoader::Builder(resources, file));
    EXPECT_EQ(engine.scenes().LoadImmediately("Broken"), nullptr);
    // The scene made for the load must go as well, not just its objects.
    EXPECT_EQ(engine.scenes().sceneCount(), 0);
    ASSERT_FALSE(logged.empty());
    // Loading by name returns just a pointer, so the details of the error are taken from the log
    // that the fixture captures.
    EXPECT_NE(logged.back().find("object 'Last', component Probe, field 'other': reference 'gone' names nothing"),
              std::string::npos)
        << logged.back();

    // Into a scene that already holds objects: they stay, nothing of the file does.
    engine::Scene& open = engine.scenes().CreateScene("Open");
    engine::SceneObject& existing = open.CreateObject("Existing");
    // A returned LoadError converts to true, so this expects the load to fail.
    EXPECT_TRUE(SceneLoader::Load(open, file, resources));
    ASSERT_EQ(open.rootCount(), 1);
    EXPECT_EQ(open.rootObjects()[0], &existing);
    EXPECT_EQ(open.objectCount(), 1u);
    // The counters are set to zero when the fixture is built and not in between, so these zeros
    // cover both attempts.
    EXPECT_EQ(Probe::awakes, 0);
    EXPECT_EQ(Probe::enables, 0);
}

// Each load builds from the file's parsed form, parsed again only when the file's text
// changed: an edit of the same length, a longer one, a broken one (an error, the previous
// form not used) and its repair are all seen by the next load, whatever the file's time.
TEST_F(SceneLoaderTest, AnEditedSceneFileIsReadAgainByTheNextLoad) {
    const std::string file = content.Write("scenes/Edit.scene.json", R"({"objects": [{"name": "Aaa"}]})");
    // Loads the file into a new scene each time, so the names come from this load alone. Gives
    // each root's name followed by a space, or "error" if the load failed.
    const auto rootNames = [&] {
        engine::Scene& scene = engine.scenes().CreateScene("Edit");
        if (SceneLoader::Load(scene, file, resources)) return std::string("error");
        std::string names;
        for (const engine::SceneObject* root : scene.rootObjects()) names += root->name() + " ";
        return names;
    };
    // Kept so that every later version can be given the time of the first.
    const auto stamp = std::filesystem::last_write_time(file);
    // Each row is the file's next text and the result expected from rootNames. The fourth text
    // lacks its closing "]}", so it cannot be parsed; the fifth shows that a valid file loads
    // again after that.
    const std::pair<const char*, const char*> edits[] = {
        {R"({"objects": [{"name": "Aaa"}]})", "Aaa "},  // unchanged: the kept form
        {R"({"objects": [{"name": "Bbb"}]})", "Bbb "},  // the same size
        {R"({"objects": [{"name": "Bbb"}, {"name": "C"}]})", "Bbb C "},
        {R"({"objects": [{"name": "Bbb"}, {"name": "C"})", "error"},
        {R"({"objects": [{"name": "D"}]})", "D "},
    };
    for (const auto& [text, roots] : edits) {
        SCOPED_TRACE(text);
        content.Write("scenes/Edit.scene.json", text);
        // The same time as the first version: a clock too coarse to tell the edits apart.
        std::error_code kept;
        // With the error_code argument a failure to set the time does not throw. The expected
        // names are the same whichever time the file ends up with.
        std::filesystem::last_write_time(file, stamp, kept);
        EXPECT_EQ(rootNames(), roots);
    }
}

// An error does not stop the load from checking the rest: the unknown type in A hides neither the
// bad fields of the next component nor the dangling reference in B.
TEST_F(SceneLoaderTest, EveryErrorIsCollected) {
    const std::string file = content.Write("scenes/Many.scene.json", R"({"objects": [
  {"name": "A", "components": [{"type": "Nope"}, {"type": "Probe", "speed": "x", "count": true}]},
  {"name": "B", "components": [{"type": "Probe", "target": {"ref": "missing"}}]}
]})");
    engine::Scene& scene = engine.scenes().CreateScene("Many");
    std::vector<LoadError> all;
    auto first = SceneLoader::Load(scene, file, resources, &all);
    ASSERT_TRUE(first);
    ASSERT_EQ(all.size(), 4u);
    // The returned error is the first of the collected ones, so a caller that passes no list still
    // gets the start of it.
    EXPECT_EQ(first->ToString(), all[0].ToString());
    EXPECT_EQ(all[0].message, "unknown component type 'Nope'");
    // The file has speed before count, yet count is reported first: the order is that of
    // Probe::Fields, not of the keys in the file.
    EXPECT_EQ(all[1].field, "count");
    EXPECT_EQ(all[2].field, "speed");
    EXPECT_EQ(all[3].objectPath, "B");
    EXPECT_EQ(all[3].field, "target");
}

// Loads the good scene, writes Ship's probe, puts the result back into the document and loads
// that. Writing the copy must then give the same text, and its references must lead to objects of
// the second scene.
TEST_F(SceneLoaderTest, WrittenComponentsReadBackToTheSameValues) {
    WriteGoodContent();
    engine::Scene& first = engine.scenes().CreateScene("First");
    ASSERT_FALSE(SceneLoader::Load(first, content.Path("scenes/Good.scene.json"), resources));
    Probe& original = *first.rootObjects()[0]->GetComponent<Probe>();

    // Roots are referred to by their ids in the file.
    auto pathOf = [](const engine::SceneObject& o) {
        std::string path;
        const engine::Transform* t = &o.transform();
        // Climbs to the root and puts each name in front: Barrel gives "/Barrel", then
        // "/Gun/Barrel", and the root's id completes it to "track/Gun/Barrel". The root's name is
        // left out, as a reference starts with an id.
        for (; t->parent(); t = t->parent()) path = "/" + t->gameObject().name() + path;
        const std::string& root = t->gameObject().name();
        return (root == "Ship" ? "ship" : root == "Track" ? "track" : "g1") + path;
    };
    const auto written = data::FieldWriter::WriteComponent(original, resources, pathOf);
    EXPECT_EQ(written["type"], "Probe");
    // Rotations are written as angles in degrees, not as the four quaternion parts. JSON numbers
    // compare by value, so 90.0 would equal 90 here, but a rounding remainder would not.
    EXPECT_EQ(written["turn"], nlohmann::ordered_json::parse("[0, 90, 0]"));
    EXPECT_EQ(written["color"], "#FF000080");
    EXPECT_EQ(written["mode"], "Jump");
    // Numbers are compared as text from here on, because the digits in the file matter: a float or
    // double must appear in its short form, 0.1 without trailing digits, and the big integers
    // without any loss.
    EXPECT_EQ(written["speed"].dump(), "2.5");
    EXPECT_EQ(written["big"].dump(), "9007199254740993");
    EXPECT_EQ(written["huge"].dump(), "18446744073709551615");
    EXPECT_EQ(written["precise"].dump(), "0.1");
    EXPECT_EQ(written["target"]["ref"], "track/Gun/Barrel");
    // A selector only where the object's name alone would read back as another thing.
    EXPECT_EQ(written["other"], nlohmann::ordered_json::parse(R"({"ref": "track/Gun"})"));
    // `any` accepts every component type, and Door has a Transform before its Marker, so the type
    // must be named. `other` takes a Probe, which Gun's name alone already leads to.
    EXPECT_EQ(written["any"], nlohmann::ordered_json::parse(R"({"ref": "g1/Door", "component": "Marker"})"));
    EXPECT_EQ(written["settings"]["asset"], "Easy");
    EXPECT_EQ(written["spawn"]["template"], "Gate");

    auto doc = nlohmann::ordered_json::parse(kGoodScene);
    // The rest of the document is kept, since the written references need its ids and objects to
    // resolve.
    doc["objects"][0]["components"][0] = written;
    const std::string file = content.Write("scenes/Rewritten.scene.json", data::FieldWriter::ToText(doc));
    engine::Scene& second = engine.scenes().CreateScene("Second");
    ASSERT_FALSE(SceneLoader::Load(second, file, resources));
    Probe& copy = *second.rootObjects()[0]->GetComponent<Probe>();

    // pathOf works from names, and both scenes have the same ones, so equal components give equal
    // text although they refer to different objects.
    EXPECT_EQ(data::FieldWriter::WriteComponent(copy, resources, pathOf).dump(2), written.dump(2));
    EXPECT_EQ(copy.color, original.color);
    EXPECT_EQ(copy.waves[1].range, original.waves[1].range);
    // Must be the Barrel of the second scene; the one in the first still exists and has the same
    // path.
    EXPECT_EQ(copy.target.Get(), second.rootObjects()[1]->transform().Find("Gun/Barrel"));
}

// A device language with a decimal comma changes neither what a scene reads nor what the
// writer puts back.
TEST_F(SceneLoaderTest, NumbersKeepTheirDotUnderACommaLocale) {
    // A null locale only asks for the current one. The answer is copied because a later setlocale
    // call may overwrite the memory it points to.
    const std::string previous = std::setlocale(LC_ALL, nullptr);
    // Systems spell this locale in either way. A failed call returns null and changes nothing, so
    // skipping the test leaves the locale as it was.
    if (!std::setlocale(LC_ALL, "de_DE.UTF-8") && !std::setlocale(LC_ALL, "de_DE.utf8"))
        GTEST_SKIP() << "no de_DE locale installed";
    WriteGoodContent();
    engine::Scene& scene = engine.scenes().CreateScene("First");
    // The outcome is stored rather than asserted, because a failed ASSERT returns at once and
    // would leave the comma locale in place for the tests that follow.
    const bool failed = static_cast<bool>(SceneLoader::Load(scene, content.Path("scenes/Good.scene.json"), resources));
    Probe& probe = *scene.rootObjects()[0]->GetComponent<Probe>();
    const auto written =
        data::FieldWriter::WriteComponent(probe, resources, [](const engine::SceneObject& o) { return o.name(); });
    // The locale belongs to the whole process, so it is restored once reading and writing are done
    // and before the first ASSERT.
    std::setlocale(LC_ALL, previous.c_str());
    ASSERT_FALSE(failed);
    // Reading that followed the locale would stop at the dot and turn 2.5 into 2; writing that
    // followed it would give 2,5.
    EXPECT_EQ(written["speed"].dump(), "2.5");
    EXPECT_EQ(written["precise"].dump(), "0.1");
}

}  // namespace
}  // namespace datatest

namespace datatest {
namespace {

// Every engine component a file can name loads with its defaults, and what it writes
// reads back to the same: the reader and the writer agree on every field kind in use.
TEST_F(SceneLoaderTest, EngineComponentsReadBackWhatTheyWrite) {
    // The types come from the registry, without the two the fixture added, so a newly registered
    // component is tested without a change here.
    std::vector<std::string> names;
    for (const std::string& type : resources.registry().ComponentNames())
        if (type != "Probe" && type != "Marker") names.push_back(type);
    // Without this an empty list would let the comparison at the end pass with nothing compared.
    ASSERT_FALSE(names.empty());

    // Saves a document under the given name and loads it into a new scene. Returns null after
    // recording the first error; ASSERT cannot be used here because it needs a function that
    // returns void, so the callers check the pointer.
    auto load = [&](const nlohmann::ordered_json& doc, const std::string& name) -> engine::Scene* {
        const std::string file = content.Write("scenes/" + name + ".scene.json", data::FieldWriter::ToText(doc));
        engine::Scene& scene = engine.scenes().CreateScene(name);
        std::vector<data::LoadError> errors;
        if (SceneLoader::Load(scene, file, resources, &errors)) {
            ADD_FAILURE() << errors.front().ToString();
            return nullptr;
        }
        return &scene;
    };
    // Writes a scene of the shape built below, with one tested component on each root. That
    // component is at index 1, behind the object's Transform.
    auto writeAll = [&](engine::Scene& scene) {
        nlohmann::ordered_json doc{{"objects", nlohmann::ordered_json::array()}};
        for (engine::SceneObject* object : scene.rootObjects())
            doc["objects"].push_back(
                {{"name", object->name()},
                 {"components", {data::FieldWriter::WriteComponent(*object->components().at(1), resources)}}});
        return doc;
    };

    nlohmann::ordered_json defaults{{"objects", nlohmann::ordered_json::array()}};
    // One object for each type, in the order of `names`, so index i means the same type in the
    // list, the scenes and the documents. The value of "components" is an array holding one object
    // with one key, the type.
    for (const std::string& type : names)
        defaults["objects"].push_back({{"name", type}, {"components", {{{"type", type}}}}});
    auto image = std::find(names.begin(), names.end(), "Image");
    ASSERT_NE(image, names.end());
    const std::size_t imageIndex = static_cast<std::size_t>(image - names.begin());
    // Gives one field a value in the file, so the test also carries an enum set by name through
    // both loads.
    defaults["objects"][imageIndex]["components"][0]["imageType"] = "Filled";
    engine::Scene* first = load(defaults, "Defaults");
    ASSERT_NE(first, nullptr);
    // The comparison starts from this first output and not from `defaults`, which holds little
    // more than type names.
    const nlohmann::ordered_json written = writeAll(*first);
    EXPECT_EQ(written["objects"][imageIndex]["components"][0]["imageType"], "Filled");
    EXPECT_EQ(written["objects"][imageIndex]["components"][0]["type"], "Image");
    engine::Scene* second = load(written, "Written");
    ASSERT_NE(second, nullptr);
    const nlohmann::ordered_json rewritten = writeAll(*second);
    // Compared object by object, so a failure names the type concerned. The text includes the
    // order of the keys, which ordered_json preserves.
    for (std::size_t i = 0; i < names.size(); ++i)
        EXPECT_EQ(rewritten["objects"][i].dump(), written["objects"][i].dump()) << names[i];
}

}  // namespace
}  // namespace datatest

namespace datatest {
namespace {

// A value as long as a file allows is quoted as an excerpt: every line of the error
// stays short, whichever part of the line the value lands in.
TEST_F(SceneLoaderTest, ALongValueIsQuotedAsAShortExcerpt) {
    const std::string huge(100000, 'x');
    const std::string marker = "x" + std::string(10, 'y');
    // `what` labels a failure, and `objects` is the value of the file's "objects" key.
    struct Case {
        const char* what;
        std::string objects;
    };
    // Each row puts the long text where a different part of the error quotes it. The fourth uses
    // it twice, as the object's name and as an unknown key, so one line has to shorten both.
    const Case cases[] = {
        {"template name", "[{\"template\": \"" + huge + "\"}]"},
        {"asset name", "[{\"components\": [{\"type\": \"Probe\", \"settings\": {\"asset\": \"" + huge + "\"}}]}]"},
        {"tag", "[{\"tag\": \"" + huge + "\"}]"},
        {"object name and key", "[{\"name\": \"" + huge + "\", \"" + huge + "\": 1}]"},
        {"field name", "[{\"components\": [{\"type\": \"Probe\", \"" + huge + "\": 1}]}]"},
        {"reference", "[{\"components\": [{\"type\": \"Probe\", \"target\": {\"ref\": \"" + huge + "\"}}]}]"},
    };
    resources.settings().SetTags({"Player"});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string file = content.Write("scenes/Long.scene.json", "{\"objects\": " + c.objects + "}");
        engine::Scene& scene = engine.scenes().CreateScene("Long");
        std::vector<LoadError> all;
        ASSERT_TRUE(SceneLoader::Load(scene, file, resources, &all));
        for (const LoadError& e : all) {
            const std::string line = e.ToString();
            // The limit holds for the whole line, including path and message, though the input has
            // 100000 characters. Failure output is cut to 300 so that a miss does not flood the
            // report.
            EXPECT_LT(line.size(), 600u) << line.substr(0, 300);
            // An excerpt keeps the start and the end of the value with "..." between them, so a
            // value that was just cut off would not pass.
            EXPECT_NE(line.find("xxx...xxx"), std::string::npos) << line.substr(0, 300);
        }
    }
    // Lines logged during the loads must be short too, not just the errors handed back.
    for (const std::string& line : logged) EXPECT_LT(line.size(), 600u) << line.substr(0, 300);
}

}  // namespace
}  // namespace datatest
