// Wired calls: what a response calls, with which values, resolved from code and from a
// scene file.
#include "game/framework/signalry/Response.h"

#include <gtest/gtest.h>

#include "engine/ui/UiText.h"
#include "game/framework/raisers/Text.h"
#include "game/framework/signalry/GameEvent.h"
#include "game/framework/signalry/GameEventListener.h"
#include "game/framework/signalry/SignalryTestSupport.h"
#include "game/framework/signalry/TypedGameEventListener.h"
#include "game/framework/signalry/TypedVariable.h"
#include "harness/GameHarness.h"

namespace {

using CorvelFramework::Game::UI::Text;

// Wired calls look up their methods by type and method name, so the constructor fills the global
// registry before a test body adds a call.
class ResponseTest : public ::testing::Test {
protected:
    ResponseTest() { RegisterFrameworkMethods(Signalry::MethodRegistry::Global()); }

    harness::GameHarness h;
    // Initialised from `h`, so it has to stay declared after it.
    engine::Scene& scene = h.CodeScene();

    // Builds an object with a UiText and the framework's Text component, and connects the two by
    // hand, as a scene file would do with a reference.
    Text& Label(const std::string& name = "Label") {
        engine::SceneObject& o = scene.CreateObject(name);
        auto& ui = o.AddComponent<engine::UiText>();
        auto& text = o.AddComponent<Text>();
        text.text = &ui;
        return text;
    }
    // Reads the UiText behind the component, so a test checks what ended up on screen text rather
    // than what was passed to SetText.
    static const std::string& Shown(Text& t) { return t.text->text(); }
};

// The call has no data argument set; the 2.5 comes from Invoke, because the method's parameter
// fits the value the response carries.
TEST_F(ResponseTest, MethodTakingTheResponsesValueReceivesIt) {
    Signalry::FloatVariable variable;
    Signalry::Response<float> response;
    ASSERT_TRUE(response.AddPersistentCall(variable, "FloatVariable", "Value").bound());
    response.Invoke(2.5f);
    EXPECT_EQ(variable.Value(), 2.5f);
}

// Response<> carries no value, so the float parameter is filled from the call's own stored
// argument, 4.
TEST_F(ResponseTest, MethodTakingAConstantGetsTheDataArgument) {
    Signalry::FloatVariable variable;
    Signalry::Response<> response;
    Signalry::WiredCall& call = response.AddPersistentCall(variable, "FloatVariable", "Value");
    ASSERT_TRUE(call.bound());
    call.argument().floatValue = 4.f;
    response.Invoke();
    EXPECT_EQ(variable.Value(), 4.f);
}

// The same type and method names pick different overloads: a Response<int> hands 42 over as a
// number, shown as "42", and a Response<std::string> hands over its text.
TEST_F(ResponseTest, OverloadFollowsWhatTheResponseCarries) {
    Text& label = Label();
    Signalry::Response<int> ints;
    ints.AddPersistentCall(label, "Text", "SetText");
    ints.Invoke(42);
    EXPECT_EQ(Shown(label), "42");

    Signalry::Response<std::string> strings;
    strings.AddPersistentCall(label, "Text", "SetText");
    strings.Invoke("hello");
    EXPECT_EQ(Shown(label), "hello");

    Signalry::Response<> none;  // no value to pass: the text overload, from the data
    none.AddPersistentCall(label, "Text", "SetText").argument().stringValue = "fixed";
    none.Invoke();
    EXPECT_EQ(Shown(label), "fixed");
}

TEST_F(ResponseTest, CallsRunInOrderAndSkipSwitchedOffOrDestroyedTargets) {
    engine::SceneObject& a = scene.CreateObject("A");
    engine::SceneObject& b = scene.CreateObject("B");
    engine::SceneObject& c = scene.CreateObject("C");
    Signalry::Response<> response;
    for (engine::SceneObject* o : {&a, &b, &c}) response.AddPersistentCall(*o, "SceneObject", "SetActive");
    // The index counts from zero in the order the calls were added, so 1 switches off the call on
    // B.
    response.SetPersistentListenerState(1, false);
    // C's call stays in the response although its target goes away. The invoke must pass over it,
    // and `c` isn't used again after this line.
    h.engine().Destroy(c);
    h.Step(1);

    response.Invoke();  // SetActive(false): the constant's default

    EXPECT_FALSE(a.activeSelf());
    EXPECT_TRUE(b.activeSelf());
}

// Three ways to miss: the object has no Text component, SceneObject has no method of that name,
// and the type name is unknown. Each leaves an unbound call in the response, and invoking it must
// do nothing.
TEST_F(ResponseTest, CallOnATypeTheTargetLacksStaysUnbound) {
    engine::SceneObject& plain = scene.CreateObject("Plain");
    Signalry::Response<> response;
    EXPECT_FALSE(response.AddPersistentCall(plain, "Text", "SetText").bound());
    EXPECT_FALSE(response.AddPersistentCall(plain, "SceneObject", "Fly").bound());
    EXPECT_FALSE(response.AddPersistentCall(plain, "NoSuchType", "SetActive").bound());
    response.Invoke();  // harmless
}

TEST_F(ResponseTest, SceneFileWiresListenersToObjectsComponentsAndAssets) {
    // Has to come before the load, since it points Resources at the folder and registers the types
    // that the asset files name.
    fwtest::TempContent content(h.engine());
    content.Asset("Ping", R"({"type": "GameEvent"})");
    content.Asset("Score", R"({"type": "IntGameEvent"})");
    content.Asset("Hits", R"({"type": "IntVariable", "_value": 1})");
    engine::Scene& wired = h.CodeScene("Wired");
    // The first listener wires an object, a component on an object and an asset, each with a
    // constant argument. The call on the second has no argument, so the label receives the number
    // raised with Score.
    auto error = content.LoadScene(wired, R"({"objects": [
        {"id": "door", "name": "Door"},
        {"id": "label", "name": "Label", "components": [
            {"type": "UiText"}, {"type": "Text", "text": {"ref": "label"}}]},
        {"id": "wiring", "name": "Wiring", "components": [
            {"type": "GameEventListener", "_event": {"asset": "Ping"}, "_response": {"calls": [
                {"target": {"ref": "door"}, "type": "SceneObject", "method": "SetActive", "argument": false},
                {"target": {"ref": "label"}, "type": "Text", "method": "SetText", "argument": "pinged"},
                {"asset": {"asset": "Hits"}, "type": "IntVariable", "method": "Value", "argument": 7}]}},
            {"type": "IntGameEventListener", "_event": {"asset": "Score"}, "response": {"calls": [
                {"target": {"ref": "label"}, "type": "Text", "method": "SetText"}]}}]}
    ]})");
    ASSERT_FALSE(error) << error->ToString();
    // The assets are fetched by name after the load. The raises below reach the scene's listeners
    // only if these are the same instances that its asset references resolved to.
    auto* ping = data::Resources::Get<Signalry::GameEvent>("Ping");
    auto* score = data::Resources::Get<Signalry::IntGameEvent>("Score");
    auto* hits = data::Resources::Get<Signalry::IntVariable>("Hits");
    ASSERT_TRUE(ping && score && hits);
    // Root objects keep the order of the file: the door is 0, the label 1.
    engine::SceneObject* door = wired.rootObjects()[0];
    Text* label = wired.rootObjects()[1]->GetComponent<Text>();

    ping->Raise();
    // A frame is run before the checks, so they hold whether a response is carried out within the
    // raise or in the following frame.
    h.Step(1);
    EXPECT_FALSE(door->activeSelf());
    EXPECT_EQ(Shown(*label), "pinged");
    EXPECT_EQ(hits->Value(), 7);

    // Raising 12 replaces "pinged" with "12" on the same label.
    score->Raise(12);
    h.Step(1);
    EXPECT_EQ(Shown(*label), "12");
}

TEST_F(ResponseTest, UnknownMethodOrMisplacedArgumentIsALoadError) {
    // A faulty call, with the field the error must name and a part of its message.
    struct Case {
        const char* call;
        const char* field;
        const char* message;
    };
    // The last case has a valid target and method, but Raise takes no constant, so the `argument`
    // field itself is refused as unknown.
    for (const Case& c : {
             Case{R"({"target": {"ref": "door"}, "type": "SceneObject", "method": "Fly"})", "method",
                  "unknown value 'Fly'"},
             Case{R"({"target": {"ref": "door"}, "type": "Spaceship", "method": "Fly"})", "type",
                  "unknown value 'Spaceship'"},
             Case{R"({"asset": {"asset": "Ping"}, "type": "GameEvent", "method": "Raise", "argument": 3})",
                  "argument", "unknown field"},
         }) {
        SCOPED_TRACE(c.call);
        fwtest::TempContent content(h.engine());
        content.Asset("Ping", R"({"type": "GameEvent"})");
        engine::Scene& wired = h.CodeScene("Broken");
        // The faulty call is spliced into an otherwise valid scene, so the error can only come
        // from the call.
        auto error = content.LoadScene(wired, std::string(R"({"objects": [{"id": "door", "name": "Door"},
            {"id": "w", "name": "W", "components": [{"type": "GameEventListener", "_response": {"calls": [)") +
                                                  c.call + "]}}]}]}");
        ASSERT_TRUE(error);
        EXPECT_NE(error->field.find(c.field), std::string::npos) << error->ToString();
        EXPECT_NE(error->message.find(c.message), std::string::npos) << error->ToString();
        // A failed load must leave nothing behind, not even the valid door object that stands
        // before the fault.
        EXPECT_EQ(wired.rootCount(), 0);
    }
}

}  // namespace
