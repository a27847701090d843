#include "app/validate/ContentValidator.h"

#include <algorithm>
#include <filesystem>

#include "app/GameContentRules.h"
#include "app/GameTypes.h"
#include "app/validate/ProgressionCheck.h"
#include "app/validate/SingletonAssets.h"
#include "app/validate/ValidateRules.h"
#include "data/ContentLoader.h"
#include "data/ObjectBuilder.h"
#include "data/Resources.h"
#include "data/SceneLoader.h"
#include "data/SceneReview.h"
#include "engine/loop/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "game/levels/LevelLoader.h"

namespace app {
namespace {

// The names of the files in `folder` that end in `suffix`, the suffix taken off, sorted.
std::vector<std::string> NamesIn(const std::string& folder, const std::string& suffix) {
    std::vector<std::string> names;
    std::error_code ec;
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string file = it->path().filename().string();
        if (file.size() > suffix.size() && file.ends_with(suffix) && it->is_regular_file(ec))
            names.push_back(file.substr(0, file.size() - suffix.size()));
    }
    std::sort(names.begin(), names.end());
    return names;
}

struct Folder {
    const char* folder;
    const char* suffix;
    Validation::Kind kind;
};
constexpr Folder kFolders[] = {
    {"/assets", ".json", Validation::Kind::Asset},
    {"/templates", ".json", Validation::Kind::Template},
    {"/scenes", ".scene.json", Validation::Kind::Scene},
};

class Checker {
public:
    Checker(const std::string& root, Validation& out) : out_(out) {
        resources_.SetContentRoot(root);
        RegisterGameTypes(resources_.registry());
        AddGameContentRules(resources_.rules());
        rules_.AddTo(resources_.rules());
    }

    void All() {
        const std::string build = resources_.contentRoot() + "/build.json";
        out_.files.push_back({Validation::Kind::Build, build});
        if (auto error = data::ContentLoader::Load(engine_)) {
            // Nothing else loads without it; the files are still known, so naming one works.
            out_.blocked = true;
            Add(build, {*error});
            for (const auto& [folder, suffix, kind] : kFolders)
                for (const std::string& name : NamesIn(resources_.contentRoot() + folder, suffix))
                    out_.files.push_back({kind, resources_.contentRoot() + folder + "/" + name + suffix});
            return;
        }
        for (const std::string& name : NamesIn(resources_.contentRoot() + "/assets", ".json")) Asset(name);
        for (const data::LoadError& e : SingletonAssets::Check(resources_)) Add(e.file, {e});
        for (const std::string& name : NamesIn(resources_.contentRoot() + "/templates", ".json")) Template(name);
        const std::vector<std::string>& built = resources_.settings().scenes;
        for (std::size_t i = 0; i < built.size(); ++i) Scene(built[i], static_cast<int>(i));
        for (const std::string& name : NamesIn(resources_.contentRoot() + "/scenes", ".scene.json"))
            if (std::find(built.begin(), built.end(), name) == built.end()) Scene(name, -1);
        if (const auto* progression = Progression()) Add(build, ProgressionCheck::Run(resources_, *progression, built));
    }

private:
    // The main scene's, else (when it does not load) that of the first level loader.
    const CorvelFramework::Game::LevelSystem::LevelSystem* Progression() {
        if (rules_.progression()) return rules_.progression();
        for (const auto* loader : resources_.LoadAllAssets<GameAssets::Scripts::Level::LevelLoader>())
            if (loader->levelSystem) return loader->levelSystem;
        return nullptr;
    }

    void Add(const std::string& file, const std::vector<data::LoadError>& errors) {
        for (const data::LoadError& e : errors) out_.problems.push_back({file, e});
    }

    void Asset(const std::string& name) {
        const std::string path = resources_.AssetPath(name);
        out_.files.push_back({Validation::Kind::Asset, path});
        std::string why;  // taken so the load logs nothing: its errors are reported here
        if (!resources_.LoadAsset(name, &why)) Add(path, resources_.AssetErrors(name));
    }

    // A template that loads is also checked like a scene (a copy of it, reviewed), so
    // its own references and lists are checked even where no scene places it yet.
    void Template(const std::string& name) {
        const std::string path = resources_.TemplatePath(name);
        out_.files.push_back({Validation::Kind::Template, path});
        std::string why;
        const data::Template* tmpl = resources_.LoadTemplate(name, &why);
        if (!tmpl) return Add(path, resources_.TemplateErrors(name));
        // A name no scene can have, so only the rules for any file of objects apply.
        engine::Scene scratch(engine_, std::string(ValidateRules::kTemplatePrefix) + name, -1);
        scratch.SetBuilding(true);
        std::vector<data::LoadError> errors;
        data::ObjectBuilder builder(resources_, errors);
        engine::SceneObject* root = builder.BuildTemplate(*tmpl, scratch, nullptr);
        if (errors.empty()) {
            data::SceneReview review(scratch, tmpl->file(), tmpl->root(), builder.placed(), resources_.registry(),
                                     errors);
            resources_.rules().Check(review);
        }
        if (root) data::ObjectBuilder::Discard(*root);
        Add(path, errors);
    }

    // Built in a scene that stays building, so nothing in it comes alive; it goes whole
    // at the end of the call. `buildIndex` -1: a scene file the build does not list.
    void Scene(const std::string& name, int buildIndex) {
        const std::string path = resources_.ScenePath(name);
        out_.files.push_back({Validation::Kind::Scene, path});
        if (buildIndex < 0)
            out_.problems.push_back({path, data::LoadError{path, "", "", "", 0, 0,
                                                           "build.json does not list scene " + data::Quoted(name) +
                                                               ", so it is never played"}});
        engine::Scene scratch(engine_, name, buildIndex);
        scratch.SetBuilding(true);
        std::vector<data::LoadError> errors;
        if (data::SceneLoader::Load(scratch, path, resources_, &errors)) Add(path, errors);
    }

    Validation& out_;
    ValidateRules rules_;  // before the engine: the engine's rules point at it
    engine::Engine engine_;
    data::Resources& resources_ = engine_.Service<data::Resources>();
};

}  // namespace

Validation ContentValidator::Run() const {
    Validation out;
    Checker checker(root_, out);
    checker.All();
    return out;
}

}  // namespace app
