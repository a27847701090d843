#pragma once
// Asset: base of data assets, the shared configuration objects that live in
// content/assets/<Name>.json as {"type": "GameConfig", ...fields}. An asset is made
// once, on first use, and lives for the whole run (Resources owns it), so components
// and other assets keep plain pointers to it. Its name is its file name.
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/Object.h"

namespace data {

class Asset : public engine::Object {
public:
    ~Asset() override;
    virtual void Fields(engine::FieldVisitor&) {}
    // Runs once, right after the asset's fields were read from its file.
    virtual void OnEnable() {}
};

}  // namespace data
