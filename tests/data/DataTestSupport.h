#pragma once
// Shared by the data tests: a throwaway content folder, small component and asset types
// that use every kind of field, and an engine whose Resources know them.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

#include "data/Asset.h"
#include "data/Resources.h"
#include "engine/log/Log.h"
#include "engine/loop/Engine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "support/TempFolder.h"

namespace datatest {

// Where the '@' of `text` is (line, column, 1-based), and the text without it: lets a
// fixture mark the exact spot an error must point at.
struct Marked {
    std::string text;
    int line = 0;
    int column = 0;
};
inline Marked Mark(const std::string& text) {
    Marked m;
    int line = 1, column = 1;
    for (char c : text) {
        if (c == '@') {
            m.line = line;
            m.column = column;
            continue;
        }
        m.text += c;
        if (c == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return m;
}

enum class Mode { Idle, Run, Jump };

}  // namespace datatest

template <>
struct engine::EnumNames<datatest::Mode> {
    static constexpr std::array<std::string_view, 3> names{"Idle", "Run", "Jump"};
};

namespace datatest {

struct Stats {
    int damage = 1;
    float range = 2.f;
    void Fields(engine::FieldVisitor& v) {
        engine::Field(v, "damage", damage);
        engine::Field(v, "range", range);
    }
};

class Settings : public data::Asset {
public:
    int lives = 3;
    float speed = 1.f;
    Settings* fallback = nullptr;
    void Fields(engine::FieldVisitor& v) override {
        engine::Field(v, "lives", lives);
        engine::Field(v, "speed", speed);
        engine::Field(v, "fallback", fallback);
    }
};

// Derives from another asset type, for LoadAll<Base>.
class HardSettings final : public Settings {
public:
    bool brutal = false;
    void Fields(engine::FieldVisitor& v) override {
        Settings::Fields(v);
        engine::Field(v, "brutal", brutal);
    }
};

// An asset that wrongly wants a scene reference.
class BadAsset final : public data::Asset {
public:
    engine::Ref<engine::Transform> where;
    void Fields(engine::FieldVisitor& v) override { engine::Field(v, "where", where); }
};

// Every kind of field, and a count of lifecycle calls.
class Probe final : public engine::Component {
public:
    inline static int awakes = 0;
    inline static int enables = 0;

    bool flag = false;
    int count = 0;
    int64_t big = 0;
    uint64_t huge = 0;
    float speed = 1.f;
    double precise = 0.0;
    std::string label = "probe";
    engine::Vector2 v2;
    engine::Vector3 v3;
    engine::Vector4 v4;
    engine::Quaternion turn;
    engine::Color color = engine::Color::white();
    Mode mode = Mode::Idle;
    Stats stats;
    std::vector<int> numbers;
    std::vector<Stats> waves;
    engine::Ref<engine::Transform> target;
    engine::Ref<Probe> other;
    engine::Ref<engine::SceneObject> object;
    engine::Ref<engine::Component> any;
    Settings* settings = nullptr;
    const engine::ObjectTemplate* spawn = nullptr;

    void Awake() override { ++awakes; }
    void OnEnable() override { ++enables; }

    void Fields(engine::FieldVisitor& v) override {
        engine::Field(v, "flag", flag);
        engine::Field(v, "count", count);
        engine::Field(v, "big", big);
        engine::Field(v, "huge", huge);
        engine::Field(v, "speed", speed);
        engine::Field(v, "precise", precise);
        engine::Field(v, "label", label);
        engine::Field(v, "v2", v2);
        engine::Field(v, "v3", v3);
        engine::Field(v, "v4", v4);
        engine::Field(v, "turn", turn);
        engine::Field(v, "color", color);
        engine::Field(v, "mode", mode);
        engine::Field(v, "stats", stats);
        engine::Field(v, "numbers", numbers);
        engine::Field(v, "waves", waves);
        engine::Field(v, "target", target);
        engine::Field(v, "other", other);
        engine::Field(v, "object", object);
        engine::Field(v, "any", any);
        engine::Field(v, "settings", settings);
        engine::Field(v, "spawn", spawn);
    }
};

// A second type, so overrides can pick one component among several.
class Marker final : public engine::Component {
public:
    int value = 0;
    engine::Ref<Marker> next;
    void Fields(engine::FieldVisitor& v) override {
        engine::Field(v, "value", value);
        engine::Field(v, "next", next);
    }
};

// An engine with a temp content folder whose Resources know the test types. Logged
// errors are kept instead of printed.
class DataTest : public ::testing::Test {
protected:
    DataTest() {
        Probe::awakes = 0;
        Probe::enables = 0;
        resources.SetContentRoot(content.root());
        resources.registry().Register<Probe>("Probe");
        resources.registry().Register<Marker>("Marker");
        resources.registry().RegisterAsset<Settings>("Settings");
        resources.registry().RegisterAsset<HardSettings>("HardSettings");
        resources.registry().RegisterAsset<BadAsset>("BadAsset");
        previousSink = engine::Log::SetSink([this](engine::LogLevel, std::string_view m) { logged.emplace_back(m); });
    }
    ~DataTest() override { engine::Log::SetSink(previousSink); }

    support::TempFolder content;  // a fresh folder per test, removed afterwards
    engine::Engine engine;
    data::Resources& resources = engine.Service<data::Resources>();
    std::vector<std::string> logged;
    engine::Log::Sink previousSink;
};

}  // namespace datatest
