/*
 * Keeps lists of scene objects copied from templates and hands them out by pool name. The
 * configured pools and the lists of their members run in parallel by index, so code that walks
 * both stops at the shorter one. No flag marks a member as taken: one that is inactive in the
 * hierarchy is free, so activating it claims it and deactivating it gives it back. Awake fills the
 * lists, Prepare tops them up ahead of need, and a request that finds nothing free makes one more
 * copy. Where two pools share a name, requests use the first.
 */
#include "game/services/PoolManager.h"

#include "engine/loop/Engine.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "rx/FrameScheduler.h"

namespace GameAssets::Scripts {

void PoolManager::Pool::Fields(engine::FieldVisitor& v) {
    engine::Field(v, "Name", Name);
    engine::Field(v, "Size", Size);
    engine::Field(v, "Template", Template);
}

void PoolManager::Fields(engine::FieldVisitor& v) {
    engine::Field(v, "pools", pools);
    engine::Field(v, "defaultPoolAmount", defaultPoolAmount);
}

void PoolManager::Awake() {
    pooledItems_.assign(pools.size(), {});
    for (std::size_t i = 0; i < pools.size(); ++i) {
        const Pool& pool = pools[i];
        // A size below 1 means the default: with a default of 10, Size 0 makes 10 members and Size
        // 3 makes 3.
        const int count = pool.Size < 1 ? defaultPoolAmount : pool.Size;
        std::vector<engine::Ref<engine::SceneObject>>& members = pooledItems_[i];
        // A negative count would turn into a huge unsigned size; clamped to 0 it reserves nothing,
        // and the loop below makes nothing.
        members.reserve(static_cast<std::size_t>(count > 0 ? count : 0));
        for (int n = 0; n < count; ++n)
            if (engine::SceneObject* member = MakeMember(pool)) members.emplace_back(member);
    }
}

// Counts list entries, active or free, over the pools whose name starts with the prefix; an empty
// prefix matches every pool.
std::size_t PoolManager::MemberCount(std::string_view prefix) const {
    std::size_t members = 0;
    for (std::size_t i = 0; i < pools.size() && i < pooledItems_.size(); ++i)
        if (std::string_view(pools[i].Name).substr(0, prefix.size()) == prefix) members += pooledItems_[i].size();
    return members;
}

engine::SceneObject* PoolManager::MakeMember(const Pool& pool) {
    if (!pool.Template) return nullptr;
    engine::Transform& home = transform();
    engine::SceneObject* member = gameObject().engine().Instantiate(*pool.Template, &home);
    if (!member) return nullptr;
    // Inactive is what makes the new copy count as free. Listing it is left to the caller.
    member->SetActive(false);
    // The copy was built under the manager with the template's pose as its local pose.
    // A copy belongs where the template stands in the world, then joins the manager
    // keeping that pose: lift it to the root with its local pose as world pose, then
    // re-parent keeping the world pose.
    member->transform().SetParent(nullptr, false);
    // With an unrotated, unscaled manager at x = 10 and a template at x = 2, the copy starts at
    // world x = 12, moves to 2 at the root, and ends with local x = -8 here.
    member->transform().SetParent(&home, true);
    return member;
}

// The item comes back inactive and still listed, so until it is activated the next call can return
// the same one. Null means an unknown name or a copy that could not be made.
engine::SceneObject* PoolManager::GetPooledItem(std::string_view name) {
    for (std::size_t i = 0; i < pools.size() && i < pooledItems_.size(); ++i) {
        if (pools[i].Name != name) continue;
        std::vector<engine::Ref<engine::SceneObject>>& members = pooledItems_[i];
        for (const engine::Ref<engine::SceneObject>& ref : members)
            if (engine::SceneObject* member = ref.Get(); member && !member->activeInHierarchy()) return member;
        engine::SceneObject* grown = MakeMember(pools[i]);
        if (grown) members.emplace_back(grown);
        return grown;
    }
    return nullptr;
}

// Ensures at least freeCount free members, active ones not counted. The template is used only when
// the name is new; an existing pool keeps its own.
void PoolManager::Prepare(std::string_view name, const engine::ObjectTemplate& tmpl, int freeCount) {
    std::size_t index = 0;
    while (index < pools.size() && pools[index].Name != name) ++index;
    if (index == pools.size()) {
        Pool added;
        added.Name = std::string(name);
        added.Size = 0;
        added.Template = &tmpl;
        pools.push_back(std::move(added));
    }
    // Resizing keeps the lists already there and adds empty ones for pools without a list, so the
    // index below is valid.
    if (pooledItems_.size() < pools.size()) pooledItems_.resize(pools.size());
    std::vector<engine::Ref<engine::SceneObject>>& members = pooledItems_[index];
    int free = 0;
    for (const engine::Ref<engine::SceneObject>& ref : members)
        if (engine::SceneObject* member = ref.Get(); member && !member->activeInHierarchy()) ++free;
    if (free >= freeCount) return;
    // Only the shortfall is made: 5 wanted with 2 free adds 3.
    members.reserve(members.size() + static_cast<std::size_t>(freeCount - free));
    for (; free < freeCount; ++free) {
        engine::SceneObject* member = MakeMember(pools[index]);
        if (!member) return;
        members.emplace_back(member);
    }
}

void PoolManager::Prepare(std::string_view name, int freeCount) {
    for (const Pool& pool : pools)
        if (pool.Name == name) {
            if (pool.Template) Prepare(name, *pool.Template, freeCount);
            return;
        }
}

// Unlike GetPooledItem, this removes the member from its list, and a fresh copy is never listed,
// so the pool will not hand that object out again. It comes back inactive.
engine::SceneObject* PoolManager::TakeFromPool(std::string_view name) {
    for (std::size_t i = 0; i < pools.size() && i < pooledItems_.size(); ++i) {
        if (pools[i].Name != name) continue;
        std::vector<engine::Ref<engine::SceneObject>>& members = pooledItems_[i];
        for (auto it = members.begin(); it != members.end(); ++it) {
            engine::SceneObject* member = it->Get();
            if (!member || member->activeInHierarchy()) continue;
            members.erase(it);
            return member;
        }
        return MakeMember(pools[i]);
    }
    return nullptr;
}

engine::SceneObject* PoolManager::GetFromPool(std::string_view name) {
    engine::SceneObject* item = GetPooledItem(name);
    if (item) item->SetActive(true);
    return item;
}

engine::SceneObject* PoolManager::GetFromPool(std::string_view name, engine::Vector3 itemPosition) {
    engine::SceneObject* item = GetPooledItem(name);
    if (!item) return nullptr;
    // Placed before activation, so it is never active at its previous position.
    item->transform().SetPosition(itemPosition);
    item->SetActive(true);
    return item;
}

engine::SceneObject* PoolManager::GetFromPool(std::string_view name, engine::Vector3 itemPosition,
                                              engine::Quaternion itemRotation) {
    engine::SceneObject* item = GetPooledItem(name);
    if (!item) return nullptr;
    item->transform().SetPosition(itemPosition);
    item->transform().SetRotation(itemRotation);
    item->SetActive(true);
    return item;
}

engine::SceneObject* PoolManager::GetFromPool(std::string_view name, engine::Vector3 itemPosition,
                                              engine::Quaternion itemRotation, engine::Transform* myParent) {
    engine::SceneObject* item = GetPooledItem(name);
    if (!item) return nullptr;
    item->transform().SetPosition(itemPosition);
    item->transform().SetRotation(itemRotation);
    // The world pose just set survives the new parent, so position and rotation are world values
    // whatever the parent is.
    item->transform().SetParent(myParent, true);
    item->SetActive(true);
    return item;
}

void PoolManager::ReturnToPool(engine::SceneObject& poolObject, float duration) {
    // The object or the manager may be destroyed before the timer fires; references are looked up
    // again then, where raw pointers would dangle.
    engine::Ref<engine::SceneObject> target(&poolObject);
    engine::Ref<PoolManager> self(this);
    rx::Timer(duration)
        .Subscribe([target, self] {
            engine::SceneObject* object = target.Get();
            PoolManager* manager = self.Get();
            if (!object || !manager) return;
            // Brings the object back from any parent given by GetFromPool, so that it no longer
            // depends on that parent's lifetime or active state.
            object->transform().SetParent(&manager->transform(), true);
            object->SetActive(false);
        })
        .AddTo(*this);
}

}  // namespace GameAssets::Scripts
