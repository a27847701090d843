/*
 * Turns build.json into the engine's build list, layer names and tags, and can build the listed
 * scenes once as a check. Load parses into local variables, runs the build rules over them, and
 * only then writes to the settings, the layer mask and the scene manager. The reading helper keeps
 * the first error, and its checks return false so that callers can stop at once. CheckScenes walks
 * the build list that Load fills, so it is useful only after a Load that succeeded.
 */
#include "data/ContentLoader.h"

#include <algorithm>
#include <charconv>
#include <filesystem>

#include "data/JsonParser.h"
#include "data/Resources.h"
#include "data/SceneLoader.h"
#include "engine/loop/Engine.h"
#include "engine/physics/LayerMask.h"
#include "engine/scene/Scene.h"

namespace data {
namespace {

// Holds the path by reference, so the string passed in must outlive the reader. The path is copied
// into an error once there is one.
struct Reader {
    const std::string& file;
    std::optional<LoadError> error;

    bool Fail(int line, int column, std::string message) {
        // A later failure does not replace the first one. The object, type and field slots stay
        // empty because build.json describes none of these.
        if (!error) error = LoadError{file, "", "", "", line, column, std::move(message)};
        return false;
    }
    bool Fail(const JsonValue& at, std::string message) { return Fail(at.line, at.column, std::move(message)); }

    // A list of distinct non-empty names.
    bool Names(const JsonValue& list, const char* what, std::vector<std::string>& out) {
        if (!list.IsArray()) return Fail(list, std::string("expected a list of ") + what + ", got " + list.Describe());
        for (const JsonValue& item : list.items) {
            if (!item.IsString() || item.string.empty())
                return Fail(item, std::string("expected a name, got ") + item.Describe());
            // The comparison is exact, so ["Game", "Level1", "Game"] fails at its third item while
            // "game" beside "Game" passes.
            if (std::find(out.begin(), out.end(), item.string) != out.end())
                return Fail(item, Quoted(item.string) + " is listed twice");
            // No item is skipped, so with an initially empty list out[i] comes from list.items[i].
            // Load relies on that to position its errors.
            out.push_back(item.string);
        }
        return true;
    }

    bool Layer(const JsonValue& name, int index, BuildSettings::LayerNames& layers) {
        if (!name.IsString()) return Fail(name, "expected a layer name, got " + name.Describe());
        // An empty name leaves the slot as it was, so a list starting with "" keeps "Default" for
        // layer 0.
        if (name.string.empty()) return true;
        // The layer's own slot is left out of the search, so {"0": "Default"} is accepted although
        // slot 0 already holds that name. {"3": "Default"} is refused while slot 0 still has it.
        for (int i = 0; i < BuildSettings::kLayerCount; ++i)
            if (i != index && layers[i] == name.string)
                return Fail(name, "layer name " + Quoted(name.string) + " is used twice");
        layers[index] = name.string;
        return true;
    }

    bool Layers(const JsonValue& json, BuildSettings::LayerNames& layers) {
        if (json.IsArray()) {
            // Checked before the loop because each position is used directly as an index into
            // layers.
            if (json.items.size() > BuildSettings::kLayerCount) return Fail(json, "there are only 32 layers");
            for (std::size_t i = 0; i < json.items.size(); ++i)
                if (!Layer(json.items[i], static_cast<int>(i), layers)) return false;
            return true;
        }
        if (!json.IsObject()) return Fail(json, "expected {\"index\": \"name\"} or a list, got " + json.Describe());
        for (const JsonMember& m : json.members) {
            int index = -1;
            auto [ptr, ec] = std::from_chars(m.key.data(), m.key.data() + m.key.size(), index);
            // The whole key has to be a number: "3a" stops before its end, "" does not parse, and
            // "-1" or "32" parses but falls outside the range.
            if (ec != std::errc() || ptr != m.key.data() + m.key.size() || index < 0 ||
                index >= BuildSettings::kLayerCount)
                return Fail(m.line, m.column, "expected a layer index 0..31, got " + Quoted(m.key));
            if (!Layer(m.value, index, layers)) return false;
        }
        return true;
    }
};

}  // namespace

std::optional<LoadError> ContentLoader::Load(engine::Engine& engine, std::string contentRoot) {
    // The root is stored before the file is read, so it stays set even if loading then fails.
    engine.Service<Resources>().SetContentRoot(std::move(contentRoot));
    return Load(engine);
}

std::optional<LoadError> ContentLoader::Load(engine::Engine& engine) {
    Resources& resources = engine.Service<Resources>();
    const std::string path = resources.contentRoot() + "/build.json";
    JsonValue doc;
    if (auto e = JsonParser::ParseFile(path, doc)) return e;

    Reader r{path, std::nullopt};
    if (!doc.IsObject()) {
        r.Fail(doc, "build.json is {\"scenes\": [...], \"layers\": {...}, \"tags\": [...]}");
        return r.error;
    }
    std::vector<std::string> scenes;
    // Layer 0 has a name even when the file has no "layers" key.
    BuildSettings::LayerNames layers{"Default"};
    std::vector<std::string> tags;
    // Points into doc and tells a missing key from an empty list, which passes the check below.
    const JsonValue* sceneList = nullptr;
    for (const JsonMember& m : doc.members) {
        if (m.key == "scenes") {
            sceneList = &m.value;
            if (!r.Names(m.value, "scene names", scenes)) return r.error;
            for (std::size_t i = 0; i < scenes.size(); ++i) {
                std::error_code ec;
                // Checked before the name becomes part of a path, so a name with separators is not
                // looked up on disk.
                if (!Resources::IsContentName(scenes[i])) {
                    r.Fail(m.value.items[i],
                           Quoted(scenes[i]) + " is not a valid scene name (no path separators, no \"..\")");
                    return r.error;
                }
                const std::string scenePath = resources.ScenePath(scenes[i]);
                // With the error code overload, a failed file system query gives false instead of
                // throwing and is reported as a missing file.
                if (!std::filesystem::is_regular_file(scenePath, ec)) {
                    r.Fail(m.value.items[i], "scene " + Quoted(scenes[i]) + " has no file " + Excerpt(scenePath, 240));
                    return r.error;
                }
            }
        } else if (m.key == "layers") {
            r.Layers(m.value, layers);
        } else if (m.key == "tags") {
            r.Names(m.value, "tags", tags);
        } else {
            r.Fail(m.line, m.column, "unknown key " + Quoted(m.key) + " (build.json takes: scenes, layers, tags)");
        }
        // Covers the branches above that ignore the result of their call.
        if (r.error) return r.error;
    }
    if (!sceneList) {
        r.Fail(doc, "build.json needs a \"scenes\" list");
        return r.error;
    }
    // The rules may add several errors here, but the caller gets the first.
    std::vector<LoadError> broken;
    BuildReview review(path, *sceneList, scenes, broken);
    resources.rules().Check(review);
    if (!broken.empty()) return broken.front();

    // No error return follows this point, so the settings and the build list change together.
    BuildSettings& settings = resources.settings();
    settings.scenes = scenes;
    settings.layers = layers;
    engine::LayerMask::ResetLayerNames();
    for (int i = 0; i < BuildSettings::kLayerCount; ++i)
        if (!layers[i].empty()) engine::LayerMask::SetLayerName(i, layers[i]);
    settings.SetTags(std::move(tags));
    // Clearing first makes a repeated load replace the list. A scene's build index is then its
    // position in "scenes".
    engine.scenes().ClearBuild();
    for (const std::string& name : scenes)
        engine.scenes().AddToBuild(name, SceneLoader::Builder(resources, resources.ScenePath(name)));
    return std::nullopt;
}

std::vector<LoadError> ContentLoader::CheckScenes(engine::Engine& engine) {
    Resources& resources = engine.Service<Resources>();
    engine::SceneManager& scenes = engine.scenes();
    std::vector<LoadError> errors;
    for (int i = 0; i < scenes.sceneCountInBuildSettings(); ++i) {
        const std::string& name = scenes.NameAtBuildIndex(i);
        // A throwaway copy that stays building: nothing in it comes alive, and it goes
        // whole when the scope ends.
        engine::Scene scratch(engine, name, i);
        scratch.SetBuilding(true);
        std::vector<LoadError> found;
        // A returned error means failure, while the details are taken from found. The loop goes
        // on, so one broken scene does not hide errors in later ones.
        if (SceneLoader::Load(scratch, resources.ScenePath(name), resources, &found))
            errors.insert(errors.end(), found.begin(), found.end());
    }
    return errors;
}

}  // namespace data
