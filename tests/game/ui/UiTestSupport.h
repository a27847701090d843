#pragma once
// Shared by the interface tests: the shipped game started on a harness (in-memory store
// unless a save folder is given), with a count of every bus event raised, across
// main-scene reloads.
#include <array>
#include <initializer_list>
#include <utility>
#include <string>

#include <gtest/gtest.h>

#include "engine/storage/Prefs.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/UiHitTest.h"
#include "game/core/EventManager.h"
#include "game/ui/UIManager.h"
#include "harness/GameHarness.h"

namespace uitest {

using GameAssets::Scripts::UI::PanelType;
using GameAssets::Scripts::UI::UIManager;

class ShippedGame {
public:
    // `stored` is written to the in-memory store before the game starts, as a save
    // left by earlier runs (the game reads its progression while it checks its content).
    explicit ShippedGame(const std::string& saveDir = {},
                         std::initializer_list<std::pair<const char*, int>> stored = {},
                         std::initializer_list<std::pair<const char*, float>> storedFloats = {}) {
        EventManager::SetRaiseObserver(
            [](GameEventType type, void* self) { ++static_cast<ShippedGame*>(self)->raised[static_cast<int>(type)]; },
            this);
        for (const auto& [key, value] : stored) engine::Prefs::SetInt(key, value);
        for (const auto& [key, value] : storedFloats) engine::Prefs::SetFloat(key, value);
        startError = h.StartShippedGame(saveDir);
    }
    ~ShippedGame() { EventManager::SetRaiseObserver(nullptr, nullptr); }
    ShippedGame(const ShippedGame&) = delete;
    ShippedGame& operator=(const ShippedGame&) = delete;

    int Raised(GameEventType type) const { return raised[static_cast<int>(type)]; }
    // Runs until the n-th LevelLoaded since start-up.
    bool WaitForLevel(int n = 1) {
        return h.RunUntil([&] { return Raised(GameEventType::LevelLoaded) >= n; }, 240);
    }

    // Which of Main, InGame, Success, Fail are showing, as "1100".
    std::string Showing() const {
        std::string shown;
        for (PanelType type : {PanelType::Main, PanelType::InGame, PanelType::Success, PanelType::Fail}) {
            UIManager* ui = UIManager::Instance();
            auto* panel = ui ? ui->GetPanel(type) : nullptr;
            shown += panel && panel->gameObject().activeInHierarchy() ? '1' : '0';
        }
        return shown;
    }

    // A scene object by path ("UIManager/Success/ContinueButton"): the first object of
    // the loaded scenes named by the first part, then its descendants.
    engine::SceneObject* Find(const std::string& path) const {
        const std::size_t slash = path.find('/');
        const std::string first = path.substr(0, slash);
        engine::SceneObject* found = nullptr;
        h.engine().ForEachObject([&](engine::SceneObject& o) {
            if (!found && o.name() == first) found = &o;
        });
        if (!found || slash == std::string::npos) return found;
        engine::Transform* t = found->transform().Find(path.substr(slash + 1));
        return t ? &t->gameObject() : nullptr;
    }
    engine::Vector2 ScreenPoint(const std::string& name) const {
        engine::SceneObject* o = Find(name);
        EXPECT_NE(o, nullptr) << name;
        if (!o) return {};
        const engine::Vector3 p = o->transform().position();
        return {p.x, p.y};
    }

    // A real touch: the finger goes down and up over the point, and the button there (if
    // any) takes the tap, through the engine's input like a player's.
    void TapAt(engine::Vector2 at) {
        h.PressFinger(at);
        h.Step();
        h.ReleaseFinger();
        h.Step();
    }

    mutable harness::GameHarness h;
    std::string startError;

private:
    std::array<int, GAME_EVENT_TYPE_COUNT> raised{};
};

}  // namespace uitest
