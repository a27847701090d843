#pragma once
// Screenshot: the screenshot settings asset. Its one record holds nothing yet; it is
// kept so the content keeps its place for capture settings.
#include <string_view>

#include "game/core/SingletonAsset.h"

struct ScreenshotsEditor {
    void Fields(engine::FieldVisitor&) {}
};

class Screenshot final : public SingletonAsset<Screenshot> {
public:
    static constexpr std::string_view FULL_TYPE_NAME = "Screenshot";

    ScreenshotsEditor Screenshots;

    void Fields(engine::FieldVisitor& v) override { engine::Field(v, "Screenshots", Screenshots); }
};
