// Pools: found by name without failing, one sub-pool per template, spawn at the template's pose with
// a notice, despawn twice, reuse.
#include "PresentSupport.h"

#include <gmock/gmock.h>

#include "engine/core/Resources.h"
#include "engine/pool/SpawnPool.h"

using engine::GameObject;
using engine::PoolManager;
using engine::SpawnPool;
using ::testing::ElementsAre;

namespace {

class Counter : public engine::Component, public engine::PoolListener {
public:
    int spawned = 0;
    int despawned = 0;
    void OnSpawned(SpawnPool&) override { ++spawned; }
    void OnDespawned(SpawnPool&) override { ++despawned; }
};

class PoolSpawnPool : public presenttest::PresentTest {
protected:
    PoolSpawnPool() {
        GameObject& object = GameObject::Create("Particle");
        pool = &object.AddComponent<SpawnPool>();
        spark = engine::Resources::LoadTemplate("Pool/Spark");
    }
    SpawnPool* pool = nullptr;
    std::shared_ptr<const engine::Template> spark;
};

TEST_F(PoolSpawnPool, PoolsAreFoundByNameWithoutFailing) {
    EXPECT_EQ(PoolManager::TryGet("Particle"), pool);
    EXPECT_EQ(PoolManager::TryGet("Sound"), nullptr);
    EXPECT_THROW(PoolManager::Get("Sound"), engine::PoolNotFoundError);

    // A second pool under a taken name does not take it over; a destroyed pool leaves the registry.
    GameObject& twin = GameObject::Create("Particle");
    twin.AddComponent<SpawnPool>();
    EXPECT_EQ(PoolManager::TryGet("Particle"), pool);
    engine::DestroyImmediate(&pool->gameObject());
    EXPECT_EQ(PoolManager::TryGet("Particle"), nullptr);
}

TEST_F(PoolSpawnPool, SpawnsAtTheTemplatesPoseAndReusesDespawnedInstances) {
    ASSERT_NE(spark, nullptr);
    EXPECT_FALSE(pool->HasSubPool(*spark));
    EXPECT_EQ(pool->Spawn(nullptr), nullptr);

    GameObject* first = pool->Spawn(spark);
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(pool->HasSubPool(*spark));
    EXPECT_EQ(first->transform().position(), glm::vec3(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(first->transform().parent(), &pool->transform());
    EXPECT_TRUE(first->activeInHierarchy());
    auto& counter = first->AddComponent<Counter>();

    EXPECT_TRUE(pool->Despawn(*first));
    EXPECT_FALSE(first->activeSelf());
    EXPECT_FALSE(pool->Despawn(*first)); // already back: left alone
    EXPECT_EQ(counter.despawned, 1);
    EXPECT_EQ(pool->DespawnedCount(*spark), 1);

    // The next spawn hands the same object out again, placed anew, with a notice.
    first->transform().SetPosition(glm::vec3(50.0f));
    GameObject* again = pool->Spawn(spark);
    EXPECT_EQ(again, first);
    EXPECT_EQ(again->transform().position(), glm::vec3(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(counter.spawned, 1);
    EXPECT_TRUE(again->activeSelf());

    // With none waiting a new instance is built; a given pose wins over the template's.
    GameObject* second = pool->Spawn(spark, glm::vec3(7.0f, 0.0f, 0.0f), engine::kIdentity);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);
    EXPECT_EQ(second->transform().position(), glm::vec3(7.0f, 0.0f, 0.0f));
    EXPECT_EQ(pool->SpawnedCount(*spark), 2);

    // Objects the pool did not make are not taken.
    GameObject& stranger = GameObject::Create("Stranger");
    EXPECT_FALSE(pool->Despawn(stranger));
    EXPECT_TRUE(stranger.activeSelf());

    // An instance destroyed behind the pool's back is forgotten, not handed out.
    pool->Despawn(*second);
    engine::DestroyImmediate(second);
    GameObject* third = pool->Spawn(spark);
    ASSERT_NE(third, nullptr);
    EXPECT_TRUE(third->alive());
    EXPECT_EQ(pool->DespawnedCount(*spark), 0);
}

} // namespace
