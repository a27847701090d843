// The balance label, the rising money amount and the coin flights.
#include <gtest/gtest.h>

#include <string>

#include "engine/render/TextLabel.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/scene/Scene.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiText.h"
#include "game/core/EventManager.h"
#include "game/economy/Currency.h"
#include "game/economy/CurrencyMovementHandler.h"
#include "game/economy/CurrencyPopup.h"
#include "game/economy/MoneyParticle.h"
#include "game/economy/UIHudSpawner.h"
#include "engine/render/Camera.h"
#include "harness/GameHarness.h"

namespace {

using GameAssets::Scripts::Currency;

// Gives each test a code-built scene with an event bus that already knows the event types, because
// the components under test are created later and the label test raises an event on it.
class PresentationTest : public ::testing::Test {
protected:
    PresentationTest() {
        bus = &scene.CreateObject("Bus").AddComponent<EventManager>();
        bus->AddAllEventTypes();
    }

    harness::GameHarness h;
    engine::Scene& scene = h.CodeScene("Game");
    EventManager* bus = nullptr;
};

TEST_F(PresentationTest, BalanceLabelRedrawsOnChangeAndHidesWhenTheRunEnds) {
    Currency currency;
    currency.SetCurrency(12.5f);
    engine::SceneObject& label = scene.CreateObject("Balance");
    // The label stays inactive while its fields are filled in. Activating it then draws the
    // balance at once, which is why the text can be checked without running a frame.
    label.SetActive(false);
    auto& popup = label.AddComponent<GameAssets::Scripts::UI::CurrencyPopup>();
    popup.currency = &currency;
    popup.currencyText = &label.AddComponent<engine::UiText>();
    label.SetActive(true);
    EXPECT_EQ(popup.currencyText->text(), "12.5");

    // No event is attached to this balance, yet the label follows it within one frame. 12.5 less
    // 0.5 is shown as "12", without a trailing ".0".
    currency.AddCurrency(-0.5f);
    h.Step();
    EXPECT_EQ(popup.currencyText->text(), "12");

    bus->RaiseEvent(GameEventType::GameEnd);
    EXPECT_FALSE(label.activeSelf());
}

TEST_F(PresentationTest, MoneyAmountRisesThenReturnsItsEffectAndStartsAgainFromRest) {
    engine::SceneObject& effect = scene.CreateObject("PlusMoney");
    engine::SceneObject& textObject = scene.CreateObject("Text", &effect.transform());
    auto& particle = effect.AddComponent<MoneyParticle>();
    particle.moneyText = &textObject.AddComponent<engine::TextLabel>();

    // The two calls show the format: a fraction keeps its decimal, a whole amount has none. The
    // second call also replaces the text of a rise that has not run yet.
    particle.SetMoneyText(2.4f);
    EXPECT_EQ(particle.moneyText->text(), "$2.4");
    particle.SetMoneyText(20);
    EXPECT_EQ(particle.moneyText->text(), "$20");
    // 0.55 seconds is past the end of the rise. By then the effect has switched itself off, which
    // is how a pooled object is returned, and the text is left near the top of its path.
    h.RunFor(0.55f);
    EXPECT_FALSE(effect.activeSelf());
    EXPECT_GT(textObject.transform().localPosition().y, 1.9f);

    // Reuse begins with activation, so the reset to the local origin has to happen there.
    // Otherwise a second showing would start from where the last one ended.
    effect.SetActive(true);
    EXPECT_EQ(textObject.transform().localPosition(), engine::Vector3::zero());
}

// A bare object (a coin image), or one with a screen text.
class PlainTemplate final : public engine::ObjectTemplate {
public:
    explicit PlainTemplate(bool withText = false) : withText_(withText) {}
    const std::string& name() const override { return name_; }
    // Builds a fresh object under the given parent on every call, so one template can fill a whole
    // pool. The caller gets a pointer to an object that belongs to the scene.
    engine::SceneObject* Build(engine::Scene& scene, engine::Transform* parent) const override {
        engine::SceneObject& o = scene.CreateObject(name_, parent);
        if (withText_) o.AddComponent<engine::UiText>();
        return &o;
    }

private:
    std::string name_ = "Copy";
    bool withText_;
};

TEST_F(PresentationTest, CoinFlightsAreLimitedToTheIdleCoinsAndComeBackToTheQueue) {
    PlainTemplate coin;
    engine::SceneObject& balance = scene.CreateObject("BalanceIcon");
    balance.transform().SetPosition({500, 1800, 0});
    engine::SceneObject& object = scene.CreateObject("Coins");
    // Activation fills the queue of coins from the template, so the template and the target must
    // be set while the object is still inactive.
    object.SetActive(false);
    auto& handler = object.AddComponent<AppAssets::Scripts::CurrencyMovementHandler>();
    handler.animatedCoinTemplate = &coin;
    handler.target = &balance.AddComponent<engine::RectTransform>();
    object.SetActive(true);
    EXPECT_EQ(AppAssets::Scripts::CurrencyMovementHandler::Instance(), &handler);
    ASSERT_EQ(handler.idleCoins(), 100u);

    // 150 coins are asked for but 100 are idle, so 100 fly and the other 50 are dropped. No extra
    // coins are built: the children counted below are the pool itself.
    handler.AddCoins({100, 100, 0}, 150);
    EXPECT_EQ(handler.idleCoins(), 0u);
    int flying = 0;
    for (engine::Transform* c : object.transform().children()) flying += c->gameObject().activeSelf();
    EXPECT_EQ(flying, 100);

    // After 0.7 seconds the flights are over. The coins are idle again, hidden, and still at the
    // target's position, so a later flight has to set its own start.
    h.RunFor(0.7f);
    EXPECT_EQ(handler.idleCoins(), 100u);
    for (engine::Transform* c : object.transform().children()) {
        EXPECT_FALSE(c->gameObject().activeSelf());
        EXPECT_EQ(c->position(), engine::Vector3(500, 1800, 0));
    }
}

TEST_F(PresentationTest, FloatingTextFollowsItsTargetUpwardsThenFreesItself) {
    engine::SceneObject& eye = scene.CreateObject("Camera");
    eye.transform().SetPosition({0, 0, -10});
    engine::Camera& camera = eye.AddComponent<engine::Camera>();
    engine::SceneObject& target = scene.CreateObject("Target");
    PlainTemplate textTemplate(/*withText*/ true);
    auto& spawner = scene.CreateObject("Hud").AddComponent<GameAssets::Scripts::UIHudSpawner>();
    spawner.textTemplate = &textTemplate;
    // A pool of one text makes the second request below meet an empty pool.
    spawner.poolAmount = 1;
    h.Step();  // the texts are made on the first frame
    ASSERT_EQ(spawner.texts().size(), 1u);
    engine::UiText& text = *spawner.texts()[0];
    EXPECT_FALSE(text.gameObject().activeSelf());

    spawner.SpawnText(target.transform(), {0, 1, 0}, "+5", engine::Color::red());
    h.Step(15);  // a third of the rise
    EXPECT_TRUE(text.gameObject().activeSelf());
    EXPECT_EQ(text.text(), "+5");
    EXPECT_EQ(text.color(), engine::Color::red());
    // The target stands at the origin, so its position plus the offset {0, 1, 0} is the world
    // point to project. After a third of the rise the text should be 200 / 3, about 66.7, screen
    // units above that point.
    const engine::Vector3 anchor = camera.WorldToScreenPoint({0, 1, 0});
    EXPECT_NEAR(text.transform().position().x, anchor.x, 1e-3f);
    EXPECT_NEAR(text.transform().position().y, anchor.y + 200.f / 3, 0.5f);

    // The one text is taken: a second request shows nothing.
    spawner.SpawnText(target.transform(), {}, "+6", engine::Color::white());
    // 15 frames have run and 31 more make 46, one past the 45 of the full rise. The text is hidden
    // again and still reads "+5", so the refused request was neither shown nor queued.
    h.Step(31);  // past the end of the rise
    EXPECT_FALSE(text.gameObject().activeSelf());
    EXPECT_EQ(text.text(), "+5");
}

}  // namespace
