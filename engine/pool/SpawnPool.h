#pragma once

// Object pools: a SpawnPool is a scene object that keeps the instances of templates it has made, one
// sub-pool per template, and hands them out again instead of building new ones. Pools register by
// name with the PoolManager, where game code finds them without failing.
//
//     if (engine::SpawnPool* pool = engine::PoolManager::TryGet("Particle")) {
//         engine::GameObject* spark = pool->Spawn(engine::Resources::LoadTemplate("Particle/spark"));
//         ...
//         pool->Despawn(*spark);
//     }
//
// Reusing an instance allocates nothing; the first instance of a template is built from it.

#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Resources.h"

namespace engine {

class SpawnPool;

// Components of a pooled object that want to hear when it is handed out or taken back. The notices
// reach every component implementing this in the instance's tree; OnSpawned comes after the instance
// is active and placed, OnDespawned before it is deactivated.
class PoolListener {
public:
    virtual ~PoolListener() = default;
    virtual void OnSpawned(SpawnPool& pool) {}
    virtual void OnDespawned(SpawnPool& pool) {}
};

class SpawnPool : public Component {
public:
    // The name it registers under; the object's name when empty.
    std::string poolName;

    const std::string& registeredName() const { return registeredName_; }

    // An instance of the template, at the template's own position and rotation, under the pool's
    // object. nullptr for a missing template.
    GameObject* Spawn(const std::shared_ptr<const Template>& original);
    GameObject* Spawn(const std::shared_ptr<const Template>& original, const glm::vec3& position,
                      const glm::quat& rotation);
    // Takes an instance back: it is deactivated and kept under the pool. False, and nothing happens,
    // for an object this pool did not spawn or one that is already inactive.
    bool Despawn(GameObject& instance);
    // Takes back every active instance.
    void DespawnAll();

    // Whether this pool already keeps instances of the template.
    bool HasSubPool(const Template& original) const;
    bool IsSpawned(const GameObject& instance) const;
    // Instances of the template handed out and waiting, for tests and warm-up checks.
    int SpawnedCount(const Template& original) const;
    int DespawnedCount(const Template& original) const;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    struct SubPool {
        std::shared_ptr<const Template> original;
        glm::vec3 position{0.0f};
        glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
        std::vector<Handle<GameObject>> spawned;
        std::vector<Handle<GameObject>> despawned;
    };

    SubPool* FindSub(const Template& original);
    const SubPool* FindSub(const Template& original) const;
    GameObject* SpawnFrom(SubPool& sub, const glm::vec3& position, const glm::quat& rotation);
    void Notify(GameObject& instance, bool spawned);

    std::vector<SubPool> subPools_;
    std::vector<Handle<Component>> listenerScratch_;
    std::string registeredName_;
};

// Makes "SpawnPool" known to templates and scenes (its "poolName"); once is enough, later calls do
// nothing.
void RegisterPoolComponents();

// The pool of that name is not registered.
class PoolNotFoundError : public std::out_of_range {
public:
    using std::out_of_range::out_of_range;
};

// The registry of pools by name.
class PoolManager {
public:
    // The pool registered under the name, or nullptr.
    static SpawnPool* TryGet(std::string_view name);
    // The same, throwing PoolNotFoundError for a name not registered.
    static SpawnPool& Get(std::string_view name);
    static bool Has(std::string_view name) { return TryGet(name) != nullptr; }

private:
    friend class SpawnPool;
    // A name already held by a live pool stays with it; the newcomer is not registered.
    static bool Add(std::string name, SpawnPool& pool);
    static void Remove(std::string_view name, const SpawnPool& pool);
    static std::map<std::string, Handle<SpawnPool>, std::less<>>& Pools();
};

} // namespace engine
