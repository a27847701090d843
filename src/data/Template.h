#pragma once
// Template: an object tree described by content/templates/<Name>.json (one object, the
// same description as a scene object; it may itself be an instance of another template).
// Every Build makes a fresh, independent copy whose internal references point at the
// copy's own objects. Templates are made by Resources, checked once when first loaded,
// and live for the whole run.
#include <memory>
#include <string>

#include "data/JsonValue.h"
#include "engine/scene/ObjectTemplate.h"

namespace data {

class Resources;

class Template final : public engine::ObjectTemplate {
public:
    Template(Resources& resources, std::string name, std::string file, JsonValue root);
    ~Template() override;

    const std::string& name() const override { return name_; }
    const std::string& file() const { return *file_; }
    // The same, for what a copy keeps after its build (every copy shares the one string).
    const std::shared_ptr<const std::string>& sharedFile() const { return file_; }
    const JsonValue& root() const { return root_; }

    // Logs every error and returns null when the copy cannot be built; nothing of a
    // failed copy stays in the scene.
    engine::SceneObject* Build(engine::Scene& scene, engine::Transform* parent) const override;

private:
    Resources& resources_;
    std::string name_;
    std::shared_ptr<const std::string> file_;
    JsonValue root_;
};

}  // namespace data
