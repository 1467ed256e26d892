/*
 * Reuses instances of templates: each template gets a sub-pool with a list of spawned and a list
 * of despawned instances. Spawn takes a despawned instance if there is one and builds a new one
 * otherwise; Despawn moves the instance to the other list, tells its listeners and deactivates it.
 * Listener and component callbacks may spawn, despawn or destroy objects, so the code holds
 * handles and looks sub-pools up again after such calls. PoolManager maps names to live pools,
 * which enter in Awake and leave in OnDestroy.
 */
#include "engine/pool/SpawnPool.h"

#include <algorithm>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"

namespace engine {

namespace {

// Walks the hierarchy parent first and skips an inactive object together with all its children.
// Handles are gathered before any listener is called, because a callback may change the component
// and child lists being walked here.
void CollectListeners(GameObject& object, std::vector<Handle<Component>>& out) {
    if (!object.activeInHierarchy()) {
        return;
    }
    for (const auto& component : object.components()) {
        if (component->isActiveAndEnabled() && dynamic_cast<PoolListener*>(component.get()) != nullptr) {
            out.emplace_back(component.get());
        }
    }
    for (Transform* child : object.transform().children()) {
        CollectListeners(child->gameObject(), out);
    }
}

bool Holds(const std::vector<Handle<GameObject>>& list, const GameObject& instance) {
    return std::any_of(list.begin(), list.end(),
                       [&instance](const Handle<GameObject>& entry) { return entry.Get() == &instance; });
}

} // namespace

// Templates are matched by address, not by content, so two separately loaded copies of one
// template get separate sub-pools.
SpawnPool::SubPool* SpawnPool::FindSub(const Template& original) {
    for (SubPool& sub : subPools_) {
        if (sub.original.get() == &original) {
            return &sub;
        }
    }
    return nullptr;
}

const SpawnPool::SubPool* SpawnPool::FindSub(const Template& original) const {
    return const_cast<SpawnPool*>(this)->FindSub(original);
}

bool SpawnPool::HasSubPool(const Template& original) const {
    return FindSub(original) != nullptr;
}

bool SpawnPool::IsSpawned(const GameObject& instance) const {
    return std::any_of(subPools_.begin(), subPools_.end(),
                       [&instance](const SubPool& sub) { return Holds(sub.spawned, instance); });
}

// Counts live handles rather than taking the list's size: entries of destroyed instances stay in
// the list until the next SpawnFrom on this sub-pool.
int SpawnPool::SpawnedCount(const Template& original) const {
    const SubPool* sub = FindSub(original);
    if (sub == nullptr) {
        return 0;
    }
    return static_cast<int>(std::count_if(sub->spawned.begin(), sub->spawned.end(),
                                          [](const Handle<GameObject>& h) { return static_cast<bool>(h); }));
}

int SpawnPool::DespawnedCount(const Template& original) const {
    const SubPool* sub = FindSub(original);
    if (sub == nullptr) {
        return 0;
    }
    return static_cast<int>(std::count_if(sub->despawned.begin(), sub->despawned.end(),
                                          [](const Handle<GameObject>& h) { return static_cast<bool>(h); }));
}

GameObject* SpawnPool::Spawn(const std::shared_ptr<const Template>& original) {
    if (original == nullptr) {
        return nullptr;
    }
    if (SubPool* sub = FindSub(*original)) {
        return SpawnFrom(*sub, sub->position, sub->rotation);
    }
    // The first instance: built at the template's own place, which later spawns reuse.
    GameObject* instance = Instantiate(*original);
    if (instance == nullptr) {
        return nullptr;
    }
    // A listener called by Notify may destroy the instance, so the result is read back from a
    // handle at the end.
    Handle<GameObject> made(instance);
    // The new instance's Awake may already have spawned the same template from this pool.
    SubPool* sub = FindSub(*original);
    // When a nested spawn has already created the sub-pool, its recorded place is kept and this
    // instance just joins the list.
    if (sub == nullptr) {
        sub = &subPools_.emplace_back();
        sub->original = original;
        sub->position = instance->transform().position();
        sub->rotation = instance->transform().rotation();
    }
    sub->spawned.push_back(made);
    instance->transform().SetParent(&transform(), true);
    Notify(*instance, true);
    return made.Get();
}

GameObject* SpawnPool::Spawn(const std::shared_ptr<const Template>& original, const glm::vec3& position,
                             const glm::quat& rotation) {
    if (original == nullptr) {
        return nullptr;
    }
    if (FindSub(*original) == nullptr) {
        // Goes through the other overload so that the sub-pool records the place the template
        // gives, not the one asked for here; the instance is moved afterwards. A later Spawn
        // without a position then still uses the template's own place.
        GameObject* first = Spawn(original);
        if (first != nullptr) {
            first->transform().SetPositionAndRotation(position, rotation);
        }
        return first;
    }
    return SpawnFrom(*FindSub(*original), position, rotation);
}

GameObject* SpawnPool::SpawnFrom(SubPool& sub, const glm::vec3& position, const glm::quat& rotation) {
    // Instances destroyed behind the pool's back are forgotten here.
    std::erase_if(sub.spawned, [](const Handle<GameObject>& h) { return !h; });
    std::erase_if(sub.despawned, [](const Handle<GameObject>& h) { return !h; });
    GameObject* instance = nullptr;
    // The last one despawned is the first reused: after despawning A and then B, the next spawn
    // returns B.
    if (!sub.despawned.empty()) {
        Handle<GameObject> reused = std::move(sub.despawned.back());
        sub.despawned.pop_back();
        instance = reused.Get();
        // Moved to the spawned list before SetActive, whose OnEnable may spawn again and must not
        // be given this same instance.
        sub.spawned.push_back(std::move(reused));
        instance->transform().SetParent(&transform(), true);
        instance->transform().SetPositionAndRotation(position, rotation);
        instance->SetActive(true);
    } else {
        // Awake and OnEnable of the new instance run inside Instantiate and may spawn from this pool
        // too, which can move the sub-pools: keep the template and look the sub-pool up again.
        std::shared_ptr<const Template> original = sub.original;
        instance = Instantiate(*original, position, rotation, &transform());
        if (instance == nullptr) {
            return nullptr;
        }
        SubPool* again = FindSub(*original);
        if (again != nullptr) {
            again->spawned.emplace_back(instance);
        }
        instance->transform().SetPositionAndRotation(position, rotation);
    }
    Handle<GameObject> spawned(instance);
    Notify(*instance, true);
    return spawned.Get();
}

// Returns false for an instance that is already inactive or that no sub-pool of this pool lists as
// spawned.
bool SpawnPool::Despawn(GameObject& instance) {
    if (!instance.activeSelf()) {
        return false;
    }
    for (SubPool& sub : subPools_) {
        auto it = std::find_if(sub.spawned.begin(), sub.spawned.end(),
                               [&instance](const Handle<GameObject>& h) { return h.Get() == &instance; });
        if (it == sub.spawned.end()) {
            continue;
        }
        Handle<GameObject> kept = std::move(*it);
        sub.spawned.erase(it);
        sub.despawned.push_back(kept);
        Handle<SpawnPool> self(this);
        // The instance has to be active still, since CollectListeners skips inactive objects;
        // deactivating it first would leave nobody to notify.
        Notify(instance, false);
        // A listener may have destroyed the instance or the pool. `sub` is not used after the
        // notice either, because a spawn made by a listener can move the sub-pools.
        if (kept && self) {
            kept->SetActive(false);
            kept->transform().SetParent(&transform(), true);
        }
        return true;
    }
    return false;
}

void SpawnPool::DespawnAll() {
    // A snapshot, because Despawn erases from the lists being read. Instances that listeners spawn
    // during the pass are not in it and stay out.
    std::vector<Handle<GameObject>> active;
    for (const SubPool& sub : subPools_) {
        for (const Handle<GameObject>& h : sub.spawned) {
            if (h) {
                active.push_back(h);
            }
        }
    }
    Handle<SpawnPool> self(this);
    for (const Handle<GameObject>& h : active) {
        if (!self) {
            return;
        }
        if (h) {
            Despawn(*h);
        }
    }
}

void SpawnPool::Notify(GameObject& instance, bool spawned) {
    // Clearing keeps the capacity, so repeated notices can reuse one allocation.
    std::vector<Handle<Component>> listeners = std::move(listenerScratch_);
    listeners.clear();
    CollectListeners(instance, listeners);
    Handle<SpawnPool> self(this);
    for (const Handle<Component>& component : listeners) {
        if (!self) {
            return;
        }
        // An earlier listener in this round may have destroyed this one.
        if (!component) {
            continue;
        }
        // Only the Component handle was stored, so the cast is repeated; CollectListeners has
        // already checked that it succeeds.
        auto* listener = dynamic_cast<PoolListener*>(component.Get());
        if (spawned) {
            listener->OnSpawned(*this);
        } else {
            listener->OnDespawned(*this);
        }
    }
    // Hand the buffer back for the next notice (a nested notice made its own).
    listeners.clear();
    listenerScratch_ = std::move(listeners);
}

void SpawnPool::Awake() {
    // The name is kept in a copy, so changing poolName later does not affect which entry OnDestroy
    // removes.
    registeredName_ = poolName.empty() ? gameObject().name() : poolName;
    if (!PoolManager::Add(registeredName_, *this)) {
        // Another live pool holds the name. Clearing the copy makes OnDestroy skip the removal;
        // this pool still works but cannot be found by name.
        registeredName_.clear();
    }
}

void SpawnPool::OnDestroy() {
    if (!registeredName_.empty()) {
        PoolManager::Remove(registeredName_, *this);
    }
}

// The function-local static is built on first use, so it does not depend on static initialisation
// order. std::less<> allows lookups by string_view without building a string.
std::map<std::string, Handle<SpawnPool>, std::less<>>& PoolManager::Pools() {
    static std::map<std::string, Handle<SpawnPool>, std::less<>> pools;
    return pools;
}

SpawnPool* PoolManager::TryGet(std::string_view name) {
    auto& pools = Pools();
    auto it = pools.find(name);
    return it == pools.end() ? nullptr : it->second.Get();
}

SpawnPool& PoolManager::Get(std::string_view name) {
    SpawnPool* pool = TryGet(name);
    if (pool == nullptr) {
        throw PoolNotFoundError("no pool named \"" + std::string(name) + "\"");
    }
    return *pool;
}

// The first live pool keeps its name: a second pool gets false, and adding the same pool again
// gives true. An entry whose pool has been destroyed is overwritten.
bool PoolManager::Add(std::string name, SpawnPool& pool) {
    auto& pools = Pools();
    auto it = pools.find(name);
    if (it != pools.end() && it->second) {
        return it->second.Get() == &pool;
    }
    pools[std::move(name)] = Handle<SpawnPool>(pool);
    return true;
}

void PoolManager::Remove(std::string_view name, const SpawnPool& pool) {
    auto& pools = Pools();
    auto it = pools.find(name);
    // Erases the entry only if it belongs to this pool or its pool is gone, so one pool cannot
    // remove the name of another.
    if (it != pools.end() && (it->second.Get() == &pool || !it->second)) {
        pools.erase(it);
    }
}

void RegisterPoolComponents() {
    static bool registered = false;
    if (registered) {
        return;
    }
    registered = true;
    RegisterComponent<SpawnPool>("SpawnPool").Field("poolName", &SpawnPool::poolName);
}

} // namespace engine
