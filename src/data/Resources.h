#pragma once
// Resources: the per-engine store of data assets (any registered asset type: data::Asset
// subclasses, Material, AudioClip ...) and templates, read from a content
// folder (assets/<Name>.json, templates/<Name>.json). Each is loaded once, on first use,
// and kept for the whole run, so plain pointers to them stay valid; a file that fails
// to load is reported once and stays failed. It also owns the type registry and the
// build settings the loaders check against.
//
//   auto& res = engine.Service<data::Resources>();
//   res.SetContentRoot("content");
//   auto* config = data::Resources::Get<GameConfig>("GameConfig");   // current engine
//   for (auto* part : data::Resources::LoadAll<UpgradePart>()) ...
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/Asset.h"
#include "data/BuildSettings.h"
#include "data/ComponentRegistry.h"
#include "data/ContentRules.h"
#include "data/JsonValue.h"
#include "data/LoadError.h"
#include "data/Template.h"

namespace engine {
class Engine;
}

namespace data {

class Resources {
public:
    explicit Resources(engine::Engine& engine);
    ~Resources();
    Resources(const Resources&) = delete;
    Resources& operator=(const Resources&) = delete;

    // The service of the current engine.
    static Resources& Current();

    engine::Engine& engine() const { return engine_; }
    ComponentRegistry& registry() { return registry_; }
    const ComponentRegistry& registry() const { return registry_; }
    // The game's rules for its content, checked by every load.
    ContentRules& rules() { return rules_; }
    const ContentRules& rules() const { return rules_; }
    BuildSettings& settings() { return settings_; }
    const BuildSettings& settings() const { return settings_; }

    // Set before the first load; what was loaded stays loaded.
    void SetContentRoot(std::string root) { root_ = std::move(root); }
    const std::string& contentRoot() const { return root_; }
    std::string AssetPath(std::string_view name) const;
    std::string TemplatePath(std::string_view name) const;
    std::string ScenePath(std::string_view name) const;
    // Asset, template and scene names are file names inside the content folder: not
    // empty, no path separator, no "..", no NUL (the file system would cut the name there).
    static bool IsContentName(std::string_view name);

    // Null when there is no such file or it failed to load; `why` then says which.
    [[nodiscard]] engine::Object* LoadAsset(std::string_view name, std::string* why = nullptr);
    template <class T>
    T* GetAsset(std::string_view name) {
        return dynamic_cast<T*>(LoadAsset(name));
    }
    // Every asset of type T or derived from it, in file-name order (loads the folder).
    template <class T>
    std::vector<T*> LoadAllAssets() {
        std::vector<T*> out;
        for (engine::Object* a : AllAssets())
            if (T* t = dynamic_cast<T*>(a)) out.push_back(t);
        return out;
    }
    [[nodiscard]] const Template* LoadTemplate(std::string_view name, std::string* why = nullptr);
    // Every error of the file of a load that failed (empty when it loaded or was never
    // asked for): tools report each file's own problems, not only the first.
    const std::vector<LoadError>& AssetErrors(std::string_view name) const;
    const std::vector<LoadError>& TemplateErrors(std::string_view name) const;
    // The parsed form of a scene file: parsed once, again only when the file's text has
    // changed since, so a scene rebuilt for every restart and level starts from the same
    // tree. The file is read every time (the text decides, not the file system's clock).
    // Null when the file cannot be read or parsed; `error` then says why (a failure is
    // not kept: the next call tries again).
    [[nodiscard]] const JsonValue* ParsedScene(const std::string& path, std::optional<LoadError>& error);

    // The assets loaded so far, in name order (for tools and writers).
    std::vector<engine::Object*> LoadedAssets() const;

    // Facades on the current engine's service.
    [[nodiscard]] static engine::Object* Load(std::string_view name) { return Current().LoadAsset(name); }
    template <class T>
    static T* Get(std::string_view name) {
        return Current().GetAsset<T>(name);
    }
    template <class T>
    static std::vector<T*> LoadAll() {
        return Current().LoadAllAssets<T>();
    }

private:
    template <class T>
    struct Entry {
        std::unique_ptr<T> item;  // kept even when its fields failed: others may point at it
        bool ok = false;
        bool loading = false;
        std::string why;
        std::vector<LoadError> errors;  // of a failed load
    };
    template <class T>
    using Entries = std::map<std::string, Entry<T>, std::less<>>;

    // The steps both loaders share: the cache, the file's presence, the parse and the
    // failure bookkeeping. `read(item, doc, path, errors)` makes the item from the parsed
    // file and reads or checks it; `loaded` runs once a first load succeeded.
    template <class T, class Read>
    T* Load(Entries<T>& entries, std::string_view kind, std::string_view name,
            std::string (Resources::*pathOf)(std::string_view) const, std::string* why, Read read,
            void (*loaded)(T&) = nullptr);
    const std::vector<engine::Object*>& AllAssets();

    struct ParsedFile {
        std::string text;  // what `doc` was parsed from
        JsonValue doc;
    };

    engine::Engine& engine_;
    std::string root_ = "content";
    std::map<std::string, ParsedFile, std::less<>> parsedScenes_;
    std::string readBuffer_;  // the text just read, kept for its storage
    ComponentRegistry registry_;
    BuildSettings settings_;
    ContentRules rules_;
    Entries<engine::Object> assets_;
    Entries<Template> templates_;
    std::vector<engine::Object*> all_;
    bool scannedAll_ = false;
    int templateChecks_ = 0;  // template checks under way, nested
};

}  // namespace data
