#include "foundation/PoolSystem.h"

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/pool/SpawnPool.h"
#include "foundation/GameHelper.h"
#include "foundation/ResourceSystem.h"

namespace qorn {

namespace {

// Spawns come in play (a floating text on every hit): the path is built in one reused buffer.
engine::GameObject* SpawnFromPool(std::string_view poolName, std::string_view prefix, std::string_view name) {
    engine::SpawnPool* pool = engine::PoolManager::TryGet(poolName);
    if (!pool)
        return nullptr;
    thread_local std::string path;
    path.assign(prefix).append(name);
    return PoolSystem::Spawn(pool, path);
}

} // namespace

engine::GameObject* PoolSystem::SpawnUI(std::string_view name) {
    return SpawnFromPool("GUI", "UI/", name);
}

engine::GameObject* PoolSystem::SpawnParticle(std::string_view name) {
    return SpawnFromPool("Particle", "Particle/", name);
}

engine::GameObject* PoolSystem::SpawnSound(std::string_view name) {
    return SpawnFromPool("Sound", "Sound/", name);
}

engine::GameObject* PoolSystem::SpawnTutorialEffect(std::string_view name) {
    return SpawnFromPool("TutorialEffect", "", name);
}

void PoolSystem::LoadUI(std::string_view name) {
    DespawnUI(SpawnUI(name));
}
void PoolSystem::LoadParticle(std::string_view name) {
    DespawnParticle(SpawnParticle(name));
}
void PoolSystem::LoadSound(std::string_view name) {
    DespawnSound(SpawnSound(name));
}

engine::GameObject* PoolSystem::Spawn(engine::SpawnPool* pool, std::string_view path) {
    if (!pool) {
        return nullptr;
    }
    std::shared_ptr<const engine::Template> original = ResourceSystem::Load<engine::Template>(path);
    if (!original) {
        return nullptr;
    }
    if (!pool->HasSubPool(*original)) {
        ResourceSystem::RegisterReference(std::string(path), &pool->gameObject());
    }
    return pool->Spawn(original);
}

void PoolSystem::DespawnPool(std::string_view name, engine::GameObject* object) {
    if (!object || !object->activeSelf()) {
        return;
    }
    engine::SpawnPool* pool = engine::PoolManager::TryGet(name);
    if (!pool) {
        return;
    }
    GameHelper::SetParent(&pool->gameObject(), object, false);
    pool->Despawn(*object);
}

bool PoolSystem::DespawnToOwner(engine::GameObject& object) {
    for (engine::Transform* up = object.transform().parent(); up; up = up->parent()) {
        auto* pool = up->gameObject().GetComponent<engine::SpawnPool>();
        if (pool && pool->IsSpawned(object))
            return pool->Despawn(object);
    }
    return false;
}

engine::GameObject& PoolSystem::CreateScenePools() {
    if (auto* existing = engine::FindObjectOfType<ScenePools>())
        return existing->gameObject();
    engine::GameObject& holder = engine::GameObject::Create(std::string(ScenePools::kObjectName));
    engine::DontDestroyOnLoad(holder);
    for (std::string_view name : {"Particle", "Sound", "TutorialEffect"}) {
        engine::GameObject& pool = engine::GameObject::Create(std::string(name));
        pool.transform().SetParent(&holder.transform(), false);
        pool.AddComponent<engine::SpawnPool>();
    }
    holder.AddComponent<ScenePools>();
    return holder;
}

void ScenePools::DespawnAll() {
    for (engine::SpawnPool* pool : gameObject().GetComponentsInChildren<engine::SpawnPool>(true))
        pool->DespawnAll();
}

void ScenePools::Awake() {
    unloadedListener_ = engine::SceneManager::AddSceneUnloaded([this](engine::Scene&) { DespawnAll(); });
}

void ScenePools::OnDestroy() {
    engine::SceneManager::RemoveSceneUnloaded(unloadedListener_);
}

} // namespace qorn
