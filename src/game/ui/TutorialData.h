#pragma once
// TutorialData: one tutorial of the manager's list: the flat level index it belongs to,
// its name, and what happens (wired in the asset) when it fires. The store remembers
// that it fired under "tutorial_" + name, for good.
#include <string>

#include "engine/scene/FieldVisitor.h"
#include "game/framework/signalry/Response.h"

namespace GameAssets::Scripts::UI {

class TutorialData {
public:
    static constexpr const char* KEY_PREFIX = "tutorial_";

    int level = 0;
    std::string tutorialName;
    Signalry::Response<> onTutorialShowed;

    int Level() const { return level; }
    std::string TutorialName() const { return KEY_PREFIX + tutorialName; }

    // Fires the tutorial unless it has fired before; it is marked seen even with nothing
    // wired to it.
    void Show();

    void Fields(engine::FieldVisitor& v);
};

}  // namespace GameAssets::Scripts::UI
