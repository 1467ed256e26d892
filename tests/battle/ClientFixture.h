/*
 * Gives each presentation test its own engine, a GameData store with one weapon, one hero and one
 * beast, and the scene objects the battle code expects. The constructor prepares the engine and
 * component types, then SetUp fills the store, makes it the current instance and creates the pool
 * and the camera. Derived fixtures call SetUp first and then build actors from the record ids,
 * either through MakeHero or through a simulator. Time moves when a test asks for it, with Frames
 * for the whole engine or with a step on a single object.
 */
#pragma once

// Shared by the presentation-side tests: an engine on tests/fixtures/client (an actor model, a weapon
// model, the Sword clip set, the hit-flash material, the UI pool texts), the presentation components
// registered, a "GUI" pool and a player camera, and design records whose names point at those assets.

#include "BattleFixture.h"

#include "HudRecorders.h"
#include "battle/AnimationController.h"
#include "battle/AvatarController.h"
#include "battle/ClientActor.h"
#include "battle/ClientSimulator.h"
#include "engine/core/Engine.h"
#include "engine/platform/Presentation.h"
#include "engine/pool/SpawnPool.h"
#include "engine/render/Camera.h"
#include "stages/PlayerCamera.h"

#include <string>

namespace qorn::test {

class ClientTest : public BattleTest {
protected:
    // Keys of the records stored in SetUp. Tests create actors by these ids, so a record and its
    // constant must change together.
    static constexpr int kBladeId = 101;
    static constexpr int kHeroId = 201;
    static constexpr int kBeastId = 11;

    ClientTest()
        : engine(std::string(QORN_TEST_DATA) + "/client") {
        engine::AttachPresentation(engine);
        RegisterBattlePresentationComponents();
        RegisterRecorders();
    }
    // Shutdown runs while the members below still exist; they are destroyed after this body, and
    // the base class after them.
    ~ClientTest() override { engine.Shutdown(); }

    void SetUp() override {
        BattleTest::SetUp();
        // This store becomes the current instance as a whole, so skills, effects and consumables
        // have to be added here too, and all of it before ReplaceInstance.
        auto store = std::make_shared<GameData>();
        auto weapon = std::make_shared<WeaponData>();
        weapon->id = kBladeId;
        weapon->type = WeaponType::Sword;
        weapon->resourceName = "TestBlade";
        store->weaponDatas.TryAdd(weapon->id, weapon);
        auto avatar = std::make_shared<AvatarData>();
        avatar->id = kHeroId;
        avatar->resourceName = "TestHero";
        store->avatarDatas.TryAdd(avatar->id, avatar);
        auto monster = std::make_shared<MonsterData>();
        monster->id = kBeastId;
        monster->prefab = "TestBeast";
        // The beast names its weapon by type and resource, not by the id of the weapon record
        // above.
        monster->weaponType = WeaponType::Sword;
        monster->weaponResorceName = "TestBlade";
        monster->type = 3;
        monster->difficulty = 2;
        monster->level = 7;
        // Must match the key under which a test registers its actor script.
        monster->script = "Battle.Monster.Sword.actor";
        monster->stats = CharacterStats(100, 0, 0, 0, 1000, 0, 0, 0);
        store->monsterDatas.TryAdd(monster->id, monster);
        AddSkill(*store, 1, "attack_left", 0);
        AddSkill(*store, 2, "block_left", 1);
        AddSkill(*store, 3, "attack_up", 5);
        AddSkill(*store, 6, "evade_attack", 12);
        AddVisibleEffect(*store, 1, "shock", EffectType::Buff);
        AddVisibleEffect(*store, 2, "stun", EffectType::Debuff);
        AddVisibleEffect(*store, 3, "bleeding", EffectType::Debuff);
        AddConsumable(*store, kAttackConsumable, ConsumableType::Attack);
        AddConsumable(*store, kDefenceConsumable, ConsumableType::Defence);
        AddConsumable(*store, kHealingConsumable, ConsumableType::Healing);
        GameData::ReplaceInstance(store);

        engine::GameObject& poolObject = engine::GameObject::Create("GUI");
        poolObject.AddComponent<engine::SpawnPool>();
        engine::GameObject& cameraObject = engine::GameObject::Create("PlayerCamera");
        cameraObject.AddComponent<engine::Camera>();
        // The camera object owns the component; this pointer is for the tests to read.
        camera = &cameraObject.AddComponent<PlayerCamera>();
    }

    static void AddVisibleEffect(GameData& store, int id, const char* name, EffectType type) {
        auto effect = std::make_shared<EffectData>();
        effect->id = id;
        effect->name = name;
        effect->type = type;
        effect->isVisible = true;
        // One shared record under two keys, since effects are also asked for by name, as in
        // AttachEffect with "shock".
        store.effectDatas.TryAdd(id, effect);
        store.effectDatasByName.TryAdd(effect->name, effect);
    }

    // A presented hero outside any battle (no presentation side), or in the given one.
    ClientActor* MakeHero(ClientSimulator* simulator = nullptr) {
        return ActorFactory::CreatePlayer(simulator, kBladeId, kHeroId,
                                          CharacterStats(150, 0, 0, 0, 1000, 0, 0, 0));
    }

    // Runs whole engine frames of 1/60 s, so the scene's components advance together, unlike a
    // Step on one actor or driver.
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            engine.Step(1.0f / 60.0f);
    }

    engine::Engine engine;
    PlayerCamera* camera = nullptr;
    PanelRecorder panels;
};

} // namespace qorn::test
