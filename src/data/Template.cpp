/*
 * Builds copies of a loaded description, each Build with its own ObjectBuilder and error list, so
 * the outcome of one copy does not colour the next.
 */
#include "data/Template.h"

#include "data/ObjectBuilder.h"
#include "data/Resources.h"
#include "engine/log/Log.h"

namespace data {

Template::Template(Resources& resources, std::string name, std::string file, JsonValue root)
    : resources_(resources), name_(std::move(name)), file_(std::make_shared<const std::string>(std::move(file))), root_(std::move(root)) {}

Template::~Template() = default;

engine::SceneObject* Template::Build(engine::Scene& scene, engine::Transform* parent) const {
    std::vector<LoadError> errors;
    ObjectBuilder builder(resources_, errors);
    engine::SceneObject* root = builder.BuildTemplate(*this, scene, parent);
    if (errors.empty()) return root;
    // The builder can report errors and still return a root, so that partial tree goes before the
    // caller gets null.
    if (root) ObjectBuilder::Discard(*root);
    for (const LoadError& e : errors) engine::Log::Alert(e.ToString());
    return nullptr;
}

}  // namespace data
