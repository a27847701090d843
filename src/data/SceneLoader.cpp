/*
 * Turns a scene file into live objects in three stages: the parsed tree comes from Resources,
 * ObjectBuilder makes the objects while the scene is marked as building, and the content rules
 * then judge the result. One error list runs through all stages and decides whether the new roots
 * are discarded or finished.
 */
#include "data/SceneLoader.h"

#include "data/JsonParser.h"
#include "data/ObjectBuilder.h"
#include "data/Resources.h"
#include "engine/log/Log.h"
#include "engine/loop/Engine.h"

namespace data {

std::optional<LoadError> SceneLoader::Load(engine::Scene& scene, const std::string& path, Resources& resources,
                                           std::vector<LoadError>* all) {
    std::vector<LoadError> errors;
    auto finish = [&]() -> std::optional<LoadError> {
        if (errors.empty()) return std::nullopt;
        // Copied first, because the list may be moved into `all` next.
        LoadError first = errors.front();
        if (all) *all = std::move(errors);
        return first;
    };

    std::optional<LoadError> unread;
    const JsonValue* parsed = resources.ParsedScene(path, unread);
    if (!parsed) {
        errors.push_back(std::move(*unread));
        return finish();
    }
    const JsonValue& doc = *parsed;
    const JsonValue* objects = doc.Find("objects");
    if (!doc.IsObject() || !objects || !objects->IsArray()) {
        errors.push_back(LoadError{path, "", "", "", doc.line, doc.column,
                                   "a scene file is {\"objects\": [ ... ]}"});
        return finish();
    }
    // Unknown keys do not stop the build, so one load reports them together with mistakes in the
    // objects, but they still make it fail.
    for (const JsonMember& m : doc.members)
        if (m.key != "objects")
            errors.push_back(LoadError{path, "", "", "", m.line, m.column,
                                       "unknown key " + Quoted(m.key) + " (a scene file takes: objects)"});

    // Remembered so that both exits restore the caller's state instead of simply clearing the
    // flag.
    const bool wasBuilding = scene.building();
    scene.SetBuilding(true);
    std::vector<engine::SceneObject*> made;
    ObjectBuilder builder(resources, errors);
    builder.BuildScene(*objects, path, scene, made);
    if (errors.empty()) {
        // The game's rules see the whole file built, before anything of it comes alive.
        SceneReview review(scene, path, *objects, builder.placed(), resources.registry(), errors);
        resources.rules().Check(review);
    }
    if (!errors.empty()) {
        for (engine::SceneObject* root : made) ObjectBuilder::Discard(*root);
        scene.SetBuilding(wasBuilding);
        return finish();
    }
    scene.SetBuilding(wasBuilding);
    // Finishing waits until all roots exist and the flag is restored. A scene that was already
    // building gets no finishing here.
    if (!wasBuilding) {
        for (engine::SceneObject* root : made) {
            engine::Ref<engine::SceneObject> alive(root);
            if (alive) scene.engine().lifecycle().FinishConstruction(*root);
        }
    }
    return std::nullopt;
}

engine::SceneBuilder SceneLoader::Builder(Resources& resources, std::string path) {
    // `resources` is captured by reference and must outlive the returned builder; the path is the
    // builder's own. An empty result from Load means success.
    return [&resources, path = std::move(path)](engine::Scene& scene) {
        std::vector<LoadError> errors;
        if (!Load(scene, path, resources, &errors)) return true;
        for (const LoadError& e : errors) engine::Log::Alert(e.ToString());
        return false;
    };
}

}  // namespace data
