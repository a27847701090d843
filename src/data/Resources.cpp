/*
 * Loads assets, templates and scene files from JSON under one content folder and keeps the
 * results. Assets and templates share one Load routine that handles the cache, name check, file
 * check, parse and failure record, while each passes in its own reading step. Reading can request
 * further assets or templates, so Load is re-entrant, and an entry's `loading` flag is what ends a
 * cycle. A template also passes a trial build in a temporary scene before it counts as loaded.
 * Parsed scenes are cached separately and compared by text on each request.
 */
#include "data/Resources.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>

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
        // Passing `why` keeps the nested load from logging; its reason goes back to the reader of
        // the asset that made the reference.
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
    // The error_code overload returns false where the other would throw, so a path that cannot be
    // examined counts as no file.
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec);
}

void LogAll(const std::vector<LoadError>& errors) {
    for (const LoadError& e : errors) engine::Log::Alert(e.ToString());
}

std::string Capitalised(std::string_view word) {
    std::string out(word);
    // The cast matters because std::toupper is undefined for negative values, which a plain char
    // can hold. "asset" becomes "Asset".
    if (!out.empty()) out[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(out[0])));
    return out;
}

}  // namespace

// Registration happens here so that the engine's component types are known before any load can ask
// for them.
Resources::Resources(engine::Engine& engine) : engine_(engine) { RegisterEngineComponents(registry_); }

Resources::~Resources() = default;

const JsonValue* Resources::ParsedScene(const std::string& path, std::optional<LoadError>& error) {
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    // The stream was opened at its end, so the position is the file's size; -1 stands for a file
    // that did not open. An empty file has size 0 and still counts as read.
    const std::streamoff size = in ? static_cast<std::streamoff>(in.tellg()) : -1;
    bool read = size >= 0;
    if (read) {
        readBuffer_.resize(static_cast<std::size_t>(size));
        in.seekg(0);
        read = static_cast<bool>(in.read(readBuffer_.data(), size));
    }
    auto found = parsedScenes_.find(path);
    // The whole text is compared, so an edit that keeps the length is noticed too. On a match the
    // earlier tree is returned and nothing is parsed.
    if (read && found != parsedScenes_.end() && found->second.text == readBuffer_) return &found->second.doc;
    // The stale tree goes before the new parse, so a failed parse leaves no entry behind. Pointers
    // handed out earlier for this path dangle from here on; trees of other paths are unaffected.
    if (found != parsedScenes_.end()) parsedScenes_.erase(found);
    ParsedFile parsed;
    // A file that cannot be read is left to the parser, which says why.
    error = read ? JsonParser::Parse(readBuffer_, path, parsed.doc) : JsonParser::ParseFile(path, parsed.doc);
    if (error) return nullptr;
    // Copied rather than moved, so the buffer keeps its storage for the next read.
    parsed.text = readBuffer_;
    return &parsedScenes_.emplace(path, std::move(parsed)).first->second.doc;
}

Resources& Resources::Current() { return engine::Engine::Current().Service<Resources>(); }

std::string Resources::AssetPath(std::string_view name) const {
    return root_ + "/assets/" + std::string(name) + ".json";
}

std::string Resources::TemplatePath(std::string_view name) const {
    return root_ + "/templates/" + std::string(name) + ".json";
}

// With the root "content", "Level1" gives "content/scenes/Level1.scene.json"; the name itself is
// not checked here.
std::string Resources::ScenePath(std::string_view name) const {
    return root_ + "/scenes/" + std::string(name) + ".scene.json";
}

bool Resources::IsContentName(std::string_view name) {
    // The explicit length 3 makes the NUL part of the searched set; without it the view would end
    // before the NUL. "v1.2" passes, while "a..b" is refused even though it has no separator.
    return !name.empty() && name.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos &&
           name.find("..") == std::string_view::npos;
}

template <class T, class Read>
T* Resources::Load(Entries<T>& entries, std::string_view kind, std::string_view name,
                   std::string (Resources::*pathOf)(std::string_view) const, std::string* why, Read read,
                   void (*loaded)(T&)) {
    if (auto found = entries.find(name); found != entries.end()) {
        // One still loading is handed out as is: assets may refer to each other in cycles
        // (every one exists before any field is set), and a template may spawn itself.
        Entry<T>& e = found->second;
        if (e.ok || e.loading) return e.item.get();
        // A name that failed before is not tried again: the stored reason is handed out, and
        // without `why` the result is a silent null.
        if (why) *why = e.why;
        return nullptr;
    }
    // `entry` stays valid while nested loads insert: std::map never moves its nodes.
    Entry<T>& entry = entries[std::string(name)];
    const std::string path = (this->*pathOf)(name);
    // Each failure ends here, which leaves `item` in place and clears `loading`, so later requests
    // take the failed branch above.
    auto fail = [&](std::string reason, std::vector<LoadError> found) -> T* {
        entry.ok = false;
        entry.loading = false;
        entry.why = std::move(reason);
        entry.errors = std::move(found);
        if (why) *why = entry.why;
        return nullptr;
    };

    if (!IsContentName(name)) {
        // Never looked up on disk: such a name would reach outside the content folder.
        const std::string reason =
            Quoted(name) + " is not a valid " + std::string(kind) + " name (no path separators, no \"..\")";
        if (!why) engine::Log::Alert(reason + ".");
        return fail(reason, {LoadError{path, "", "", "", 0, 0, reason}});
    }
    if (!IsFile(path)) {
        // Callers that take `why` report it in their own error.
        if (!why)
            engine::Log::Alert(Capitalised(kind) + " " + Quoted(name) + " not found (no file " + Excerpt(path, 240) +
                               ").");
        const std::string reason = "no such " + std::string(kind) + " (no file " + Excerpt(path, 240) + ")";
        return fail(reason, {LoadError{path, "", "", "", 0, 0, reason}});
    }
    JsonValue doc;
    if (auto e = JsonParser::ParseFile(path, doc)) {
        if (!why) engine::Log::Alert(e->ToString());
        return fail("cannot be loaded: " + e->ToString(), {*e});
    }
    // Must be set before `read`: a nested request for the same name would otherwise find both
    // flags false and be told it had failed, with an empty reason.
    entry.loading = true;
    std::vector<LoadError> errors;
    read(entry.item, doc, path, errors);
    if (!errors.empty()) {
        if (!why) LogAll(errors);
        // The reason is built before the list is moved into the entry, as it quotes the first
        // error.
        std::string reason = "cannot be loaded: " + errors.front().ToString();
        return fail(std::move(reason), std::move(errors));
    }
    entry.loading = false;
    entry.ok = true;
    // Runs after `ok` is set, and innermost loads come first: if A refers to B and B back to A,
    // B's callback runs while A is still being read and may see A's fields unset.
    if (loaded) loaded(*entry.item);
    return entry.item.get();
}

engine::Object* Resources::LoadAsset(std::string_view name, std::string* why) {
    auto read = [&](std::unique_ptr<engine::Object>& asset, const JsonValue& doc, const std::string& path,
                    std::vector<LoadError>& errors) {
        const JsonValue* type = doc.Find("type");
        if (!doc.IsObject() || !type || !type->IsString())
            return errors.push_back(LoadError{path, "", "", "", doc.line, doc.column,
                                              "an asset file is {\"type\": \"AssetType\", ...fields}"});
        // `asset` is the cache entry's own item, so from here on a cyclic reference finds the
        // object, before its fields are read.
        asset = registry_.CreateAsset(type->string);
        if (!asset)
            return errors.push_back(
                LoadError{path, "", "", "", type->line, type->column, "unknown asset type " + Quoted(type->string)});
        asset->SetName(std::string(name));
        AssetScope scope(*this);
        FieldReader reader(doc, scope, FieldReader::Pass::All, errors,
                           FieldReader::Where{path, "", type->string});
        // "type" was consumed above; reserving it keeps it from being reported as an unknown
        // field.
        reader.Reserve("type");
        registry_.VisitAssetFields(*asset, reader);
        reader.ReportUnknownFields();
        // The content rules see only an asset whose fields were all read without error. They add
        // to the same list, so a broken rule fails the load as well.
        if (!errors.empty()) return;
        AssetReview review(*asset, type->string, path, doc, errors);
        rules_.Check(review);
    };
    auto enable = [](engine::Object& loaded) {
        if (auto* asset = dynamic_cast<Asset*>(&loaded)) asset->OnEnable();
    };
    // The plus turns the lambda into a function pointer, which template deduction needs for the
    // `loaded` parameter.
    return Load(assets_, "asset", name, &Resources::AssetPath, why, read, +enable);
}

const std::vector<LoadError>& Resources::AssetErrors(std::string_view name) const {
    static const std::vector<LoadError> none;
    auto found = assets_.find(name);
    return found == assets_.end() ? none : found->second.errors;
}

const std::vector<LoadError>& Resources::TemplateErrors(std::string_view name) const {
    static const std::vector<LoadError> none;
    auto found = templates_.find(name);
    return found == templates_.end() ? none : found->second.errors;
}

std::vector<engine::Object*> Resources::LoadedAssets() const {
    std::vector<engine::Object*> out;
    for (const auto& [name, entry] : assets_)
        if (entry.ok) out.push_back(entry.item.get());
    return out;
}

const std::vector<engine::Object*>& Resources::AllAssets() {
    if (scannedAll_) return all_;
    // Set before the loads below, so a nested call returns the list as filled so far instead of
    // scanning again.
    scannedAll_ = true;
    std::vector<std::string> names;
    std::error_code ec;
    for (std::filesystem::directory_iterator it(root_ + "/assets", ec), end; !ec && it != end; it.increment(ec)) {
        const std::filesystem::path& p = it->path();
        if (p.extension() == ".json" && it->is_regular_file(ec)) names.push_back(p.stem().string());
    }
    // Directory order is unspecified; sorting makes load order and result the same on each run.
    std::sort(names.begin(), names.end());
    for (const std::string& n : names)
        if (engine::Object* a = LoadAsset(n)) all_.push_back(a);
    return all_;
}

const Template* Resources::LoadTemplate(std::string_view name, std::string* why) {
    auto read = [&](std::unique_ptr<Template>& tmpl, JsonValue& doc, const std::string& path,
                    std::vector<LoadError>& errors) {
        if (!doc.IsObject())
            return errors.push_back(
                LoadError{path, "", "", "", doc.line, doc.column, "a template file is one object description"});
        // The template takes over the parsed tree, so positions for later errors come from
        // `tmpl->root()` and no longer from `doc`.
        tmpl = std::make_unique<Template>(*this, std::string(name), path, std::move(doc));
        // A check copies the templates it names, which are checked first: this nesting is
        // bounded as a copy's is, or a long chain of templates would exhaust the stack.
        if (templateChecks_ >= ObjectBuilder::kMaxTemplateDepth)
            return errors.push_back(LoadError{path, "", "", "", tmpl->root().line, tmpl->root().column,
                                              "templates nest more than " +
                                                  std::to_string(ObjectBuilder::kMaxTemplateDepth) +
                                                  " deep here (the limit)"});
        // Checked once by building a throwaway copy, so a broken template fails the scene
        // that names it instead of a later Instantiate in the middle of play.
        ++templateChecks_;
        engine::Scene scratch(engine_, "template check", -1);
        scratch.SetBuilding(true);
        ObjectBuilder builder(*this, errors);
        // The returned root is not needed: what the builder added to `errors` decides, and the
        // copy goes away with `scratch`.
        builder.BuildTemplate(*tmpl, scratch, nullptr);
        // This counts nesting, not a total. With the limit at 16, sixteen nested checks start at
        // counts 0 to 15 and a seventeenth is refused; templates checked one after another do not
        // add up.
        --templateChecks_;
    };
    return Load(templates_, "template", name, &Resources::TemplatePath, why, read);
}

}  // namespace data
