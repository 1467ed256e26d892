// The presentation side's lists and battle calls, the HUD hooks, the stat snapshot, the presentation
// calls of Battle::Function and the death state's hold on the background layer.

#include "ClientFixture.h"

#include "battle/Ability.h"
#include "battle/BattleController.h"
#include "battle/ClientDeathLayer.h"
#include "battle/Fomula.h"
#include "battle/Function.h"
#include "battle/SaveStats.h"
#include "engine/base/Random.h"
#include "engine/platform/Device.h"
#include "stages/GameSettings.h"

namespace qorn::test {
namespace {

// A state without behaviour, so an actor changes state only when a test or the simulator asks for
// it. The count is static and shared by both keys, which is why SetUp resets it.
class Entered final : public Battle::ActorStateScript {
public:
    explicit Entered(std::string key)
        : key_(std::move(key)) {}
    void Enter(const ScriptParams&) override { ++count; }
    void Exit() override {}
    void Update(float) override {}
    void OnAnimationEvent(int) override {}
    void OnTakeDamage(DamageType, int) override {}
    static inline int count = 0;

private:
    std::string key_;
};

// Registers the same two states on both sides and does nothing at battle start. A state name
// outside "idle" and "ready" is unknown to these actors, which the test of the pending change
// relies on.
class Registers final : public Battle::ActorScript {
public:
    using ActorScript::Init;
    void Init(ClientActor& owner) override {
        ActorScript::Init(owner);
        owner.RegisterState("idle", "Battle.Player.Sword.idle");
        owner.RegisterState("ready", "Battle.Player.Sword.ready");
    }
    void Init(ServerActor& owner) override {
        ActorScript::Init(owner);
        owner.RegisterState("idle", "Battle.Player.Sword.idle");
        owner.RegisterState("ready", "Battle.Player.Sword.ready");
    }
    void Update(float) override {}
    void OnStartBattle() override {}
    void OnFinishBattle() override {}
    void OnHitDamage(DamageType, int) override {}
    void OnTakeDamage(DamageType, int) override {}
};

class ClientSimulatorTest : public ClientTest {
protected:
    void SetUp() override {
        ClientTest::SetUp();
        Entered::count = 0;
        // Players and the fixture's beast resolve to the same script; the second key is the one in
        // the beast's record.
        scripts_.push_back(Battle::ScopedScript::Actor<Registers>("Battle.Player.Sword.actor"));
        scripts_.push_back(Battle::ScopedScript::Actor<Registers>("Battle.Monster.Sword.actor"));
        for (const char* name : {"Battle.Player.Sword.idle", "Battle.Player.Sword.ready"}) {
            // The factory runs long after this loop has ended, so the key is captured by value.
            std::string key = Label(name);
            scripts_.push_back(Battle::ScopedScript::State(
                name, [key] { return std::unique_ptr<Battle::ActorStateScript>(new Entered(key)); }));
        }
    }
    // SaveStats keeps static state that outlives a test, so the current battle and the stored
    // records are dropped before the next one.
    void TearDown() override {
        SaveStats::SetLocalGame(nullptr);
        SaveStats::statsQueue.clear();
        ClientTest::TearDown();
    }

    ClientActor* AddMonster(ClientSimulator& simulator, TeamType team) {
        auto made = simulator.CreateMonster(team, GameData::instance().GetMonsterData(kBeastId), nullptr);
        return ClientActor::From(made);
    }
};

TEST_F(ClientSimulatorTest, InitializeEmptiesTheListsOfAnEarlierBattle) {
    ClientSimulator simulator;
    simulator.Initialize(GameMode::PVE);
    // One actor in each team, so that both team lists have something to lose.
    AddMonster(simulator, TeamType::Blue);
    AddMonster(simulator, TeamType::Red);
    ASSERT_EQ(simulator.GetActorListCount(), 2);
    simulator.Initialize(GameMode::PVE);
    EXPECT_EQ(simulator.GetActorListCount(), 0);
    EXPECT_TRUE(simulator.redList.empty());
    EXPECT_TRUE(simulator.blueList.empty());
    ClientActor* next = AddMonster(simulator, TeamType::Blue);
    EXPECT_EQ(next->remoteId, 0) << "the next battle numbers from 0 again";
}

TEST_F(ClientSimulatorTest, ListsTargetsAndMissingActors) {
    ClientSimulator simulator;
    ClientActor* a = AddMonster(simulator, TeamType::Blue);
    ClientActor* b = AddMonster(simulator, TeamType::Blue);
    ClientActor* c = AddMonster(simulator, TeamType::Blue);
    simulator.SetupTarget();
    EXPECT_FALSE(a->target) << "no target while one side is empty";
    // Afterwards index and remoteId differ: c stands at index 1 but keeps remoteId 2. Code that
    // looks up a notified actor must therefore go by remoteId.
    simulator.RemoveEnemy(*b);
    ASSERT_EQ(simulator.actorList.size(), 2u);
    EXPECT_EQ(simulator.actorList[0].Get(), a);
    EXPECT_EQ(simulator.actorList[1].Get(), c);
    EXPECT_EQ(c->remoteId, 2) << "renumbering is the local battle's";
    EXPECT_EQ(simulator.FindActorByIndex(5), nullptr);
    // Notifications for a remoteId with no actor do nothing.
    simulator.Damage(7, DamageType::Physics, 10);
    simulator.Heal(7, 10);
    // One of the two ids belongs to a living actor here, and the call must still do nothing.
    simulator.AttachEffect(0, 7, "shock", {});
    simulator.ChangeState(7, "idle", {});
    // The list has only two entries, so reaching c with 2 proves that the lookup is by remoteId
    // and not by index.
    simulator.OnChangeStance(2, 3);
    EXPECT_EQ(c->GetNumber("stance"), 3.0);
    // A destroyed actor reads as gone.
    engine::DestroyImmediate(&a->gameObject());
    // The object was destroyed without RemoveEnemy, so the lookup itself has to notice that it is
    // gone.
    EXPECT_EQ(simulator.FindActor(0), nullptr);
}

// ChangeState only notes a change, which the actor's next step carries out. An unknown key must be
// rejected before it overwrites the noted one, or "ready" would be lost.
TEST_F(ClientSimulatorTest, AStateNotificationForAnUnknownKeyLeavesThePendingChange) {
    ClientSimulator simulator;
    ClientActor* actor = AddMonster(simulator, TeamType::Blue);
    simulator.ChangeState(actor->remoteId, "ready", {});
    simulator.ChangeState(actor->remoteId, "unknown", {});
    // A step of no time is enough to enter the pending state.
    actor->Step(0.0f);
    EXPECT_EQ(actor->currentStateName(), "ready");
}

TEST_F(ClientSimulatorTest, RevivalFillsHpAndReadiesEveryActor) {
    ClientSimulator simulator;
    ClientActor* fallen = AddMonster(simulator, TeamType::Red);
    ClientActor* other = AddMonster(simulator, TeamType::Blue);
    // An odd maximum shows the rounding: half of 101 is 50 in whole numbers.
    fallen->maxHp = 101;
    fallen->hp = 0;
    fallen->depth = 1;
    other->depth = 1;
    fallen->DisableCollider();
    fallen->animationController->SetPlayAutomatically(false);
    // With true the fallen actor gets half its hp, with false, further down, all of it.
    simulator.RevivalActor(true, fallen->remoteId);
    EXPECT_EQ(fallen->hp, 50);
    // Read without a step in between: revival enters "ready" at once, whereas a ChangeState
    // notification waits for the next step. The other actor is readied too, though it never fell.
    EXPECT_EQ(fallen->currentStateName(), "ready");
    EXPECT_EQ(other->currentStateName(), "ready");
    EXPECT_EQ(fallen->depth, 0);
    EXPECT_EQ(other->depth, 0);
    EXPECT_TRUE(fallen->characterController->enabled());
    EXPECT_TRUE(fallen->animationController->cachedAnimation->playAutomatically());
    simulator.RevivalActor(false, fallen->remoteId);
    EXPECT_EQ(fallen->hp, 101);
}

TEST_F(ClientSimulatorTest, ConsumablesOfTheListActOnThePresentedPlayer) {
    ClientSimulator simulator;
    const std::vector<std::int32_t> used = {kAttackConsumable, kDefenceConsumable, kHealingConsumable};
    // The simulator takes the used items as the argument before the last. LocalGame::CreatePlayer
    // takes the abilities there and the items last, so the lists must not be copied from one call
    // to the other.
    auto made = simulator.CreatePlayer(TeamType::Red, 3, kBladeId, kHeroId,
                                       CharacterStats(150, 0, 0, 0, 1000, 0, 0, 0), {}, used, {});
    ClientActor* player = ClientActor::From(made);
    ASSERT_NE(player, nullptr);
    EXPECT_FLOAT_EQ(player->consumableFactorAttack, 1.2f);
    // 150 from the stats times the factor 1.2.
    EXPECT_EQ(player->attackPower(), 180);
    EXPECT_EQ(player->maxHp, 1500);
    // Current hp starts at the maximum that already includes the items.
    EXPECT_EQ(player->hp, 1500);
    EXPECT_EQ(player->GetNumber("consumable_healing"), 0.0) << "healing is not applied at creation";
    EXPECT_EQ(player->level, 3);
    // Weapon id 999 has no record, so nothing is created and the caller gets null.
    EXPECT_EQ(simulator.CreatePlayer(TeamType::Red, 3, 999, kHeroId, CharacterStats(), {}, {}, {}), nullptr);
}

TEST_F(ClientSimulatorTest, HudHooksActOnTheCurrentWidgetsOnly) {
    // No widget exists yet. These calls must do nothing and must not be kept for later, as the
    // bar's list below holds just the one highlight sent after its creation.
    BattleController::HighlightSlot(1, 0.5f);
    BattleController::HighlightStance(2, 0.5f);
    BattleController::FocusSlotOn(1);
    engine::GameObject& hud = engine::GameObject::Create("HUD");
    RecordingSkillBar& bar = hud.AddComponent<RecordingSkillBar>();
    RecordingStanceSelector& selector = hud.AddComponent<RecordingStanceSelector>();
    BattleController::HighlightSlot(1, 0.5f);
    BattleController::FocusSlotOn(4);
    BattleController::HighlightStance(3, 1.0f);
    EXPECT_EQ(bar.highlights, (std::vector<std::pair<int, float>>{{1, 0.5f}}));
    EXPECT_EQ(bar.focused, (std::vector<int>{4}));
    EXPECT_EQ(selector.highlights, (std::vector<std::pair<int, float>>{{3, 1.0f}}));
    // Deactivating the object is enough to take both widgets out of use; the hooks then find no
    // current one and the lists stay at one entry.
    hud.SetActive(false);
    BattleController::HighlightSlot(2, 0.5f);
    BattleController::HighlightStance(2, 0.5f);
    EXPECT_EQ(bar.highlights.size(), 1u);
    EXPECT_EQ(selector.highlights.size(), 1u);

    Battle::Hooks::vibrate = &GameSettings::VibrateUnlessCancelled; // as the game binds it
    // The plug-in facade hands the vibration to the device.
    engine::Device& device = engine::Device::Instance();
    // The device is shared by the whole process, so the test compares with the count found here
    // instead of with 0.
    const int before = device.vibrationCount();
    // The setting acts as a cancel flag: while it is true the request is dropped, and with false
    // it reaches the device.
    GameSettings::instance().SetVibrate(true);
    BattleController::OnVibrate(0.2f);
    EXPECT_EQ(device.vibrationCount(), before);
    GameSettings::instance().SetVibrate(false);
    BattleController::OnVibrate(0.2f);
    EXPECT_EQ(device.vibrationCount(), before + 1);
    EXPECT_FLOAT_EQ(device.lastVibration(), 0.2f);
}

TEST_F(ClientSimulatorTest, SnapshotsStartEmptyEachBattleAndReuseTheirRecords) {
    // Starts a battle with one monster, gives it the attack value and takes a snapshot. The
    // address of the first record is returned so that two battles can be compared by identity, not
    // just by value.
    auto snapshotBattle = [&](int attack) {
        engine::EventBus bus;
        auto game = std::make_unique<LocalGame>(std::make_shared<StandInClientSimulator>(), bus);
        game->Initialize(GameMode::PVE);
        EXPECT_TRUE(SaveStats::actorStats.empty());
        game->CreateMonster(TeamType::Blue, kBeastId);
        std::shared_ptr<ServerActor> actor = game->GetServerActor(0);
        actor->SetAttackPowerBase(attack);
        Battle::Function::SaveStatusAll(*actor);
        return std::make_pair(std::move(game), SaveStats::actorStats[0][0].get());
    };
    // Starts from an empty queue, so the records compared below can only come from these two
    // battles.
    SaveStats::SetLocalGame(nullptr);
    SaveStats::statsQueue.clear();
    {
        auto monster = ServerActor::Create(nullptr);
        SaveStats::SaveAll(monster.get());
        EXPECT_TRUE(SaveStats::actorStats.empty()) << "no battle, no snapshot";
    }
    auto [first, firstRecord] = snapshotBattle(120);
    // Has to be read before the second battle, which writes 77 into the same record.
    EXPECT_EQ(firstRecord->attackPower, 120);
    // A snapshot keeps three records for the actor; the lambda hands out the first.
    EXPECT_EQ(SaveStats::actorStats[0].size(), 3u);
    auto [second, secondRecord] = snapshotBattle(77);
    EXPECT_EQ(secondRecord, firstRecord) << "the second battle reuses the first one's records";
    EXPECT_EQ(secondRecord->attackPower, 77);
    EXPECT_EQ(SaveStats::localGame, second.get());
    // The second battle took over as the current one while the first still existed. A battle that
    // ends may clear localGame only if it is the current one, otherwise this reset would cut off
    // the running battle.
    first.reset();
    EXPECT_EQ(SaveStats::localGame, second.get()) << "an older battle going leaves the current one";
    second.reset();
    EXPECT_EQ(SaveStats::localGame, nullptr);
}

TEST_F(ClientSimulatorTest, CameraCallsNeedACameraAndThePlayer) {
    ClientActor* hero = MakeHero();
    hero->gameObject().SetTag("Player");
    ClientActor* beast =
        ActorFactory::CreateMonster(nullptr, TeamType::Blue, *GameData::instance().GetMonsterData(kBeastId));
    // The beast does not carry the "Player" tag, so its three calls must leave the camera's values
    // at zero.
    Battle::Function::CameraSet(*beast, 1, 2, 3);
    Battle::Function::CameraSpeed(*beast, 4);
    Battle::Function::CameraAngle(*beast, 5, 6, 7);
    EXPECT_EQ(camera->addPosition, glm::vec3(0.0f));
    EXPECT_EQ(camera->addSmooth, 0.0f);
    EXPECT_EQ(camera->addAngle, glm::vec3(0.0f));
    Battle::Function::CameraSet(*hero, 1, 2, 3);
    Battle::Function::CameraSpeed(*hero, 4);
    // CameraAngleAb writes addPosition, so 7, 8, 9 replaces the 1, 2, 3 of CameraSet.
    Battle::Function::CameraAngleAb(*hero, 7, 8, 9);
    EXPECT_EQ(camera->addPosition, glm::vec3(7, 8, 9));
    EXPECT_EQ(camera->addSmooth, 4.0f);
    Battle::Function::CameraShake(2, 0.5f, 1.0f);
    // The first argument is the level: 1 is below the running 2, so its stronger intensity of 9 is
    // not taken over.
    Battle::Function::CameraShake(1, 0.5f, 9.0f);
    EXPECT_EQ(camera->shakeLevel, 2);
    EXPECT_EQ(camera->shakeIntensity, 1.0f) << "a lower level is ignored";

    // With the camera's object inactive, the calls find no camera and return. CameraSet would
    // otherwise have put addPosition back to zero.
    camera->gameObject().SetActive(false);
    Battle::Function::CameraSet(*hero, 0, 0, 0);
    Battle::Function::DisableDrawLayer("Background");
    Battle::Function::CameraShake(5, 1.0f, 1.0f);
    EXPECT_EQ(camera->addPosition, glm::vec3(7, 8, 9)) << "no camera, no effect";
}

TEST_F(ClientSimulatorTest, SoundDrawsUseThePresentationStreamOnly) {
    engine::SeedRandomStreams(5);
    // A copy by value, so it stays where the simulation stream stood before the sounds. If any
    // sound call drew from that stream, the two next draws compared at the end would differ.
    engine::Random simulationCopy = engine::GetRandom(engine::RandomStream::Simulation);
    std::array<int, 4> steps{};
    std::array<int, 2> whooshes{};
    for (int i = 0; i < 400; ++i) {
        // The returned number is used as an index directly, so RunSound must stay within 0 to 3
        // and attackSound within 0 to 1.
        ++steps[static_cast<std::size_t>(Battle::Function::RunSound())];
        ++whooshes[static_cast<std::size_t>(Battle::Function::attackSound())];
        const int cut = Battle::Function::beAttackedSound();
        EXPECT_TRUE(cut >= 0 && cut < 3);
    }
    // An even spread gives about 100 for each of the four steps and 200 for each of the two
    // whooshes. The limits of 60 and 150 leave room for chance, and the fixed seed makes the
    // result repeatable.
    for (int count : steps)
        EXPECT_GT(count, 60);
    for (int count : whooshes)
        EXPECT_GT(count, 150);
    EXPECT_EQ(engine::GetRandom(engine::RandomStream::Simulation).Range(0, 1'000'000),
              simulationCopy.Range(0, 1'000'000));
}

TEST_F(ClientSimulatorTest, TheDeathHoldRestoresTheBackgroundWhenLeftEarly) {
    ClientActor* hero = MakeHero();
    hero->gameObject().SetTag("Player");
    ClientActor* beast =
        ActorFactory::CreateMonster(nullptr, TeamType::Blue, *GameData::instance().GetMonsterData(kBeastId));
    ASSERT_TRUE(camera->Draws("Background"));

    BackgroundLayerHold monsterDeath;
    monsterDeath.Begin(*beast);
    EXPECT_TRUE(camera->Draws("Background")) << "a monster's death leaves the layer alone";

    BackgroundLayerHold early;
    early.Begin(*hero);
    EXPECT_FALSE(camera->Draws("Background"));
    early.Update(0.5f);
    early.Release(); // revived within the second: the state is left early
    EXPECT_TRUE(camera->Draws("Background"));
    // A second release must change nothing, so a state may release on exit without knowing whether
    // the hold is still active.
    early.Release();
    EXPECT_TRUE(camera->Draws("Background"));

    BackgroundLayerHold full;
    full.Begin(*hero);
    // The hold lasts one second: 0.6 s keeps the layer hidden, and 1.2 s in total ends it from
    // within Update, without a Release.
    full.Update(0.6f);
    EXPECT_FALSE(camera->Draws("Background"));
    full.Update(0.6f);
    EXPECT_TRUE(camera->Draws("Background"));
    EXPECT_FALSE(full.hidden());
}

TEST_F(ClientSimulatorTest, AbilitiesAndStatFormulasReadThePresentedActorLikeItsTwin) {
    engine::EventBus bus;
    // A real ClientSimulator, so the single CreatePlayer call below builds the presented actor and
    // its simulated twin from the same stats and abilities.
    LocalGame game(std::make_shared<ClientSimulator>(), bus);
    game.Initialize(GameMode::PVE);
    auto ability = std::make_shared<AbilityInfo>();
    ability->id = 503;
    ability->level = 4;
    ability->grade = 2;
    std::vector<AbilityInfoPtr> abilities{ability};
    game.CreatePlayer(TeamType::Red, 10, kBladeId, kHeroId, CharacterStats(150, 0, 0, 0, 1000, 0, 0, 0), {},
                      abilities, {});
    ClientActor* client = ClientActor::From(game.GetClientActor(0));
    std::shared_ptr<ServerActor> server = game.GetServerActor(0);
    ASSERT_NE(client, nullptr);
    EXPECT_TRUE(PassiveSkill::IsExist(*client, 503));
    EXPECT_EQ(PassiveSkill::GetGrade(*client, 503), 2);
    // An ability the actor does not own reads as level -1.
    EXPECT_EQ(PassiveSkill::GetLevel(*client, 999), -1);
    const Battle::AbilityValues shown = PassiveSkill::GetAbilityStats(*client, 503);
    const Battle::AbilityValues decided = PassiveSkill::GetAbilityStats(*server, 503);
    // Must be an assertion, since the loop indexes both lists by the size of the first.
    ASSERT_EQ(shown.size(), decided.size());
    for (std::size_t i = 0; i < shown.size(); ++i)
        EXPECT_EQ(shown[i], decided[i]);
    EXPECT_EQ(Battle::Fomula::BattlePower(*client), Battle::Fomula::BattlePower(*server));
    EXPECT_EQ(Battle::Fomula::SurvivalPower(*client), Battle::Fomula::SurvivalPower(*server));
    // Changes the actors in place, so both powers are compared before it, and it has to run once
    // on each side for the stats to match.
    Battle::Fomula::CalculatePvpStats(*client);
    Battle::Fomula::CalculatePvpStats(*server);
    EXPECT_EQ(client->maxHp, server->maxHp());
    EXPECT_EQ(client->attackPower(), server->attackPower());
    EXPECT_EQ(client->defence(), server->defence());
    // Level 1 raised by 1 gives 2, and grade 1 raised by 2 gives 3, so the values are 4 * 2 + 50 =
    // 58 and 5 * 3 + 25 = 40. The actor does not own ability 100, so they come from the arguments
    // alone.
    const Battle::AbilityValues preview = PassiveSkill::GetAbilityStats(*client, 100, 1, 1, 1, 2);
    EXPECT_EQ(preview[1], 4.0 * 2 + 50.0) << "level and grade raised by the increase, owned or not";
    EXPECT_EQ(preview[2], 5.0 * 3 + 25.0);
}

} // namespace
} // namespace qorn::test
