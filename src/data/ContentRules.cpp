/*
 * Turns the complaints of content rules into load errors with a position, and runs the registered
 * rules in the order they were added. Reviews refer to the caller's data and error list, so they
 * must not outlive them.
 */
#include "data/ContentRules.h"

#include "data/SceneReview.h"

namespace data {

BuildReview::BuildReview(const std::string& file, const JsonValue& list, const std::vector<std::string>& scenes,
                         std::vector<LoadError>& errors)
    : file_(file), list_(list), scenes_(scenes), errors_(errors) {}

void BuildReview::Fail(std::size_t index, std::string message) {
    // With two scenes, index 1 gives the second entry's position and index 2 that of the list.
    const JsonValue& at = index < list_.items.size() ? list_.items[index] : list_;
    errors_.push_back(LoadError{file_, "", "", "", at.line, at.column, std::move(message)});
}

AssetReview::AssetReview(engine::Object& asset, std::string type, const std::string& file, const JsonValue& doc,
                         std::vector<LoadError>& errors)
    : asset_(asset), type_(std::move(type)), file_(file), doc_(doc), errors_(errors) {}

void AssetReview::Fail(std::string_view field, std::string message) {
    const JsonValue& at = doc_.Deepest(field);
    errors_.push_back(LoadError{file_, "", type_, std::string(field), at.line, at.column, std::move(message)});
}

// An error does not stop the loop, so later rules still report theirs.
void ContentRules::Check(BuildReview& review) const {
    for (const BuildRule& rule : build_) rule(review);
}

void ContentRules::Check(SceneReview& review) const {
    for (const SceneRule& rule : scene_) rule(review);
}

void ContentRules::Check(AssetReview& review) const {
    for (const AssetRule& rule : asset_) rule(review);
}

}  // namespace data
