/*
 * Drives one ServerActor through state requests and checks three records of what happened: the
 * script log, the current state name and the list of announced keys. SetUp names a script for each
 * key, registers the keys on a fresh actor, then hooks the simulation's announcement callback and
 * the mission counter into vectors. A test asks for a change with ChangeState, which takes effect
 * in the next Update, or with ChangeStateForce, which takes effect at once. Log() gathers lines
 * across steps, so several tests clear it before the part they measure.
 */
#include "BattleFixture.h"

#include <utility>

namespace qorn::test {
namespace {

constexpr const char* kKeys[] = {"run",   "sheathe",    "idle",       "death",
                                 "ready", "counter_up", "block_left", "attack_blocked_left_loop"};

// Two keys live under the skill prefix and the rest under the player prefix: "block_left" gives
// "Battle.Skill.Sword.block_left", while "attack_blocked_left_loop" gives
// "Battle.Player.Sword.attack_blocked_left_loop".
std::string ScriptOf(std::string_view key) {
    const bool skill = key == "counter_up" || key == "block_left";
    return std::string(skill ? "Battle.Skill.Sword." : "Battle.Player.Sword.") + std::string(key);
}

class StateMachineTest : public BattleTest {
protected:
    void SetUp() override {
        BattleTest::SetUp();
        for (const char* key : kKeys)
            State(ScriptOf(key));
        actor = MakeActor(simulation, TeamType::Red, 100, true);
        for (const char* key : kKeys)
            actor->RegisterState(key, ScriptOf(key));
        // Called when a change is requested, not when a state is entered, so announced can hold
        // keys that never became current.
        simulation.onChangeState = [this](int id, std::string_view key, const ScriptParams&) {
            announced.push_back(std::string(key));
        };
        Battle::Hooks::increaseMissionValue = [this](CompleteType type, int value) {
            missions.emplace_back(type, value);
        };
    }

    // Declared before actor, so on destruction the fixture lets go of the actor first and the
    // simulation it was made with goes last.
    ServerSimulator simulation;
    std::shared_ptr<ServerActor> actor;
    std::vector<std::string> announced;
    std::vector<std::pair<CompleteType, int>> missions;
};

TEST_F(StateMachineTest, TheLastRequestBeforeTheStepIsEnteredOnceWithItsOwnParameters) {
    actor->ChangeState("run", {ScriptValue(1)});
    // Replaces the pending "run" together with its parameters, so the step logs one Enter line.
    // The single value 2 is logged as [2,0], the second place being filled with 0.
    actor->ChangeState("sheathe", {ScriptValue(2)});
    EXPECT_TRUE(Log().empty()) << "nothing changes before the step";
    actor->Update(0.0f);
    EXPECT_EQ(Log(), (std::vector<std::string>{"Enter sheathe [2,0]"}));
    EXPECT_EQ(actor->currentStateName(), "sheathe");
    EXPECT_EQ(announced, (std::vector<std::string>{"run", "sheathe"}));
}

TEST_F(StateMachineTest, AnUnregisteredKeyCancelsThePendingChangeButIsStillAnnounced) {
    actor->ChangeState("run");
    actor->Update(0.0f);
    actor->ChangeState("sheathe");
    // An unknown key clears the pending "sheathe", so the next step has nothing to enter and "run"
    // stays current.
    actor->ChangeState("zzz");
    actor->Update(0.0f);
    EXPECT_EQ(actor->currentStateName(), "run");
    EXPECT_FALSE(actor->stateMachine.hasNextState());
    EXPECT_EQ(announced.back(), "zzz");
}

TEST_F(StateMachineTest, ADeadActorRefusesRequestsButIsForcedIntoDeath) {
    actor->ChangeState("run");
    // With no health left the actor turns down "idle" but keeps the "run" requested while it was
    // alive. The forced "death" then enters without an Update and drops that pending "run".
    actor->SetHp(0);
    actor->ChangeState("idle");
    EXPECT_EQ(announced, (std::vector<std::string>{"run", "idle"})) << "refused requests are announced too";
    EXPECT_EQ(actor->stateMachine.pendingState()->name, "run") << "a pending change stays pending";
    actor->ChangeStateForce("death");
    EXPECT_EQ(actor->currentStateName(), "death");
    EXPECT_FALSE(actor->stateMachine.hasNextState());
    EXPECT_EQ(announced.size(), 2u) << "forced changes are not announced";
}

TEST_F(StateMachineTest, ParametersReachTheScriptByTheRule) {
    struct Case {
        ScriptParams given;
        std::vector<std::string> log;
    };
    // Six values are more than the Enter script receives: the old state still exits and "run"
    // becomes current, but no Enter line is logged.
    ScriptParams six{ScriptValue(1), ScriptValue(2), ScriptValue(3),
                     ScriptValue(4), ScriptValue(5), ScriptValue(6)};
    const Case cases[] = {
        {{ScriptValue(10)}, {"Exit sheathe", "Enter run [10,0]"}},
        {{}, {"Exit sheathe", "Enter run []"}},
        {six, {"Exit sheathe"}},
    };
    for (const Case& c : cases) {
        // Puts every case at the same start, so that the step always has a "sheathe" to exit. The
        // log is cleared next to hide the lines of this setup.
        actor->ChangeStateForce("sheathe");
        Log().clear();
        actor->ChangeState("run", c.given);
        actor->Update(0.0f);
        EXPECT_EQ(Log(), c.log) << Describe(c.given);
        EXPECT_EQ(actor->currentStateName(), "run") << "six values still make the state current";
    }
}

TEST_F(StateMachineTest, RequestingTheCurrentKeyExitsAndEntersAgain) {
    actor->ChangeStateForce("run");
    Log().clear();
    actor->ChangeState("run");
    actor->Update(0.0f);
    EXPECT_EQ(Log(), (std::vector<std::string>{"Exit run", "Enter run []"}));
}

TEST_F(StateMachineTest, RegisteringAKeyTwiceKeepsTheFirstStateAndScript) {
    // SetUp has already registered "run", so both calls are repeats and return the existing state.
    // The second names another script, yet entering still logs "run".
    auto first = actor->RegisterState("run", "Battle.Player.Sword.run");
    auto second = actor->RegisterState("run", "Battle.Player.Sword.sheathe");
    EXPECT_EQ(first, second);
    actor->ChangeStateForce("run");
    EXPECT_EQ(Log().back(), "Enter run []");
}

TEST_F(StateMachineTest, AStateUnregisteredWhileCurrentRunsOnWithoutExitUntilLeft) {
    actor->ChangeStateForce("run");
    int updates = 0;
    // The second step removes a key that is already gone, which must do no harm. The machine holds
    // the current state itself, so both updates run although the key can no longer be found.
    StateBehaviour()["run"].update = [&](TestState& state, float) {
        ++updates;
        // Unregistering itself from inside its own step is safe.
        state.owner().UnregisterState("run");
    };
    actor->Update(0.1f);
    actor->Update(0.1f);
    EXPECT_EQ(updates, 2);
    EXPECT_EQ(actor->currentStateName(), "run");
    EXPECT_FALSE(actor->stateMachine.ContainsState("run"));
    EXPECT_EQ(Log(), (std::vector<std::string>{"Enter run []"}));
    actor->ChangeState("sheathe");
    actor->Update(0.1f);
    EXPECT_EQ(Log().back(), "Enter sheathe []");
    // Exit is logged when the state is left, not when it was unregistered: the full order is Enter
    // run, Exit run, Enter sheathe.
    EXPECT_EQ(Log()[1], "Exit run");
}

TEST_F(StateMachineTest, AStateUnregisteredWhilePendingIsStillEntered) {
    actor->ChangeState("sheathe");
    // Removing the key does not touch the pending change, unlike a request for an unknown key,
    // which cancels it.
    actor->UnregisterState("sheathe");
    actor->Update(0.0f);
    EXPECT_EQ(actor->currentStateName(), "sheathe");
    EXPECT_EQ(Log(), (std::vector<std::string>{"Enter sheathe []"}));
}

TEST_F(StateMachineTest, AChangeRequestedByTheExitWinsAndOneItCancelsStaysCancelled) {
    struct Case {
        const char* requestedByExit;
        const char* current;
    };
    // "zzz" is not registered: the exit's request cancels the pending change.
    const Case cases[] = {{"idle", "idle"}, {"zzz", "run"}};
    for (const Case& c : cases) {
        actor->ChangeStateForce("run");
        const char* request = c.requestedByExit;
        // std::exchange empties request on first use, so the exit asks for a change once per case
        // however often it runs. With "idle" the pending "sheathe" gives way to it; with "zzz" the
        // change is cancelled and "run" remains.
        StateBehaviour()["run"].exit = [&request](TestState& state) {
            if (const char* key = std::exchange(request, nullptr))
                state.owner().ChangeState(key);
        };
        actor->ChangeState("sheathe");
        actor->Update(0.0f);
        EXPECT_EQ(actor->currentStateName(), c.current) << c.requestedByExit;
        EXPECT_FALSE(actor->stateMachine.hasNextState()) << c.requestedByExit;
        Log().clear();
        actor->Update(0.0f);
        EXPECT_EQ(actor->currentStateName(), c.current) << "nothing is left pending for the next step";
        // The callback refers to this iteration's request, so it has to be removed before that
        // variable goes out of scope.
        StateBehaviour()["run"].exit = nullptr;
    }
}

TEST_F(StateMachineTest, AForcedChangeToAnUnregisteredKeyLeavesNoState) {
    actor->ChangeStateForce("run");
    // Forcing does not fall back to the old state: the name becomes empty, and an ordinary request
    // must still work from there.
    actor->ChangeStateForce("nothing");
    EXPECT_EQ(actor->currentStateName(), "");
    actor->ChangeState("sheathe");
    actor->Update(0.0f);
    EXPECT_EQ(actor->currentStateName(), "sheathe");
}

TEST_F(StateMachineTest, GuardsAndCountersOfThePlayerCountForMissions) {
    struct Case {
        const char* key;
        ScriptParams parameters;
        bool player;
        std::vector<std::pair<CompleteType, int>> counted;
    };
    // A counter counts with or without a parameter, a block counts when it has none, and nothing
    // counts for an actor that is not the player. The second case re-enters the current
    // "counter_up" and counts again.
    const Case cases[] = {
        {"counter_up", {}, true, {{CompleteType::CounterAttackCount, 1}}},
        {"counter_up", {ScriptValue(WeaponType::Sword)}, true, {{CompleteType::CounterAttackCount, 1}}},
        {"block_left", {ScriptValue(WeaponType::Sword)}, true, {}},
        {"block_left", {}, true, {{CompleteType::DefenceCount, 1}}},
        {"attack_blocked_left_loop", {}, true, {}},
        {"counter_up", {}, false, {}},
    };
    for (const Case& c : cases) {
        missions.clear();
        actor->isPlayer = c.player;
        actor->ChangeState(c.key, c.parameters);
        actor->Update(0.0f);
        EXPECT_EQ(missions, c.counted) << c.key << " " << Describe(c.parameters);
    }
}

} // namespace
} // namespace qorn::test
