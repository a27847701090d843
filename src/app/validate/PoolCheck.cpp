/*
 * Collects the pool names of the main scene, then tests what each reviewed scene asks for against
 * them. The main scene has to be reviewed first, because level scenes are skipped until havePools_
 * is set. Requests come from a scene's components directly and, through RequestsOf, from the
 * templates their fields hold; CheckRequest turns a missing name into a problem. The pool names
 * and the cached template requests live in the object, so the same PoolCheck must be used for the
 * main scene and its levels.
 */
#include "app/validate/PoolCheck.h"

#include <typeinfo>

#include "app/validate/PoolRequests.h"
#include "app/validate/ReferenceFields.h"
#include "data/LoadError.h"
#include "data/Resources.h"
#include "data/SceneReview.h"
#include "engine/loop/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/services/PoolManager.h"
#include "game/services/VFXManager.h"

namespace app {
namespace {

using GameAssets::Scripts::PoolManager;

const char* const kNoSuchPool = "; the main scene's PoolManager has no pool of that name";

std::string TypeName(engine::Engine& engine, const engine::Component& c) {
    return engine.Service<data::Resources>().registry().NameOf(typeid(c));
}

}  // namespace

void PoolCheck::ReviewMainScene(data::SceneReview& review) {
    const auto managers = review.Components<PoolManager>(true);
    // Without a manager havePools_ stays false and no requests are checked, here or in the levels;
    // otherwise every pool asked for would be reported as missing.
    if (managers.empty())
        return review.Fail("the main scene needs an active PoolManager (every pool and effect is taken from it)");
    if (review.Components<VFXManager>(true).empty())
        review.Fail("the main scene needs an active VFXManager (it plays the effects)");
    const PoolManager& manager = *managers.front();
    havePools_ = true;
    for (std::size_t i = 0; i < manager.pools.size(); ++i) {
        const PoolManager::Pool& pool = manager.pools[i];
        // The name counts as present even when the template is missing, so such a pool gives the
        // problem below and not another one for each scene that asks for it.
        pools_.insert(pool.Name);
        if (!pool.Template)
            review.Fail(manager, "pools[" + std::to_string(i) + "].Template",
                        "pool " + data::Quoted(pool.Name) + " has no template, so it cannot be filled");
    }
    CheckRequests(review);
}

void PoolCheck::ReviewLevelScene(data::SceneReview& review) {
    if (havePools_) CheckRequests(review);
}

void PoolCheck::CheckRequests(data::SceneReview& review) {
    engine::Engine& engine = review.scene().engine();
    // Local to one scene, so a name missing in two scenes is reported in both. Direct and template
    // requests share it.
    std::set<std::string> reported;
    std::vector<std::string> names;
    for (engine::Component* c : review.Components<engine::Component>(false)) {
        names.clear();
        PoolRequests::Append(*c, names);
        for (const std::string& name : names) CheckRequest(review, *c, "", "", {name, ""}, reported);
        for (const ReferenceFields::Reference& field : ReferenceFields::Of(*c)) {
            if (!field.tmpl) continue;
            const std::string via = "template " + data::Quoted(field.tmpl->name()) + " holds ";
            for (const Request& r : RequestsOf(*field.tmpl, engine))
                CheckRequest(review, *c, field.path, via, r, reported);
        }
    }
}

void PoolCheck::CheckRequest(data::SceneReview& review, const engine::Component& at, const std::string& field,
                             const std::string& via, const Request& request, std::set<std::string>& reported) const {
    // The order matters: a name enters `reported` only after it was not found in pools_, and the
    // insert fails when the scene has already had its problem for that name.
    if (pools_.count(request.pool) || !reported.insert(request.pool).second) return;
    // The component may be written in a template: the scene says where it plays.
    const std::string asks = via.empty() ? "asks" : via + "a " + request.asker + " that asks";
    review.Fail(at, field,
                asks + " for pool " + data::Quoted(request.pool) + " in scene " + data::Quoted(review.sceneName()) +
                    kNoSuchPool);
}

const std::vector<PoolCheck::Request>& PoolCheck::RequestsOf(const engine::ObjectTemplate& tmpl,
                                                             engine::Engine& engine) {
    if (auto found = templates_.find(&tmpl); found != templates_.end()) return found->second;
    // Entered before the copy is looked at: a template that holds itself ends here.
    std::vector<Request>& requests = templates_[&tmpl];
    // Gathered apart from `requests`: a template that holds itself gets `requests` back from the
    // nested call, and adding to that list while looping over it would break the loop.
    std::vector<Request> found;
    engine::Scene scratch(engine, "pool requests", -1);
    scratch.SetBuilding(true);
    engine::SceneObject* root = tmpl.Build(scratch, nullptr);
    // The empty list stays in the cache, so a template that builds nothing is not built again.
    if (!root) return requests;
    std::vector<engine::Component*> components;
    root->GetComponentsInChildren<engine::Component>(components, true);
    std::vector<std::string> names;
    for (engine::Component* c : components) {
        names.clear();
        PoolRequests::Append(*c, names);
        // The asker is kept as a type name, not a pointer, because the scratch scene and its copy
        // end with this call while the result stays in templates_.
        for (std::string& name : names) found.push_back({std::move(name), TypeName(engine, *c)});
        for (const ReferenceFields::Reference& field : ReferenceFields::Of(*c))
            if (field.tmpl)
                for (const Request& r : RequestsOf(*field.tmpl, engine)) found.push_back(r);
    }
    // std::map keeps `requests` in place while the nested lookups insert.
    requests = std::move(found);
    return requests;
}

}  // namespace app
