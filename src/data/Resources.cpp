#include "data/Resources.h"

#include <algorithm>
#include <filesystem>

#include "data/EngineComponents.h"
#include "data/FieldReader.h"
#include "data/JsonParser.h"
#include "data/ObjectBuilder.h"
#include "engine/log/Log.h"
#include "engine/loop/Engine.h"
#include "engine/scene/Scene.h"

namespace data {
namespace {

// Assets are shared configuration: they cannot point into a scene.
class AssetScope final : public ReadScope {
public:
    explicit AssetScope(Resources& resources) : resources_(resources) {}
    engine::SceneObject* FindObject(std::string_view, std::string& why) override {
        why = "an asset cannot reference scene objects";
        return nullptr;
    }
    engine::Object* FindAsset(std::string_view name, std::string& why) override {
        return resources_.LoadAsset(name, &why);
    }
    const engine::ObjectTemplate* FindTemplate(std::string_view name, std::string& why) override {
        return resources_.LoadTemplate(name, &why);
    }
    const ComponentRegistry& registry() const override { return resources_.registry(); }

private:
    Resources& resources_;
};

bool IsFile(const std::string& path) {
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec);
}

void LogAll(const std::vector<LoadError>& errors) {
    for (const LoadError& e : errors) engine::Log::Error(e.ToString());
}

}  // namespace

Resources::Resources(engine::Engine& engine) : engine_(engine) { RegisterEngineComponents(registry_); }

Resources::~Resources() = default;

Resources& Resources::Current() { return engine::Engine::Current().Service<Resources>(); }

std::string Resources::AssetPath(std::string_view name) const {
    return root_ + "/assets/" + std::string(name) + ".json";
}

std::string Resources::TemplatePath(std::string_view name) const {
    return root_ + "/templates/" + std::string(name) + ".json";
}

std::string Resources::ScenePath(std::string_view name) const {
    return root_ + "/scenes/" + std::string(name) + ".scene.json";
}

engine::Object* Resources::LoadAsset(std::string_view name, std::string* why) {
    auto found = assets_.find(name);
    if (found != assets_.end()) {
        // An asset still reading its fields is handed out as is: assets may refer to
        // each other in cycles, and every one exists before any field is set.
        AssetEntry& e = found->second;
        if (e.ok || e.loading) return e.asset.get();
        if (why) *why = e.why;
        return nullptr;
    }
    AssetEntry& entry = assets_[std::string(name)];
    const std::string path = AssetPath(name);
    std::vector<LoadError> errors;
    auto fail = [&](std::string reason) -> engine::Object* {
        entry.ok = false;
        entry.loading = false;
        entry.why = std::move(reason);
        if (why) *why = entry.why;
        return nullptr;
    };

    if (name.empty() || name.find('/') != std::string_view::npos || !IsFile(path)) {
        // Callers that take `why` report it in their own error.
        if (!why) engine::Log::Error("Asset '" + std::string(name) + "' not found (no file " + path + ").");
        return fail("no such asset (no file " + path + ")");
    }
    JsonValue doc;
    if (auto e = JsonParser::ParseFile(path, doc)) {
        engine::Log::Error(e->ToString());
        return fail("cannot be loaded: " + e->ToString());
    }
    const JsonValue* type = doc.Find("type");
    if (!doc.IsObject() || !type || !type->IsString()) {
        LoadError e{path, "", "", "", doc.line, doc.column, "an asset file is {\"type\": \"AssetType\", ...fields}"};
        engine::Log::Error(e.ToString());
        return fail("cannot be loaded: " + e.ToString());
    }
    entry.asset = registry_.CreateAsset(type->string);
    if (!entry.asset) {
        LoadError e{path, "", "", "", type->line, type->column, "unknown asset type '" + type->string + "'"};
        engine::Log::Error(e.ToString());
        return fail("cannot be loaded: " + e.ToString());
    }
    entry.asset->SetName(std::string(name));
    entry.loading = true;

    // `entry` stays valid while nested loads insert: std::map never moves its nodes.
    AssetScope scope(*this);
    FieldReader reader(doc, scope, FieldReader::Pass::All, errors,
                       LoadError{path, "", type->string, "", 0, 0, ""});
    reader.Reserve("type");
    registry_.VisitAssetFields(*entry.asset, reader);
    reader.ReportUnknownFields();
    if (!errors.empty()) {
        LogAll(errors);
        return fail("cannot be loaded: " + errors.front().ToString());
    }
    entry.loading = false;
    entry.ok = true;
    if (auto* asset = dynamic_cast<Asset*>(entry.asset.get())) asset->OnEnable();
    return entry.asset.get();
}

std::vector<engine::Object*> Resources::LoadedAssets() const {
    std::vector<engine::Object*> out;
    for (const auto& [name, entry] : assets_)
        if (entry.ok) out.push_back(entry.asset.get());
    return out;
}

const std::vector<engine::Object*>& Resources::AllAssets() {
    if (scannedAll_) return all_;
    scannedAll_ = true;
    std::vector<std::string> names;
    std::error_code ec;
    for (std::filesystem::directory_iterator it(root_ + "/assets", ec), end; !ec && it != end; it.increment(ec)) {
        const std::filesystem::path& p = it->path();
        if (p.extension() == ".json" && it->is_regular_file(ec)) names.push_back(p.stem().string());
    }
    std::sort(names.begin(), names.end());
    for (const std::string& n : names)
        if (engine::Object* a = LoadAsset(n)) all_.push_back(a);
    return all_;
}

const Template* Resources::LoadTemplate(std::string_view name, std::string* why) {
    auto found = templates_.find(name);
    if (found != templates_.end()) {
        // One still being checked is handed out: a template may spawn itself.
        TemplateEntry& e = found->second;
        if (e.ok || e.loading) return e.tmpl.get();
        if (why) *why = e.why;
        return nullptr;
    }
    TemplateEntry& entry = templates_[std::string(name)];
    const std::string path = TemplatePath(name);
    auto fail = [&](std::string reason) -> const Template* {
        entry.ok = false;
        entry.loading = false;
        entry.why = std::move(reason);
        if (why) *why = entry.why;
        return nullptr;
    };

    if (name.empty() || name.find('/') != std::string_view::npos || !IsFile(path)) {
        if (!why) engine::Log::Error("Template '" + std::string(name) + "' not found (no file " + path + ").");
        return fail("no such template (no file " + path + ")");
    }
    JsonValue doc;
    if (auto e = JsonParser::ParseFile(path, doc)) {
        engine::Log::Error(e->ToString());
        return fail("cannot be loaded: " + e->ToString());
    }
    if (!doc.IsObject()) {
        LoadError e{path, "", "", "", doc.line, doc.column, "a template file is one object description"};
        engine::Log::Error(e.ToString());
        return fail("cannot be loaded: " + e.ToString());
    }
    entry.tmpl = std::make_unique<Template>(*this, std::string(name), path, std::move(doc));
    entry.loading = true;

    // Checked once by building a throwaway copy, so a broken template fails the scene
    // that names it instead of a later Instantiate in the middle of play.
    std::vector<LoadError> errors;
    {
        engine::Scene scratch(engine_, "template check", -1);
        scratch.SetBuilding(true);
        ObjectBuilder builder(*this, errors);
        builder.BuildTemplate(*entry.tmpl, scratch, nullptr);
    }
    if (!errors.empty()) {
        LogAll(errors);
        return fail("cannot be loaded: " + errors.front().ToString());
    }
    entry.loading = false;
    entry.ok = true;
    return entry.tmpl.get();
}

}  // namespace data
