#pragma once
// ContentRules: what a game asks of its content beyond well-formed files ("position 0 of
// the build is the main scene", "a level scene has an environment root", "the loader
// asset names its progression"). The game adds its rules once, before loading; the
// content loader checks the build list with them, the scene loader every scene file it
// builds (before anything of it comes alive), Resources every asset it reads. A rule
// reports through its review, so its errors name the file, object, field and position
// like every other load error, and the file fails to load as a whole.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "data/JsonValue.h"
#include "data/LoadError.h"

namespace engine {
class Object;
}

namespace data {

class SceneReview;

// What a build rule sees: the scene names of build.json in order.
class BuildReview {
public:
    BuildReview(const std::string& file, const JsonValue& list, const std::vector<std::string>& scenes,
                std::vector<LoadError>& errors);
    const std::vector<std::string>& scenes() const { return scenes_; }
    // About the entry at `index`, or about the list as a whole when it has no such entry.
    void Fail(std::size_t index, std::string message);

private:
    const std::string& file_;
    const JsonValue& list_;
    const std::vector<std::string>& scenes_;
    std::vector<LoadError>& errors_;
};

// What an asset rule sees: the asset whose fields were just read from its file.
class AssetReview {
public:
    AssetReview(engine::Object& asset, std::string type, const std::string& file, const JsonValue& doc,
                std::vector<LoadError>& errors);
    engine::Object& asset() const { return asset_; }
    // About `field` (a path such as "levels[1].levels"): at its value when the file has
    // it, else at the nearest part of it the file has, else at the asset's opening brace.
    void Fail(std::string_view field, std::string message);

private:
    engine::Object& asset_;
    std::string type_;
    const std::string& file_;
    const JsonValue& doc_;
    std::vector<LoadError>& errors_;
};

class ContentRules {
public:
    using BuildRule = std::function<void(BuildReview&)>;
    using SceneRule = std::function<void(SceneReview&)>;
    using AssetRule = std::function<void(AssetReview&)>;

    void AddBuildRule(BuildRule rule) { build_.push_back(std::move(rule)); }
    void AddSceneRule(SceneRule rule) { scene_.push_back(std::move(rule)); }
    void AddAssetRule(AssetRule rule) { asset_.push_back(std::move(rule)); }

    void Check(BuildReview& review) const;
    void Check(SceneReview& review) const;
    void Check(AssetReview& review) const;

private:
    std::vector<BuildRule> build_;
    std::vector<SceneRule> scene_;
    std::vector<AssetRule> asset_;
};

}  // namespace data
