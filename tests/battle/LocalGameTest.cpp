#include "BattleFixture.h"

#include "battle/Function.h"

namespace qorn::test {
namespace {

using Call = StandInClientSimulator::Call;

class LocalGameTest : public BattleTest {
protected:
    void SetUp() override {
        BattleTest::SetUp();
        presentation = std::make_shared<StandInClientSimulator>();
        game = std::make_unique<LocalGame>(presentation, bus);
        game->Initialize(GameMode::PVE);
    }

    // Attack power 100 and max hp 1000, and the first actor created in each test that uses it, so
    // it gets id 0.
    std::shared_ptr<PresentedActor> Player() {
        return game->CreatePlayer(TeamType::Red, 5, kSwordId, kAvatarId,
                                  CharacterStats(100, 0, 0, 0, 1000, 0, 0, 0), {}, {}, {});
    }
    std::shared_ptr<PresentedActor> Monster() { return game->CreateMonster(TeamType::Blue, kMonsterId); }

    ServerSimulator& server() { return *game->serverSimulator; }

    // Declared before the game so that it is destroyed after it, since the game is built on this
    // bus.
    engine::EventBus bus;
    std::shared_ptr<StandInClientSimulator> presentation;
    std::unique_ptr<LocalGame> game;
};

TEST_F(LocalGameTest, PairsCarryTheirListPositionOnBothSides) {
    auto player = Player();
    auto monster = Monster();
    ASSERT_NE(player, nullptr);
    ASSERT_NE(monster, nullptr);
    EXPECT_EQ(player->GetRemoteId(), 0);
    EXPECT_EQ(monster->GetRemoteId(), 1);
    EXPECT_EQ(game->GetServerActor(0)->team, TeamType::Red);
    EXPECT_TRUE(game->GetServerActor(0)->isPlayer);
    EXPECT_TRUE(game->GetServerActor(0)->isEnableRage);
    EXPECT_FALSE(game->GetServerActor(1)->isPlayer);
    EXPECT_FALSE(game->GetServerActor(1)->isEnableRage);
    EXPECT_EQ(game->GetServerActor(1)->type, 3);
    EXPECT_EQ(game->GetServerActor(1)->hp(), 1000);
    EXPECT_TRUE(presentation->actorList[1]->facingBackward);
    // Creating an actor also adds its result record, one for each pair.
    EXPECT_EQ(server().resultList->size(), 2u);
}

TEST_F(LocalGameTest, APlayerWithoutItsWeaponOrAvatarRecordIsMadeOnNeitherSide) {
    // 999 is not the id of a known weapon here, nor of a known avatar in the next call. Creation
    // must fail before either side or the result list gains an entry.
    EXPECT_EQ(game->CreatePlayer(TeamType::Red, 1, 999, kAvatarId, CharacterStats(), {}, {}, {}), nullptr);
    EXPECT_EQ(game->CreatePlayer(TeamType::Red, 1, kSwordId, 999, CharacterStats(), {}, {}, {}), nullptr);
    EXPECT_EQ(game->CreateMonster(TeamType::Blue, 12345), nullptr);
    EXPECT_EQ(server().GetActorListCount(), 0);
    EXPECT_EQ(presentation->GetActorListCount(), 0);
    EXPECT_TRUE(server().resultList->empty());
}

TEST_F(LocalGameTest, RemovingAnEnemyRenumbersTheRemainingPairs) {
    auto player = Player();
    auto first = Monster();
    auto second = Monster();
    // Kept to show below that position 1 now holds a different actor, not just one of the same
    // team.
    auto firstServer = game->GetServerActor(1);
    game->RemoveEnemy(first);
    // The ids were 0, 1 and 2. With 1 gone, the second monster moves from 2 to 1 and position 2 is
    // empty on both sides.
    EXPECT_EQ(second->GetRemoteId(), 1);
    EXPECT_EQ(game->GetServerActor(1)->team, TeamType::Blue);
    EXPECT_NE(game->GetServerActor(1), firstServer);
    EXPECT_EQ(game->GetServerActor(2), nullptr);
    EXPECT_EQ(game->GetClientActor(2), nullptr);
    EXPECT_EQ(first->GetRemoteId(), 1) << "the removed pair keeps its old number";
    // Stops the test if the record is missing, because the next line indexes it. Records are not
    // removed with their actor, so three remain for two actors.
    ASSERT_EQ(server().resultList->size(), 3u);
    EXPECT_EQ((*server().resultList)[2].remoteId, 2) << "result records keep the number they were made with";
}

TEST_F(LocalGameTest, APairPutBackTakesItsNewPositionOnBothSides) {
    auto player = Player();
    auto kept = Monster();
    // Holds the server actor while it is out of the lists, because AddEnemy needs both halves of
    // the pair.
    auto keptServer = game->GetServerActor(1);
    auto other = Monster();
    game->RemoveEnemy(kept);
    // Only the player is left now, so the pair put back must get position 1, whatever number it
    // had.
    game->RemoveEnemy(other);
    keptServer->remoteId = 7; // whatever it carried before
    game->AddEnemy(kept, keptServer);
    EXPECT_EQ(kept->GetRemoteId(), 1);
    EXPECT_EQ(keptServer->remoteId, 1);
    EXPECT_EQ(game->GetServerActor(1), keptServer);
    EXPECT_EQ(server().resultList->size(), 3u) << "no record is added";
    // Requests addressed to the number reach the pair on both sides.
    game->SetupTarget();
    game->StartBattle();
    Battle::Function::Damage(*game->GetServerActor(0), *keptServer, DamageType::Hit, 10.0);
    EXPECT_EQ(presentation->calls.back().call, Call::Damage);
    EXPECT_EQ(presentation->calls.back().remoteId, 1);
}

TEST_F(LocalGameTest, DamageAndTheFinishReachThePresentationBeforeTheStage) {
    auto player = Player();
    auto monster = Monster();
    std::vector<std::string> order;
    game->onTakeDamage = [&](int id, DamageType, int amount) {
        // Reads the presentation's count inside the callback. A 1 here proves that the
        // presentation was called first; the other order would give 0.
        order.push_back("stage damage " + std::to_string(presentation->Count(Call::Damage)));
    };
    game->onFinishBattle = [&](const std::shared_ptr<BattleResult>& result) {
        order.push_back("stage finish " + std::to_string(presentation->Count(Call::FinishBattle)));
        EXPECT_EQ(result->winningTeam, TeamType::Red);
    };
    game->SetupTarget();
    game->StartBattle();
    // 5000 is more than the monster's 1000 hp, so this one hit empties the team. The finish is
    // reported by the Update that follows.
    Battle::Function::Damage(*game->GetServerActor(0), *game->GetServerActor(1), DamageType::Hit, 5000.0);
    game->Update(1.0f / 60.0f);
    EXPECT_EQ(order, (std::vector<std::string>{"stage damage 1", "stage finish 1"}));
}

TEST_F(LocalGameTest, TheSkillButtonEventReservesForThePlayerWhileEnabled) {
    State("Battle.Skill.Sword.attack_left");
    auto player =
        game->CreatePlayer(TeamType::Red, 5, kSwordId, kAvatarId, CharacterStats(0, 0, 0, 0, 100, 0, 0, 0),
                           std::vector<SkillInfoPtr>{std::make_shared<SkillInfo>(1, 1)}, {}, {});
    // Drops the calls made while the player was created, so the counts below come from the button
    // events alone.
    presentation->ClearCalls();
    bus.Broadcast<int>("RequestReserveSkill", 0);
    EXPECT_EQ(presentation->Count(Call::ChangeState), 0) << "not listening before OnEnable";
    game->OnEnable();
    // The player has one skill, at index 0. Both -1 and 10 are out of range and must be ignored
    // without a state change.
    bus.Broadcast<int>("RequestReserveSkill", -1);
    bus.Broadcast<int>("RequestReserveSkill", 10);
    EXPECT_EQ(presentation->Count(Call::ChangeState), 0);
    bus.Broadcast<int>("RequestReserveSkill", 0);
    ASSERT_EQ(presentation->Count(Call::ChangeState), 1);
    EXPECT_EQ(presentation->calls.back().key, "attack_left");
    game->OnDisable();
    bus.Broadcast<int>("RequestReserveSkill", 0);
    // The count stays at 1 because OnDisable stops the listening; the event itself is still sent.
    EXPECT_EQ(presentation->Count(Call::ChangeState), 1);
}

TEST_F(LocalGameTest, AnEmptyTeamAtTheStartCountsAsWipedOut) {
    auto player = Player();
    std::shared_ptr<BattleResult> result;
    game->onFinishBattle = [&](const std::shared_ptr<BattleResult>& finished) {
        result = finished;
    };
    std::vector<float> times;
    auto listener = bus.AddListener<float>("UpdateBattleTime", [&](const float& time) {
        times.push_back(time);
        // Runs during the Update that ends the battle. The result is still null here, so the time
        // listener is called before the finish callback.
        EXPECT_EQ(result, nullptr) << "the clock is announced before the wipe-out test";
    });
    game->StartBattle();
    game->Update(0.5f);
    // No monster was created, so the first step finds the blue team empty and gives red the win.
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->winningTeam, TeamType::Red);
    EXPECT_FLOAT_EQ(result->playTime, 0.5f);
    EXPECT_EQ(times, (std::vector<float>{0.5f}));
    EXPECT_FALSE(server().isPlayBattle);
    // The listener refers to local variables of this test, while the bus is a member of the
    // fixture and outlives them.
    bus.RemoveListener(listener);
}

TEST_F(LocalGameTest, BothTeamsFallingInOneStepIsADraw) {
    auto player = Player();
    auto monster = Monster();
    std::shared_ptr<BattleResult> result;
    game->onFinishBattle = [&](const std::shared_ptr<BattleResult>& finished) {
        result = finished;
    };
    game->SetupTarget();
    game->StartBattle();
    auto red = game->GetServerActor(0);
    auto blue = game->GetServerActor(1);
    // Neither hit ends the battle by itself, so blue can still strike back although it has fallen.
    // The wipe-out is judged once, in the Update below, and by then both teams are down.
    Battle::Function::Damage(*red, *blue, DamageType::Hit, 1e9);
    Battle::Function::Damage(*blue, *red, DamageType::Hit, 1e9);
    game->Update(0.1f);
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->winningTeam, TeamType::None);
    // The amount is limited to the hp that was there: 1000 is recorded, not 1e9.
    EXPECT_EQ(result->GetActorResult(0)->damageTaken, 1000);
    EXPECT_EQ(result->GetActorResult(5), nullptr);
    game->ClearActorResult();
    // The result shares its records with the running game, so anything that must outlast the
    // clearing has to be copied first.
    EXPECT_EQ(result->GetActorResult(0)->damageTaken, 0) << "the result holds the live list";
}

TEST_F(LocalGameTest, AnActorMayLeaveTheBattleDuringItsOwnStep) {
    Actor("Battle.Monster.Sword.actor", "monster");
    int steps = 0;
    ActorBehaviour()["monster"].update = [&](TestActor& actor, float) {
        ++steps;
        // Removes the actor whose update is running, so the walk over the actor list must cope
        // with a list that shrinks under it.
        actor.owner().simulator->RemoveActor(actor.owner().remoteId);
    };
    auto player = Player();
    auto first = Monster();
    auto second = Monster();
    game->SetupTarget();
    game->StartBattle();
    game->Update(0.1f);
    // The player is at 0 and the monsters at 1 and 2. When the actor at 1 leaves, the second
    // monster moves from 2 to 1, a position already passed in this step, so it is first updated in
    // the next one.
    EXPECT_EQ(steps, 1) << "the actor that moved into the freed position waits for the next step";
    EXPECT_EQ(server().GetActorListCount(), 2);
    game->Update(0.1f);
    EXPECT_EQ(steps, 2);
    EXPECT_EQ(server().GetActorListCount(), 1);
}

TEST_F(LocalGameTest, RevivalFillsHpAndForcesEveryoneIntoReadyUnannounced) {
    State("Battle.Player.Sword.ready");
    auto player = Player();
    auto actor = game->GetServerActor(0);
    // The state needs a registered script under this name before the revival can force the actor
    // into it.
    actor->RegisterState("ready", "Battle.Player.Sword.ready");
    actor->UpdateHp(1001);
    actor->SetHp(0);
    actor->depth = 3;
    presentation->ClearCalls();
    game->RevivalActor(true, 0);
    // Half of the maximum with the fraction dropped: 1001 / 2 gives 500.
    EXPECT_EQ(actor->hp(), 500);
    EXPECT_EQ(actor->depth, 0);
    EXPECT_EQ(actor->currentStateName(), "ready");
    // The presentation is told through RevivalActor, so no separate state change is sent for
    // "ready".
    EXPECT_EQ(presentation->Count(Call::ChangeState), 0);
    EXPECT_EQ(presentation->calls.front().call, Call::RevivalActor) << "the presentation side goes first";
}

// One situation for the stance rule: who the actor is, whether it is in battle, the state it is
// in, its stance before and the stance asked for. A notified row expects the stance to be written
// and announced; the last flag expects one state change as well.
struct StanceCase {
    const char* name;
    bool isPlayer;
    bool inBattle;
    const char* state;
    int before;
    int asked;
    bool notified;
    bool backToIdle;
};

TEST_F(LocalGameTest, TheStanceRuleWritesAndAnnouncesByTheActorsSituation) {
    // A monster is announced even when nothing changes. A player is announced on a change, and
    // also without one while in attack_left or a strong attack during battle. Only a changed
    // stance in battle from idle leads to a state change.
    const StanceCase cases[] = {
        {"monster, unchanged, still announced", false, true, "run", 2, 2, true, false},
        {"player out of battle, changed", true, false, "idle", 2, 3, true, false},
        {"player out of battle, unchanged", true, false, "idle", 2, 2, false, false},
        {"player idle, changed, back to idle", true, true, "idle", 2, 3, true, true},
        {"player idle, unchanged", true, true, "idle", 1, 1, false, false},
        {"player attacking left, unchanged, written again", true, true, "attack_left", 1, 1, true, false},
        {"player in a strong attack, unchanged", true, true, "strong_attack_up", 2, 2, true, false},
        {"player in another state, unchanged", true, true, "run", 2, 2, false, false},
        {"player in another state, changed", true, true, "run", 2, 1, true, false},
    };
    auto scriptOf = [](std::string key) {
        // The parentheses are needed because + binds tighter than the conditional. "attack_left"
        // becomes "Battle.Skill.Sword.attack_left" and "run" becomes "Battle.Player.Sword.run".
        return (key == "attack_left" || key == "strong_attack_up" ? "Battle.Skill.Sword."
                                                                  : "Battle.Player.Sword.") +
               key;
    };
    for (const char* key : {"idle", "attack_left", "strong_attack_up", "run"})
        State(scriptOf(key));
    std::vector<int> selector;
    Battle::Hooks::changeStanceSelector = [&](int index) {
        selector.push_back(index);
    };
    auto player = Player();
    auto actor = game->GetServerActor(0);
    for (const char* key : {"idle", "attack_left", "strong_attack_up", "run"})
        actor->RegisterState(key, scriptOf(key));
    for (const StanceCase& c : cases) {
        SCOPED_TRACE(c.name);
        actor->isPlayer = c.isPlayer;
        actor->isPlayBattle = c.inBattle;
        actor->ChangeStateForce(c.state);
        // Written directly so that the rule under test does not run during setup. The recorded
        // calls are cleared after this, so only ChangeStance is counted.
        actor->SetNumber("stance", c.before);
        presentation->ClearCalls();
        selector.clear();
        actor->ChangeStance(c.asked);
        EXPECT_EQ(presentation->Count(Call::OnChangeStance), c.notified ? 1 : 0);
        EXPECT_EQ(actor->GetNumber("stance"), c.notified ? c.asked : c.before);
        // The selector belongs to the player, so a monster's stance is announced without touching
        // it.
        EXPECT_EQ(selector.size(), c.notified && c.isPlayer ? 1u : 0u);
        EXPECT_EQ(presentation->Count(Call::ChangeState), c.backToIdle ? 1 : 0);
        if (c.backToIdle) {
            // Stances count from 1 and the selector from 0: asking for stance 3 selects index 2.
            EXPECT_EQ(selector, (std::vector<int>{c.asked - 1}));
        }
    }
}

} // namespace
} // namespace qorn::test
