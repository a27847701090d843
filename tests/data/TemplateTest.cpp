/*
 * Checks how templates turn into objects: instantiated from code, placed in a scene or in another
 * template, or cloned from a tree built in code. The tests follow the pointers inside the copies,
 * which must stay within their own copy unless they lead out of the copied tree. Tests that call
 * Instantiate first open a scene and make it active, as that is where the copies go. The
 * scene-based tests cover templates that fail, nest too deep or grow too large, where the error
 * must point into the scene that places them.
 */
#include <gtest/gtest.h>

#include <limits>

#include "DataTestSupport.h"
#include "data/ObjectClone.h"
#include "data/SceneLoader.h"
#include "data/Template.h"
#include "engine/physics/BoxCollider.h"

namespace datatest {
namespace {

using data::LoadError;
using data::SceneLoader;

// A root whose Marker points at its child, and a child whose Probe points back.
constexpr const char* kTurret = R"({"id": "turret", "name": "Turret",
  "components": [{"type": "Marker", "value": 1, "next": {"ref": "turret/Barrel"}}],
  "children": [{"name": "Barrel", "transform": {"position": [0, 1, 0]},
                "components": [{"type": "Marker", "value": 2}, {"type": "Probe", "target": {"ref": "turret"}},
                               {"type": "BoxCollider", "isTrigger": true, "size": [1, 2, 1]}]}]}
)";

constexpr const char* kGate = R"({"id": "gate", "name": "Gate",
  "components": [{"type": "Marker", "value": 1, "next": {"ref": "gate/Door"}}],
  "children": [{"name": "Door", "components": [{"type": "Marker", "value": 2}]}]}
)";

class TemplateTest : public DataTest {
protected:
    // Instantiate is given no scene, so a copy without a parent goes to the active one, which has
    // to be set first.
    engine::Scene& OpenScene() {
        engine::Scene& scene = engine.scenes().CreateScene("Main");
        engine.scenes().SetActiveScene(scene);
        return scene;
    }
};

TEST_F(TemplateTest, EachInstantiateMakesAnIndependentCopyWithItsOwnReferences) {
    content.Write("templates/Turret.json", kTurret);
    engine::Scene& scene = OpenScene();
    engine::SceneObject& holder = scene.CreateObject("Holder");
    const data::Template* turret = resources.LoadTemplate("Turret");
    ASSERT_NE(turret, nullptr) << (logged.empty() ? "" : logged.front());

    engine::SceneObject* a = engine.Instantiate(*turret, engine::Vector3(5, 0, 0), engine::Quaternion::identity());
    engine::SceneObject* b = engine.Instantiate(*turret, engine::Vector3(0, 0, 9), engine::Quaternion::identity(),
                                                &holder.transform());
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    ASSERT_NE(a, b);
    EXPECT_EQ(b->transform().parent(), &holder.transform());
    EXPECT_EQ(a->transform().position(), engine::Vector3(5, 0, 0));
    EXPECT_EQ(b->transform().position(), engine::Vector3(0, 0, 9));

    // Checked for both copies, because a link that led into the other copy or back into the
    // template would otherwise go unnoticed.
    for (engine::SceneObject* copy : {a, b}) {
        engine::Transform* barrel = copy->transform().Find("Barrel");
        ASSERT_NE(barrel, nullptr);
        EXPECT_EQ(copy->GetComponent<Marker>()->next.Get(), barrel->gameObject().GetComponent<Marker>());
        EXPECT_EQ(barrel->gameObject().GetComponent<Probe>()->target.Get(), &copy->transform());
        auto* box = barrel->gameObject().GetComponent<engine::BoxCollider>();
        ASSERT_NE(box, nullptr);
        EXPECT_TRUE(box->isTrigger);
        EXPECT_EQ(box->size, engine::Vector3(1, 2, 1));
    }
    // A change in one copy must not reach the other, whose value stays at the template's 1.
    a->GetComponent<Marker>()->value = 42;
    EXPECT_EQ(b->GetComponent<Marker>()->value, 1);
    EXPECT_EQ(resources.LoadTemplate("Turret"), turret) << "loaded once";
    // Instantiate finishes construction: each copy's components woke up.
    EXPECT_EQ(Probe::awakes, 2);
    // One Probe in each of two copies makes 2, so loading the template woke no Probe of its own.
    EXPECT_EQ(Probe::enables, 2);
}

// Both gates come from one template, but their overrides stand in Track.json. The ref "a" is
// therefore looked up there, where it is the id of Gate A.
TEST_F(TemplateTest, NestedInstancesTakeOverridesFromTheFileThatPlacesThem) {
    content.Write("templates/Gate.json", kGate);
    content.Write("templates/Track.json", R"({"id": "track", "name": "Track", "children": [
      {"id": "a", "template": "Gate", "name": "Gate A", "overrides": {".": {"Marker": {"value": 10}}}},
      {"template": "Gate", "name": "Gate B", "overrides": {"Door": {"active": false, "Marker": {"next": {"ref": "a"}}}}}
    ]})");
    engine::Scene& scene = OpenScene();
    const data::Template* track = resources.LoadTemplate("Track");
    ASSERT_NE(track, nullptr) << (logged.empty() ? "" : logged.front());
    engine::SceneObject* t = engine.Instantiate(*track);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(scene.rootCount(), 1);

    engine::Transform* gateA = t->transform().Find("Gate A");
    engine::Transform* doorB = t->transform().Find("Gate B/Door");
    ASSERT_NE(gateA, nullptr);
    ASSERT_NE(doorB, nullptr);
    Marker* markerA = gateA->gameObject().GetComponent<Marker>();
    EXPECT_EQ(markerA->value, 10);
    EXPECT_EQ(markerA->next.Get(), gateA->Find("Door")->gameObject().GetComponent<Marker>());
    EXPECT_EQ(doorB->gameObject().GetComponent<Marker>()->next.Get(), markerA);
    EXPECT_FALSE(doorB->gameObject().activeSelf());
    Marker* markerB = doorB->parent()->gameObject().GetComponent<Marker>();
    EXPECT_EQ(markerB->next.Get(), doorB->gameObject().GetComponent<Marker>()) << "its own reference is untouched";
}

// Loop.json in TemplateError is the opposite case: there the template is its own child and would
// expand without end. Here the field just holds a pointer to the template.
TEST_F(TemplateTest, ATemplateMayNameItselfInAField) {
    // A spawner that spawns copies of itself: a field reference is not containment.
    content.Write("templates/Spawner.json", R"({"name": "Spawner", "components": [{"type": "Probe", "spawn": {"template": "Spawner"}}]})");
    const data::Template* spawner = resources.LoadTemplate("Spawner");
    ASSERT_NE(spawner, nullptr) << (logged.empty() ? "" : logged.front());
    OpenScene();
    engine::SceneObject* copy = engine.Instantiate(*spawner);
    ASSERT_NE(copy, nullptr);
    // The field points to the very template that was being loaded when its name was met, not to a
    // second one.
    EXPECT_EQ(copy->GetComponent<Probe>()->spawn, spawner);
}

// Not registered anywhere: a clone cannot make it.
class Unlisted final : public engine::Component {};

TEST_F(TemplateTest, ACloneOfACodeMadeTreePointsInsideItselfAndOutsideAsBefore) {
    engine::Scene& scene = OpenScene();
    engine::SceneObject& world = scene.CreateObject("World");
    engine::SceneObject& gun = scene.CreateObject("Gun");
    engine::SceneObject& barrel = scene.CreateObject("Barrel", &gun.transform());
    barrel.SetActive(false);
    gun.SetTag("Player");
    gun.transform().SetLocalScale(engine::Vector3(2, 2, 2));
    Marker& barrelMarker = barrel.AddComponent<Marker>();
    barrelMarker.value = 7;
    Marker& gunMarker = gun.AddComponent<Marker>();
    gunMarker.next = &barrelMarker;
    Probe& probe = gun.AddComponent<Probe>();
    // target leads out of the cloned tree and must be kept as it is, while object leads into it
    // and must be moved to the copy's own Barrel.
    probe.target = &world.transform();
    probe.object = &barrel;
    probe.numbers = {4, 5};
    probe.waves = {Stats{3, 9.f}};
    probe.label = "copied";
    // These values expose a detour through another type: a double would turn 2^64 - 1 into 2^64,
    // and a float would change 0.1. The int64_t minimum covers the lower end of its range.
    probe.big = std::numeric_limits<int64_t>::min();
    probe.huge = std::numeric_limits<uint64_t>::max();
    probe.precise = 0.1;
    probe.SetEnabled(false);

    // The clone reads gun when it is instantiated, not when it is built, as the second Instantiate
    // below shows. So gun has to outlive the clone.
    data::ObjectClone clone(gun, resources.registry());
    engine::SceneObject* copy = engine.Instantiate(clone, engine::Vector3(0, 0, 5), engine::Quaternion::identity());
    ASSERT_NE(copy, nullptr);
    ASSERT_NE(copy, &gun);
    engine::Transform* copyBarrel = copy->transform().Find("Barrel");
    ASSERT_NE(copyBarrel, nullptr);
    EXPECT_FALSE(copyBarrel->gameObject().activeSelf());
    EXPECT_EQ(copy->tag(), "Player");
    EXPECT_EQ(copy->transform().localScale(), engine::Vector3(2, 2, 2));
    // The position passed to Instantiate replaces gun's own, while its scale of 2 is carried over.
    EXPECT_EQ(copy->transform().position(), engine::Vector3(0, 0, 5));

    Marker* copyBarrelMarker = copyBarrel->gameObject().GetComponent<Marker>();
    EXPECT_EQ(copyBarrelMarker->value, 7);
    EXPECT_EQ(copy->GetComponent<Marker>()->next.Get(), copyBarrelMarker);
    Probe* copyProbe = copy->GetComponent<Probe>();
    EXPECT_EQ(copyProbe->target.Get(), &world.transform()) << "outside the tree: unchanged";
    EXPECT_EQ(copyProbe->object.Get(), &copyBarrel->gameObject());
    EXPECT_EQ(copyProbe->numbers, (std::vector<int>{4, 5}));
    ASSERT_EQ(copyProbe->waves.size(), 1u);
    EXPECT_EQ(copyProbe->waves[0].range, 9.f);
    EXPECT_EQ(copyProbe->label, "copied");
    EXPECT_EQ(copyProbe->big, probe.big);
    EXPECT_EQ(copyProbe->huge, probe.huge);
    EXPECT_EQ(copyProbe->precise, 0.1);
    EXPECT_FALSE(copyProbe->enabled());

    // Added after the clone was built, yet the next Instantiate fails on it, since the tree is
    // read anew.
    barrel.AddComponent<Unlisted>();
    const std::size_t objects = scene.objectCount();
    EXPECT_EQ(engine.Instantiate(clone), nullptr);
    EXPECT_EQ(scene.objectCount(), objects) << "a failed copy leaves nothing behind";
    ASSERT_FALSE(logged.empty());
    EXPECT_NE(logged.back().find("is not registered"), std::string::npos) << logged.back();
}

// There is no component or field here because both are empty in each expected error: a fault
// inside a template is told within the message.
struct TemplateErrorCase {
    const char* name;
    const char* sceneText;  // '@' marks where the error must point (in the scene)
    const char* objectPath;
    const char* message;  // "{root}" stands for the content folder
};

class TemplateError : public DataTest, public ::testing::WithParamInterface<TemplateErrorCase> {};

TEST_P(TemplateError, FailsTheSceneThatPlacesIt) {
    const TemplateErrorCase& c = GetParam();
    content.Write("templates/Gate.json", kGate);
    // Loop is well-formed and fails only when expanded, whereas Broken has a string where value
    // needs an integer.
    content.Write("templates/Loop.json", "{\"name\": \"Loop\", \"children\": [{\"template\": \"Loop\"}]}");
    content.Write("templates/Broken.json",
                  "{\"name\": \"Broken\",\n \"components\": [{\"type\": \"Marker\", \"value\": \"x\"}]}");
    Marked marked = Mark(c.sceneText);
    const std::string file = content.Write("scenes/Case.scene.json", marked.text);
    engine::Scene& scene = engine.scenes().CreateScene("Case");
    auto error = SceneLoader::Load(scene, file, resources);
    ASSERT_TRUE(error);
    std::string message = c.message;
    if (auto at = message.find("{root}"); at != std::string::npos) message.replace(at, 6, content.root());
    // The expected position is in the scene even for Loop and Broken, whose inner file and
    // position are part of the message.
    EXPECT_EQ(error->ToString(),
              (LoadError{file, c.objectPath, "", "", marked.line, marked.column, message}.ToString()));
    EXPECT_EQ(scene.objectCount(), 0u);
    EXPECT_EQ(Probe::awakes, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TemplateError,
    ::testing::Values(
        TemplateErrorCase{"UnknownOverridePath",
                          R"({"objects": [{"template": "Gate", "overrides": {@"Dor": {"active": false}}}]})", "Gate",
                          "template 'Gate' has no object 'Dor' (\".\" is the instance itself)"},
        TemplateErrorCase{"OverrideOfAbsentComponent",
                          R"({"objects": [{"template": "Gate", "overrides": {"Door": {@"Probe": {"count": 1}}}}]})",
                          "Gate/Door", "object has no component Probe"},
        TemplateErrorCase{"ContainsItself", R"({"objects": [{"template": @"Loop"}]})", "Loop",
                          "template 'Loop': cannot be loaded: {root}/templates/Loop.json:1:44: object "
                          "'Loop/Loop': template 'Loop' contains an instance of itself"},
        TemplateErrorCase{"BrokenInside", R"({"objects": [{"template": @"Broken"}]})", "Broken",
                          "template 'Broken': cannot be loaded: {root}/templates/Broken.json:2:45: object "
                          "'Broken', component Marker, field 'value': expected an integer, got a string"},
        TemplateErrorCase{"ComponentsOnAnInstance", R"({"objects": [{"template": "Gate", @"components": []}]})",
                          "Gate",
                          "unknown key 'components' (a template instance takes: id, template, name, tag, layer, "
                          "active, transform, overrides)"}),
    [](const ::testing::TestParamInfo<TemplateErrorCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace datatest

namespace datatest {
namespace {

// "Name" with `children` instances of `child` (none when empty).
std::string Nesting(const std::string& name, const std::string& child, int children) {
    // For example, D0 with child D1 and a count of 2 gives {"name": "D0", "children":
    // [{"template": "D1"}, {"template": "D1"}]}.
    std::string text = "{\"name\": \"" + name + "\", \"children\": [";
    // child.size() is part of the condition, so an empty child leaves the list empty whatever the
    // count is.
    for (int i = 0; child.size() && i < children; ++i)
        text += std::string(i ? ", " : "") + "{\"template\": \"" + child + "\"}";
    return text + "]}";
}

// The chains are sized to cross one limit each. D0 to D14 are 15 levels, within the 16 allowed,
// but 32767 objects; C0 to C20 are 21 levels with only 21 objects.
TEST_F(TemplateTest, ExpansionIsBoundedInObjectsAndInNesting) {
    // Each doubles the next: D0 would make 2^15 - 1 objects from a few short lines.
    for (int i = 0; i <= 14; ++i)
        content.Write("templates/D" + std::to_string(i) + ".json",
                      Nesting("D" + std::to_string(i), i < 14 ? "D" + std::to_string(i + 1) : "", 2));
    // Twenty deep, one object each.
    for (int i = 0; i <= 20; ++i)
        content.Write("templates/C" + std::to_string(i) + ".json",
                      Nesting("C" + std::to_string(i), i < 20 ? "C" + std::to_string(i + 1) : "", 1));
    // 100 objects; 201 of them cross the limit of a file.
    content.Write("templates/Block.json", Nesting("Block", "Leaf", 99));
    content.Write("templates/Leaf.json", "{\"name\": \"Leaf\"}");
    std::string many = "{\"objects\": [\n";
    for (int i = 0; i < 250; ++i)
        many += std::string(i ? ",\n" : "") + (i == 200 ? "{\"template\": @\"Block\"}" : "{\"template\": \"Block\"}");
    many += "\n]}";

    struct Case {
        const char* what;
        std::string text;  // '@' marks where the error must point
        const char* message;
    };
    const Case cases[] = {
        {"doubling templates", "{\"objects\": [{\"template\": @\"D0\"}]}",
         "more than 20000 objects, template copies included (the limit for one file)"},
        {"instances of one template", many,
         "this file makes more than 20000 objects, template copies included (the limit for one file)"},
        {"a deep chain", "{\"objects\": [{\"template\": @\"C0\"}]}",
         "templates nest more than 16 deep here (the limit)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Marked marked = Mark(c.text);
        const std::string file = content.Write("scenes/Case.scene.json", marked.text);
        engine::Scene& scene = engine.scenes().CreateScene("Case");
        std::vector<LoadError> all;
        auto error = SceneLoader::Load(scene, file, resources, &all);
        ASSERT_TRUE(error);
        EXPECT_EQ(all.size(), 1u) << "reported once";
        // The scene is named, not the template file in which the limit was passed.
        EXPECT_EQ(error->file, file);
        EXPECT_EQ(error->line, marked.line);
        EXPECT_EQ(error->column, marked.column);
        EXPECT_NE(error->ToString().find(c.message), std::string::npos) << error->ToString();
        // A failure many levels down must not pile up into a text that grows with each level.
        EXPECT_LT(error->ToString().size(), 1600u);
        EXPECT_EQ(scene.objectCount(), 0u);
    }
    // D1 makes 2^14 - 1 = 16383 objects, below the limit, and the failure of D0, which contains
    // it, must not count against it.
    EXPECT_NE(resources.LoadTemplate("D1"), nullptr) << "a template within the limits still loads";
}

}  // namespace
}  // namespace datatest
