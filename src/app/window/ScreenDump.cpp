#include "app/window/ScreenDump.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <optional>

#include "engine/loop/Engine.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/storage/Prefs.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Screen.h"
#include "game/economy/Currency.h"
#include "game/player/PlayerMovement.h"
#include "platform/gl/DrawList.h"

namespace app {
namespace {

using Json = nlohmann::ordered_json;

// A tenth of a pixel says all a layout check needs, and keeps the file readable.
double Tenth(float v) { return std::round(static_cast<double>(v) * 10.0) / 10.0; }

Json RectJson(const engine::Rect& r) { return Json::array({Tenth(r.x), Tenth(r.y), Tenth(r.width), Tenth(r.height)}); }

// The hud: the union of the drawn interface boxes whose centre is in the top quarter of
// the safe area, leaving out panels that cover half the safe area or more (backdrops and
// full-screen panels are not the strip).
std::optional<engine::Rect> HudBox(const std::vector<engine::Rect>& boxes, const engine::Rect& safe) {
    std::optional<engine::Rect> hud;
    const float stripBottom = safe.y + safe.height * 0.25f;
    for (const engine::Rect& b : boxes) {
        const float cy = b.center().y;
        if (cy < safe.y || cy >= stripBottom || b.width * b.height >= 0.5f * safe.width * safe.height) continue;
        hud = hud ? engine::Rect::MinMaxRect(std::min(hud->xMin(), b.xMin()), std::min(hud->yMin(), b.yMin()),
                                             std::max(hud->xMax(), b.xMax()), std::max(hud->yMax(), b.yMax()))
                  : b;
    }
    return hud;
}

// The track is the level's object named "Track" with a mesh (a box of unit size in its
// own space, its top at local y 0.5); its edges are taken on that top, at the depth of
// the character (the player's steered root).
Json TrackEdges(engine::Engine& engine, const platform::gl::DrawList& list, int width, int height) {
    const PlayerMovement* player = engine.FindObjectOfType<PlayerMovement>();
    const engine::Transform* track = nullptr;
    engine.ForEachObject([&](engine::SceneObject& o) {
        if (!track && o.activeInHierarchy() && o.name() == "Track" && o.GetComponent<engine::MeshRenderer>())
            track = &o.transform();
    });
    if (!player || !track) return nullptr;
    const engine::Transform& character = player->root ? *player->root.Get() : player->transform();
    const float depth = track->InverseTransformPoint(character.position()).z;
    engine::Vector2 left, right;
    if (!platform::gl::ProjectToImage(list.view, track->TransformPoint({-0.5f, 0.5f, depth}), width, height, left) ||
        !platform::gl::ProjectToImage(list.view, track->TransformPoint({0.5f, 0.5f, depth}), width, height, right))
        return nullptr;
    return Json::array({Tenth(std::min(left.x, right.x)), Tenth(std::max(left.x, right.x))});
}

// The character: where the image shows the middle of its body (the first drawn mesh
// under the player), so a check can tell whether the interface covers it.
Json Character(engine::Engine& engine, const platform::gl::DrawList& list, int width, int height) {
    const PlayerMovement* player = engine.FindObjectOfType<PlayerMovement>();
    const engine::MeshRenderer* body = player ? player->gameObject().GetComponentInChildren<engine::MeshRenderer>() : nullptr;
    engine::Vector2 at;
    if (!body || !platform::gl::ProjectToImage(list.view, body->transform().position(), width, height, at)) return nullptr;
    return Json::array({Tenth(at.x), Tenth(at.y)});
}

}  // namespace

std::string ScreenDumpJson(engine::Engine& engine, const platform::gl::DrawList& list, int width, int height) {
    const platform::gl::ScreenToImage toImage(engine::Screen::width(), engine::Screen::height(), width, height);
    const engine::Rect safe = toImage.Box(engine::Screen::safeArea());
    Json dump;
    dump["screen"] = Json::array({width, height});
    dump["safeArea"] = RectJson(safe);
    const std::optional<engine::Rect> hud = HudBox(list.layout.interface, safe);
    dump["hud"] = hud ? RectJson(*hud) : Json(nullptr);
    dump["trackEdges"] = TrackEdges(engine, list, width, height);
    dump["character"] = Character(engine, list, width, height);
    dump["savedBalance"] = engine::Prefs::GetFloat(GameAssets::Scripts::Currency::currencyKey);
    Json texts = Json::array();
    for (const platform::gl::DrawnText& t : list.layout.texts)
        texts.push_back({{"text", t.text},
                         {"space", t.world ? "world" : "screen"},
                         {"rect", RectJson(t.box)},
                         {"alpha", std::round(static_cast<double>(t.alpha) * 1000.0) / 1000.0}});
    dump["texts"] = std::move(texts);
    return dump.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
}

}  // namespace app
