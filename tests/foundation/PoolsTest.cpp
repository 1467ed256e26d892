/*
 * Checks how objects are reused, from plain shared pointers up to spawned game objects. The first
 * tests cover the two forms of ObjectPool: static lists chosen by type, and a pool object that
 * falls back on a generator function. The fixture tests then write a template to a temporary
 * content root, start an engine on it and spawn, despawn and instantiate from that template. They
 * follow ResourceSystem::weakList, a static list that pairs a template path with a handle to a
 * game object, so it has to be emptied around each test.
 */
#include "foundation/GameHelper.h"
#include "foundation/ObjectPool.h"
#include "foundation/PoolSystem.h"
#include "foundation/ResourceSystem.h"

#include "engine/core/Engine.h"
#include "engine/pool/SpawnPool.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace qorn {
namespace {

namespace fs = std::filesystem;

// Counts its pool notifications, so a test can tell that Release and Get each call the hook once.
struct Counted : IPoolable {
    int gets = 0;
    int releases = 0;
    void OnPoolGet() override { ++gets; }
    void OnPoolRelease() override { ++releases; }
};
struct Plain {};
// No test may make a list for this type: the lists are static, and the exception test relies on
// there being none.
struct NeverPooled {};

TEST(ObjectPoolTest, TypeKeyedPoolIsLastInFirstOut) {
    auto a = std::make_shared<Counted>();
    auto b = std::make_shared<Counted>();
    ObjectPool<>::AddToPool<Counted>(0); // makes the list
    ObjectPool<>::Release(a);
    // With a released first and b second, Get hands out b and then a.
    ObjectPool<>::Release(b);
    EXPECT_EQ(a->releases, 1);
    EXPECT_EQ(ObjectPool<>::Get<Counted>(), b);
    EXPECT_EQ(b->gets, 1);
    EXPECT_EQ(ObjectPool<>::Get<Counted>(), a);

    try {
        ObjectPool<>::Release(std::make_shared<NeverPooled>());
        FAIL() << "released into no list";
    } catch (const std::invalid_argument& error) {
        EXPECT_STREQ(error.what(), "Object being released not in pool!");
    }

    ObjectPool<>::AddToPool<Plain>(2);
    // The argument is the total wanted, not the number to add: two are free, so three are made to
    // reach 5.
    ObjectPool<>::PopulatePool<Plain>(5);
    EXPECT_EQ(ObjectPool<>::FreeCount<Plain>(), 5u);
    ObjectPool<>::AddToPool<Plain>(1);
    ObjectPool<>::PopulatePool<Plain>(5); // six free: none added
    EXPECT_EQ(ObjectPool<>::FreeCount<Plain>(), 6u);
}

TEST(ObjectPoolTest, GeneratorPoolIsFirstInFirstOut) {
    EXPECT_THROW(ObjectPool<Plain>(nullptr), std::invalid_argument);
    int made = 0;
    ObjectPool<Plain> pool([&made] {
        ++made;
        return std::make_shared<Plain>();
    });
    auto a = std::make_shared<Plain>();
    auto b = std::make_shared<Plain>();
    pool.PutObject(a);
    pool.PutObject(b);
    EXPECT_EQ(pool.GetObject(), a);
    EXPECT_EQ(pool.GetObject(), b);
    // Both stored objects are out again by now, so this call is the only one that reaches the
    // generator, and made ends at 1.
    EXPECT_TRUE(pool.GetObject());
    EXPECT_EQ(made, 1);
}

class PoolSystemTest : public ::testing::Test {
protected:
    // The process id in the folder name keeps test processes that run at the same time out of each
    // other's files. The template is written before the engine starts on the folder.
    PoolSystemTest()
        : root(fs::temp_directory_path() / ("qorn-pools-" + std::to_string(::getpid()))) {
        fs::create_directories(root / "UI");
        std::ofstream(root / "UI" / "Text Heal.template.json") << R"({"name": "Text Heal"})";
        engine = std::make_unique<engine::Engine>(root);
        ResourceSystem::weakList.clear();
        engine::GameObject& object = engine::GameObject::Create("GUI");
        object.AddComponent<engine::SpawnPool>();
        pool = object.GetComponent<engine::SpawnPool>();
    }
    ~PoolSystemTest() override {
        // The list is static and outlives the engine, so its handles are dropped before the
        // objects they refer to go away.
        ResourceSystem::weakList.clear();
        engine->Shutdown();
        engine.reset();
        fs::remove_all(root);
    }

    fs::path root;
    std::unique_ptr<engine::Engine> engine;
    engine::SpawnPool* pool = nullptr;
};

TEST_F(PoolSystemTest, SpawnRegistersThePoolOncePerTemplate) {
    engine::GameObject* first = PoolSystem::SpawnUI("Text Heal");
    ASSERT_TRUE(first);
    ASSERT_EQ(ResourceSystem::weakList.size(), 1u);
    EXPECT_EQ(ResourceSystem::weakList[0].first, "UI/Text Heal");
    // The entry refers to the object that carries the pool, not to the spawned text, which is why
    // a second spawn has nothing new to register.
    EXPECT_EQ(ResourceSystem::weakList[0].second.Get(), &pool->gameObject());
    PoolSystem::SpawnUI("Text Heal");
    EXPECT_EQ(ResourceSystem::weakList.size(), 1u);

    EXPECT_FALSE(PoolSystem::SpawnUI("Missing"));
    EXPECT_FALSE(PoolSystem::SpawnParticle("Text Heal")); // no such pool
    EXPECT_EQ(ResourceSystem::weakList.size(), 1u);
}

TEST_F(PoolSystemTest, DespawnTwiceOrIntoAnUnknownPoolDoesNothing) {
    engine::GameObject* text = PoolSystem::SpawnUI("Text Heal");
    ASSERT_TRUE(text);
    PoolSystem::DespawnPool("NoSuchPool", text); // as for a missing pool
    EXPECT_TRUE(text->activeSelf());
    PoolSystem::DespawnUI(text);
    EXPECT_FALSE(text->activeSelf());
    // A despawned instance is kept, switched off and parented to the pool, and the next spawn of
    // the same template returns that very object.
    EXPECT_EQ(text->transform().parent(), &pool->transform());
    PoolSystem::DespawnUI(text);
    PoolSystem::DespawnUI(nullptr);
    EXPECT_EQ(PoolSystem::SpawnUI("Text Heal"), text); // the instance is reused
}

TEST_F(PoolSystemTest, InstantiateRegistersTheCopyOrTheTarget) {
    engine::GameObject& target = engine::GameObject::Create("target");
    engine::GameObject* copy = GameHelper::Instantiate("UI/Text Heal", &target);
    ASSERT_TRUE(copy);
    ASSERT_EQ(ResourceSystem::weakList.size(), 1u);
    // Given a target, the entry follows the target instead of the copy; without one, as below, it
    // follows the copy itself.
    EXPECT_EQ(ResourceSystem::weakList[0].second.Get(), &target);
    engine::GameObject* plain = GameHelper::Instantiate("UI/Text Heal");
    EXPECT_EQ(ResourceSystem::weakList.back().second.Get(), plain);
    EXPECT_FALSE(GameHelper::Instantiate("UI/Missing"));
    EXPECT_EQ(ResourceSystem::weakList.size(), 2u);
    // The calls may run in either order: whichever is first adds the component, and the other has
    // to find it and return the same pointer.
    EXPECT_EQ(GameHelper::AddComponent<engine::SpawnPool>(plain),
              GameHelper::AddComponent<engine::SpawnPool>(plain));
    EXPECT_FALSE(GameHelper::AddComponent<engine::SpawnPool>(nullptr));
}

} // namespace
} // namespace qorn
