/*
 * Runs the monster AI against one player in a real simulation and turns the effects of each call
 * into a short text that a test can compare. SetUp creates both actors, lets them target each
 * other, hooks the simulation's announcements and builds the FSM from the shipped tables. A test
 * then picks the monster's type and hit points, queues integer draws and calls Tick, which
 * collects events and the "delay" number through Observe. State lives on between ticks, so the
 * order of calls in a test matters.
 */
#pragma once

#include "ai/AiTables.h"
#include "ai/FSM.h"
#include "battle/BattleRandom.h"
#include "battle/ServerActor.h"
#include "battle/ServerSimulator.h"
#include "foundation/ResourceSystem.h"

#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace qorn::test {

// Integer draws handed out in order; once the queue is empty a draw answers the range's lower end.
class ScriptedDraws final : public Battle::BattleRandom {
public:
    std::deque<int> integers;
    // Each integer range asked for, as lower end and exclusive upper end, in the order of the
    // draws. Draws made with an empty queue are recorded too.
    std::vector<std::pair<int, int>> ranges;

    int Range(int minInclusive, int maxExclusive) override {
        ranges.emplace_back(minInclusive, maxExclusive);
        if (integers.empty())
            return minInclusive;
        // The queued value is not checked against the range, so a test must queue values that fit
        // the draw it expects.
        const int value = integers.front();
        integers.pop_front();
        return value;
    }
    // Decimal draws neither take from the queue nor appear in ranges.
    float Range(float minInclusive, float) override { return minInclusive; }
};

// The shipped tables, read once from the content root.
inline std::shared_ptr<const Battle::AiTables> ShippedTables() {
    // The static runs its loader once per process, so load errors are reported as failures of
    // whichever test asks for the tables first.
    static std::shared_ptr<const Battle::AiTables> tables = [] {
        std::vector<Battle::AiTables::LoadError> errors;
        auto loaded = Battle::AiTables::Load(ResourceSystem::GetContentRoot(), errors);
        for (const auto& error : errors)
            ADD_FAILURE() << error.file << ": " << error.error.ToString();
        return loaded;
    }();
    return tables;
}

// Default stream formatting drops trailing zeros: 2.0 is written "2" and 0.5 is written "0.5".
// Expected texts must follow that.
inline std::string Seconds(double value) {
    std::ostringstream text;
    text << value;
    return text.str();
}

// A monster (Blue) facing the player (Red) in one simulation with scripted draws. The monster has the
// states the AI enters registered without behaviour; the simulation's announcements record what the AI
// asked of it.
class AiTest : public ::testing::Test {
protected:
    static constexpr int kMaxHp = 1000;

    void SetUp() override {
        simulation.SetRandom(draws);
        player = Add(TeamType::Red, true);
        monster = Add(TeamType::Blue, false);
        monster->target = player;
        player->target = monster;
        for (const char* key : {"idle", "attack_left", "attack_up", "attack_right", "fast_attack_left",
                                "fast_attack_up", "fast_attack_right", "strong_attack_up", "evade_attack"})
            monster->RegisterState(key, "");
        simulation.onChangeState = [this](int id, std::string_view key,
                                          const Battle::ScriptParams& parameters) {
            // Only the monster's changes are kept; the player's announcements pass through the
            // same hook.
            if (id == monster->remoteId)
                events.push_back(std::string(key) + (parameters.empty() ? "" : "+parameters"));
        };
        simulation.onChangeStance = [this](int id, int stance) {
            if (id == monster->remoteId)
                events.push_back("stance " + std::to_string(stance));
        };
        fsm = std::make_shared<Battle::FSM>(ShippedTables());
    }

    std::shared_ptr<ServerActor> Add(TeamType team, bool isPlayer) {
        auto actor = ServerActor::Create(&simulation);
        // The id is the number of actors already in the simulation, so it has to be read before
        // AddActor.
        actor->remoteId = simulation.GetActorListCount();
        actor->team = team;
        actor->isPlayer = isPlayer;
        actor->SetMaxHp(kMaxHp);
        actor->SetHp(kMaxHp);
        simulation.resultList->emplace_back(actor->remoteId);
        simulation.AddActor(actor);
        return actor;
    }

    void SetMonster(int type, int hp = kMaxHp) {
        monster->type = type;
        monster->SetHp(hp);
    }

    // What one call did: the announced changes, then "d=<seconds>" when it wrote "delay"; "" for nothing.
    template <class Call>
    std::string Observe(Call&& call) {
        events.clear();
        // Plants a marker value so that a write by the call can be told from no write. A call that
        // writes a delay of 0 is therefore still seen, as "d=0".
        monster->SetNumber("delay", kUnwritten);
        call();
        std::string text;
        // Events keep their order, separated by blanks, with the delay last: a stance change to 1,
        // then idle, then a delay of 2 reads "stance 1 idle d=2".
        for (const std::string& event : events)
            text += (text.empty() ? "" : " ") + event;
        const double delay = monster->GetNumber("delay");
        if (delay != kUnwritten)
            text += (text.empty() ? "d=" : " d=") + Seconds(delay);
        return text;
    }
    std::string Tick() {
        return Observe([this] { fsm->Fsm(*monster); });
    }
    std::vector<std::string> Ticks(int count) {
        std::vector<std::string> seen;
        for (int i = 0; i < count; ++i)
            seen.push_back(Tick());
        return seen;
    }

    static constexpr double kUnwritten = -12345.0;

    // Declared ahead of the actors, which are created with its address: members are destroyed in
    // reverse order, so the pointers held below are released first.
    ServerSimulator simulation;
    std::shared_ptr<ScriptedDraws> draws = std::make_shared<ScriptedDraws>();
    std::shared_ptr<ServerActor> player;
    std::shared_ptr<ServerActor> monster;
    std::shared_ptr<Battle::FSM> fsm;
    std::vector<std::string> events;
};

} // namespace qorn::test
