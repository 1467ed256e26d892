#pragma once

// A duel for the skill scripts: the player and a defending opponent of one weapon kind, both with the
// player's shared states and the fourteen skills, fixed draws, and a decision state whose reaction
// answers the test chooses.

#include "ScriptsFixture.h"

#include "ai/AiTables.h"
#include "ai/FSM.h"
#include "battle/BattleRandom.h"
#include "scripts/skills/SkillScripts.h"

#include <memory>
#include <string>
#include <vector>

namespace qorn::test {

// Every spread draw answers `real`, every integer draw its lower end; the integer ranges are kept.
class FixedDraws final : public Battle::BattleRandom {
public:
    float real = 100.0f;
    std::vector<std::pair<int, int>> integerRanges;

    int Range(int minInclusive, int) override {
        integerRanges.emplace_back(minInclusive, 0);
        return minInclusive;
    }
    float Range(float, float) override { return real; }
};

// Pattern numbers of the stand-in reaction table: 31 answers every question yes, 41 no.
inline constexpr int kAnswersYes = 31;
inline constexpr int kAnswersNo = 41;

inline std::shared_ptr<Battle::FSM> StubFsm() {
    static const std::shared_ptr<const Battle::AiTables> tables = [] {
        std::string patterns;
        for (int i = 0; i <= 150; ++i)
            patterns += std::to_string(i) + (i >= 21 && i <= 30 ? ": as 1\n" : ": >0[1] 1/1\n");
        const std::string reactions = "yes: 1=100 2=100 3=100 4=100 5=100 6=100 | 31-40\n"
                                      "no: 4=1 | 41-150\n"
                                      "r: 5=100 | Right\nl: 5=100 | Left\nu: 5=100 | Up\ns: 5=100 | Strong\n";
        std::vector<Battle::AiTables::LoadError> errors;
        auto made = Battle::AiTables::FromText(patterns, reactions, errors);
        for (const auto& error : errors)
            ADD_FAILURE() << error.file << ": " << error.error.ToString();
        return made;
    }();
    return std::make_shared<Battle::FSM>(tables);
}

// The skill records: each counter shares (modulo 10) the slot of the attack of its direction.
struct SkillSlot {
    const char* name;
    int slot;
};
inline constexpr std::array<SkillSlot, 14> kSkillSlots = {{
    {"attack_left", 0},
    {"attack_up", 1},
    {"attack_right", 2},
    {"counter_left", 10},
    {"counter_up", 11},
    {"counter_right", 12},
    {"fast_attack_left", 13},
    {"fast_attack_up", 13},
    {"fast_attack_right", 13},
    {"block_left", 6},
    {"block_up", 7},
    {"block_right", 8},
    {"strong_attack_up", 9},
    {"evade_attack", 5},
}};

class SkillDuelTest : public DuelTest {
protected:
    static constexpr int kHp = 100000;

    void MakeSkillDuel(const WeaponRow& row) {
        // Bound afresh: a stand-in an earlier test left bound must not take a real skill's place.
        Battle::Skills::RegisterSkillScripts();
        MakeDuel(row);
        GlobalValues::rageRecoveryAmount = 0.0f;
        simulation.SetRandom(draws);
        for (std::string_view key : Battle::Player::kStateKeys)
            opponent->RegisterState(key, Battle::Player::ClassName(row, key));
        for (ServerActor* actor : {player.get(), opponent.get()}) {
            actor->UpdateHp(kHp);
            actor->isPlayBattle = true;
            actor->SetNumber(row.flag, 1.0);
            int id = 1;
            for (const SkillSlot& skill : kSkillSlots) {
                auto data = std::make_shared<SkillData>();
                data->id = id++;
                data->name = skill.name;
                data->type = row.kind;
                data->slot = skill.slot;
                actor->skillController.AddSkill(data, 1);
            }
        }
        opponent->type = kAnswersNo;
        opponent->fsm = StubFsm();
        player->fsm = StubFsm();
        simulation.onDamage = [this](int id, DamageType type, int amount) {
            hits.push_back({id, type, amount});
        };
    }

    // The actor settled in the idle of a stance.
    void Stand(ServerActor& actor, int stance) {
        actor.SetNumber("stance", stance);
        actor.SetNumber("previousStance", stance);
        actor.ChangeState("idle");
        Settle();
    }

    template <class T>
    T* ScriptOf(const ServerActor& actor, std::string_view key) {
        auto state = actor.stateMachine.FindState(key);
        return state ? dynamic_cast<T*>(state->script.get()) : nullptr;
    }

    // Steps of a little over one frame until the actor's state is `key`; the number of steps, or -1.
    int StepsUntil(const ServerActor& actor, std::string_view key, int limit = 400) {
        for (int n = 1; n <= limit; ++n) {
            Frames(1.001f);
            if (actor.currentStateName() == key)
                return n;
        }
        return -1;
    }

    struct Hit {
        int id;
        DamageType type;
        int amount;
    };
    std::shared_ptr<FixedDraws> draws = std::make_shared<FixedDraws>();
    std::vector<Hit> hits;
};

class WeaponSkillTest : public SkillDuelTest, public ::testing::WithParamInterface<const WeaponRow*> {
protected:
    const WeaponRow& row() const { return *GetParam(); }
    void SetUp() override {
        SkillDuelTest::SetUp();
        MakeSkillDuel(row());
    }
};

} // namespace qorn::test
