#pragma once

// A duel on the simulation side for the player's state and effect scripts: one player of a chosen
// weapon kind against one opponent, the effect records every effect script needs, stand-in skill
// states that record their entries, and a way to step the battle by animation frames.

#include "battle/Script.h"
#include "battle/ScriptBase.h"
#include "battle/ServerActor.h"
#include "battle/ServerSimulator.h"
#include "data/GameData.h"
#include "foundation/GlobalValues.h"
#include "scripts/player/PlayerScripts.h"
#include "scripts/player/PlayerStates.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace qorn::test {

using Battle::ScriptParams;
using Battle::ScriptValue;
using Battle::Player::WeaponRow;

inline constexpr std::array<std::string_view, 21> kEffectNames = {"battle_acceleration",
                                                                  "battle_sense",
                                                                  "knowledge_battle_1_polearm",
                                                                  "knowledge_battle_1_axe",
                                                                  "knowledge_battle_1_sword",
                                                                  "knowledge_battle_1_onehand_sword",
                                                                  "reinforce_attack",
                                                                  "knowledge_battle_2_polearm",
                                                                  "knowledge_battle_2_axe",
                                                                  "knowledge_battle_2_sword",
                                                                  "knowledge_battle_2_onehand_sword",
                                                                  "reinforce_defense",
                                                                  "elasticity",
                                                                  "weakness_capture",
                                                                  "bleeding",
                                                                  "reinforce_recovery",
                                                                  "survival_instinct",
                                                                  "main",
                                                                  "shock",
                                                                  "stun",
                                                                  "wrist_slap"};

// A stand-in for a skill state (attack_*, block_*, counter_*, fast_attack_*): it only records entries.
class RecordingState final : public Battle::ActorStateScript {
public:
    explicit RecordingState(std::string key, std::vector<std::string>& log)
        : key_(std::move(key))
        , log_(log) {}
    void Enter(const ScriptParams&) override { log_.push_back(key_); }
    void Exit() override {}
    void Update(float) override {}
    void OnAnimationEvent(int) override {}
    void OnTakeDamage(DamageType, int) override {}

private:
    std::string key_;
    std::vector<std::string>& log_;
};

class DuelTest : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    void SetUp() override {
        savedRage_ = GlobalValues::rageRecoveryAmount;
        auto store = std::make_shared<GameData>();
        int id = 1;
        for (std::string_view name : kEffectNames) {
            auto effect = std::make_shared<EffectData>();
            effect->id = id++;
            effect->name = std::string(name);
            effect->type = name == "stun" || name == "bleeding" || name == "wrist_slap" ? EffectType::Debuff
                                                                                        : EffectType::Buff;
            store->effectDatas.TryAdd(effect->id, effect);
            store->effectDatasByName.TryAdd(effect->name, effect);
        }
        GameData::ReplaceInstance(store);
    }

    void TearDown() override {
        // Release the stand-ins last to first: a name stood in twice must end on what was bound before.
        while (!scripts_.empty())
            scripts_.pop_back();
        GlobalValues::rageRecoveryAmount = savedRage_;
        GameData::ReplaceInstance(nullptr);
    }

    // The player with its actor script of the row's weapon kind, and an opponent without a script.
    void MakeDuel(const WeaponRow& row) {
        player = ServerActor::Create(&simulation);
        player->remoteId = 0;
        player->team = TeamType::Red;
        player->isPlayer = true;
        player->isEnableRage = true;
        player->UpdateHp(1000);
        simulation.AddActor(player);
        opponent = ServerActor::Create(&simulation);
        opponent->remoteId = 1;
        opponent->team = TeamType::Blue;
        opponent->UpdateHp(1000);
        simulation.AddActor(opponent);
        simulation.SetupTarget();
        player->Initialize(Battle::Player::ClassName(row, "actor"));
        ASSERT_NE(player->script(), nullptr) << row.name;
        // The opponent takes the shared states of the same weapon kind, as a defending monster does.
        for (std::string_view key : {"knockback", "stun", "death", "ready", "sheathe"})
            opponent->RegisterState(key, Battle::Player::ClassName(row, key));
    }

    // Registers a recording stand-in under a skill's key on the actor.
    void StandIn(ServerActor& actor, const WeaponRow& row, std::string_view key) {
        const std::string name = "Battle.Skill." + std::string(row.name) + "." + std::string(key);
        std::string label(key);
        scripts_.push_back(Battle::ScopedScript::State(name, [this, label] {
            return std::unique_ptr<Battle::ActorStateScript>(new RecordingState(label, entered));
        }));
        ASSERT_TRUE(scripts_.back().registered()) << name;
        actor.RegisterState(key, name);
    }

    // Starts the battle as the stage does: every actor's start, then the battle runs.
    void StartBattle() {
        player->isPlayBattle = true;
        opponent->isPlayBattle = true;
        simulation.StartBattle();
    }

    // A state change applied without time passing.
    void Settle() { simulation.Update(0.0f); }
    // One step of the given number of animation frames (fractions keep clear of frame boundaries).
    void Frames(float frames) { simulation.Update(frames * kFrame); }
    // Steps in whole frames.
    void Steps(int count) {
        for (int i = 0; i < count; ++i)
            simulation.Update(kFrame);
    }
    void Seconds(float seconds, float step = 0.05f) {
        for (float t = 0.0f; t + step * 0.5f < seconds; t += step)
            simulation.Update(step);
    }

    void GiveAbility(ServerActor& actor, int id, int level = 10, int grade = 10) {
        actor.abilityStatsList.push_back(AbilityStats{id, level, grade});
    }

    std::string State(const ServerActor& actor) const { return std::string(actor.currentStateName()); }

    ServerSimulator simulation;
    std::shared_ptr<ServerActor> player;
    std::shared_ptr<ServerActor> opponent;
    std::vector<std::string> entered; // keys entered by the stand-in skill states
    std::vector<Battle::ScopedScript> scripts_;

private:
    float savedRage_ = 0.0f;
};

// The rows, for parameterised tests over the four weapon kinds.
} // namespace qorn::test

namespace qorn::Battle::Player {
// A failing case names its weapon row instead of printing the pointer.
inline void PrintTo(const WeaponRow* row, std::ostream* out) {
    *out << (row ? row->name : "no row");
}
} // namespace qorn::Battle::Player

namespace qorn::test {

inline std::string RowName(const ::testing::TestParamInfo<const WeaponRow*>& info) {
    return std::string(info.param->name);
}
inline std::vector<const WeaponRow*> AllRows() {
    std::vector<const WeaponRow*> rows;
    for (const WeaponRow& row : Battle::Player::kWeaponRows)
        rows.push_back(&row);
    return rows;
}

class WeaponDuelTest : public DuelTest, public ::testing::WithParamInterface<const WeaponRow*> {
protected:
    const WeaponRow& row() const { return *GetParam(); }
};

} // namespace qorn::test
