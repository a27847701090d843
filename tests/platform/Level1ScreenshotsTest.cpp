// Level 1 from a fresh save, drawn offscreen at fixed frames of a scripted run: a tap on
// empty screen starts it and it then plays itself to its win. The frames are checked for
// what must be in them (texts inked, gates in their colours, shots drawn, the success
// panel's button), not pixel for pixel.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <vector>

#include "app/CommandLine.h"
#include "app/window/GameSession.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextLabel.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiText.h"
#include "game/track/Gate.h"
#include "game/weapon/Bullet.h"
#include "platform/OffscreenGraphics.h"
#include "support/TempFolder.h"

namespace {

using namespace engine;

// Half the 1080 x 1920 engine screen in each direction, so one image pixel covers 2 x 2 screen
// units.
constexpr int kWidth = 540, kHeight = 960;
constexpr int kMenuFrame = 20;       // before the tap at frame 30
constexpr int kGateRowFrame = 600;   // the first gate row close ahead, shots flying at it
// 1.2 s at 60 frames a second is 72 frames, and 1488 + 72 = 1560.
constexpr int kPanelFrame = 1560;    // the win (about frame 1488) and 1.2 s on

// An image of 4 bytes per pixel with its top row first. Pointers from At reach into rgba, so they
// are good only while the frame lives, and rgba must be filled.
struct Frame {
    std::vector<std::uint8_t> rgba;
    // An engine screen point (1080 x 1920, origin bottom-left) in the image.
    const std::uint8_t* At(float x, float y) const {
        const int px = std::clamp(static_cast<int>(x * kWidth / 1080.f), 0, kWidth - 1);
        // Flips y, since screen points count from the bottom: (540, 600) becomes column 270, row
        // 660. Clamping makes points outside the screen read the nearest edge pixel.
        const int py = std::clamp(static_cast<int>((1920.f - y) * kHeight / 1920.f), 0, kHeight - 1);
        return &rgba[(static_cast<std::size_t>(py) * kWidth + px) * 4];
    }
    // Screen points of a rectangle, every 2 units, that pass `keep`.
    template <typename F>
    int Count(const Rect& r, F keep) const {
        // A step of 2 units is one image pixel, so on-screen pixels are not counted twice. A box
        // of 140 units gives 70 x 70 = 4900 samples.
        int n = 0;
        for (float y = r.yMin(); y < r.yMax(); y += 2.f)
            for (float x = r.xMin(); x < r.xMax(); x += 2.f) n += keep(At(x, y)) ? 1 : 0;
        return n;
    }
    // Uses Count only to walk the rectangle; its result is dropped. Alpha is ignored, and a
    // rectangle of one flat colour gives 1, which is how blank text shows up.
    int Distinct(const Rect& r) const {
        std::vector<std::uint32_t> seen;
        Count(r, [&](const std::uint8_t* p) {
            const std::uint32_t c = p[0] | p[1] << 8 | p[2] << 16;
            if (std::find(seen.begin(), seen.end(), c) == seen.end()) seen.push_back(c);
            return false;
        });
        return static_cast<int>(seen.size());
    }
};

// A red panel's pixels stay redder than green however far the fog greys them, a green
// one's greener than red.
bool RedOrGreenLeadsAsIn(const std::uint8_t* p, Color c) {
    constexpr int kMargin = 16;
    return c.r > c.g ? p[0] > p[1] + kMargin : p[1] > p[0] + kMargin;
}

// Compares brightness too, for interface colours that no light scales. A channel of 0.5 becomes
// 128 and accepts 116 to 140.
bool Near(const std::uint8_t* p, Color c, int tolerance = 12) {
    const float want[3] = {c.r, c.g, c.b};
    for (int i = 0; i < 3; ++i)
        if (std::abs(p[i] - static_cast<int>(want[i] * 255.f + 0.5f)) > tolerance) return false;
    return true;
}

Rect Around(Vector3 screen, float half) { return {screen.x - half, screen.y - half, 2 * half, 2 * half}; }

// The depth test comes first because a point behind the camera can still project to x and y within
// the screen.
bool OnScreen(Vector3 s) { return s.z > 0.f && s.x > 0.f && s.x < 1080.f && s.y > 0.f && s.y < 1920.f; }

class Level1ScreenshotsTest : public ::testing::Test {
protected:
    void SetUp() override {
        const std::string why = support::OpenOffscreen(graphics, kWidth, kHeight);
        // The skip returns before the session starts. TearDown therefore asks the engine to quit
        // only once RunTo has set started.
        if (!why.empty()) GTEST_SKIP() << why;
        // The temporary stream closes at the end of this statement, so the script is complete on
        // disk before Start is given its path.
        std::ofstream(save.Path("tap.txt")) << "30 down 0 540 600\n34 up 0\n";
        app::Options options;
        options.saveDir = save.Path("save");
        options.inputFile = save.Path("tap.txt");
        ASSERT_FALSE(session.Start(options, std::cerr).has_value());
    }
    void TearDown() override {
        if (started) session.engine().NotifyQuit();
        Screen::Reset();
    }

    // Runs on to `frame` as the screenshot command does: every frame gathered (trails keep
    // their points), the last one drawn.
    Frame RunTo(int frame) {
        started = true;
        Engine& engine = session.engine();
        // ticks carries over between calls, so frames must be asked for in rising order; an
        // earlier number just draws the current moment. From 0 to frame 20 there are 20 ticks and
        // 19 gathers, the last frame being left to Draw.
        for (; ticks < frame; ++ticks) {
            engine.Tick(1.f / 60.f);
            if (ticks + 1 < frame) graphics.renderer->Gather(engine, kWidth, kHeight);
        }
        return Draw();
    }
    // Does not tick, so two calls in a row show the same instant and differ only by what the test
    // changed between them.
    Frame Draw() {
        graphics.renderer->Render(session.engine(), kWidth, kHeight);
        Frame f;
        EXPECT_TRUE(graphics.renderer->ReadPixels(kWidth, kHeight, f.rgba));
        return f;
    }

    app::Graphics graphics;
    // Declared before the session, so the folder is removed only after the session is destroyed.
    support::TempFolder save{"chamber-level1-shots"};
    app::GameSession session;
    int ticks = 0;
    bool started = false;
};

TEST_F(Level1ScreenshotsTest, TheScriptedRunShowsMenuGatesShotsAndTheSuccessPanel) {
    Engine& engine = session.engine();
    {
        SCOPED_TRACE("the main menu");
        const Frame menu = RunTo(kMenuFrame);
        std::vector<UiText*> texts;
        engine.FindObjectsOfType<UiText>(texts);
        const UiText* level = nullptr;
        for (UiText* t : texts)
            if (t->text() == "Level 1") level = t;
        ASSERT_NE(level, nullptr) << "no \"Level 1\" text";
        EXPECT_GT(level->rectTransform()->worldRect().yMin(), 1500.f) << "the level's name is not at the top";
        EXPECT_GT(menu.Distinct(level->rectTransform()->worldRect()), 2) << "\"Level 1\" is blank";
    }
    {
        SCOPED_TRACE("the first gate row");
        const Frame row = RunTo(kGateRowFrame);
        Camera* camera = Camera::main();
        ASSERT_NE(camera, nullptr);
        std::vector<Gate*> gates;
        engine.FindObjectsOfType<Gate>(gates);
        bool greenSeen = false, redSeen = false;
        for (Gate* gate : gates) {
            Renderer* body = gate->gateRenderers.empty() ? nullptr : gate->gateRenderers.front().Get();
            TextLabel* value = gate->valueText.Get();
            if (!body || !body->sharedMaterial() || !value) continue;
            const Vector3 at = camera->WorldToScreenPoint(value->transform().position());
            const float ahead = value->transform().position().z - camera->transform().position().z;
            if (!OnScreen(at) || ahead > 60.f) continue;  // only the row close ahead
            const Color colour = body->sharedMaterial()->color();
            const Rect box = Around(at, 70.f);
            // The fog greys a panel this far off, and the glow's particles land where their
            // seeds put them; what both leave is which of red and green leads.
            const int inColour = row.Count(box, [&](const std::uint8_t* p) { return RedOrGreenLeadsAsIn(p, colour); });
            EXPECT_GT(inColour, 100) << "gate " << Gate::Label(gate->gateType) << " not in its colour";
            EXPECT_GT(row.Distinct(Around(at, 30.f)), 4) << "gate " << Gate::Label(gate->gateType) << "'s value is blank";
            greenSeen = greenSeen || (inColour > 100 && colour.g > colour.r + 0.2f);
            redSeen = redSeen || (inColour > 100 && colour.r > colour.g + 0.2f);
        }
        EXPECT_TRUE(greenSeen) << "no green gate drawn";
        EXPECT_TRUE(redSeen) << "no red gate drawn";

        // Hiding the shots in flight changes the image above the character, and only there.
        std::vector<Bullet*> bullets;
        engine.FindObjectsOfType<Bullet>(bullets);
        std::vector<Renderer*> drawn;
        for (Bullet* b : bullets) b->gameObject().GetComponentsInChildren<Renderer>(drawn);
        std::vector<Renderer*> hidden;
        for (Renderer* r : drawn)
            if (r->enabled()) {
                r->SetEnabled(false);
                hidden.push_back(r);
            }
        ASSERT_FALSE(hidden.empty()) << "no shots in flight";
        const Frame bare = Draw();
        for (Renderer* r : hidden) r->SetEnabled(true);
        int changedAbove = 0, changedBelow = 0;
        for (float y = 0.f; y < 1920.f; y += 2.f)
            for (float x = 0.f; x < 1080.f; x += 2.f) {
                const std::uint8_t *a = row.At(x, y), *b = bare.At(x, y);
                if (std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]) < 24) continue;
                (y > 640.f ? changedAbove : changedBelow) += 1;  // the character stands about 1/3 up
            }
        EXPECT_GT(changedAbove, 20) << "the shots are not drawn";
        EXPECT_LT(changedBelow, changedAbove / 4) << "shots drawn behind the character";
    }
    {
        SCOPED_TRACE("the success panel");
        const Frame panel = RunTo(kPanelFrame);
        std::vector<Image*> images;
        engine.FindObjectsOfType<Image>(images);
        const Image* button = nullptr;
        for (Image* i : images)
            if (i->gameObject().name() == "ContinueButton" && i->isActiveAndEnabled()) button = i;
        ASSERT_NE(button, nullptr) << "the continue button is not shown";
        const Rect box = button->rectTransform()->worldRect();
        const int total = panel.Count(box, [](const std::uint8_t*) { return true; });
        const int inColour = panel.Count(box, [&](const std::uint8_t* p) { return Near(p, button->color()); });
        EXPECT_GT(inColour, total * 3 / 4) << "the continue button is not in its colour";
    }
}

}  // namespace
