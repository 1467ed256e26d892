#pragma once

#include "battle/ScriptParams.h"
#include "battle/ScriptValues.h"
#include "data/AbilityStats.h"
#include "data/CharacterStats.h"
#include "data/Enums.h"
#include "foundation/GlobalValues.h"
#include "state/ItemInfo.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace qorn::Battle {

// What both sides of a combatant keep alike: identity, the counters and factors the scripts change,
// seven stats in three layers (each kept at 0 or above), rage within 0 to the design's maximum while
// enabled, the learned abilities, and the numbers and strings of its scripts.
// `ServerActor` and `ClientActor` are built on it, so the two sides cannot drift apart.
struct ActorCore {
    enum class Stat : std::uint8_t {
        AttackPower,
        Accuracy,
        Evasion,
        Penetration,
        Defence,
        Critical,
        CriticalDefence
    };
    enum class Layer : std::uint8_t { Base, Effect, Ability };
    static constexpr std::size_t kStatCount = 7;
    static constexpr std::size_t kLayerCount = 3;
    static constexpr float kRageMax = GlobalValues::rageMax;

    // ---- identity ----
    bool isPlayBattle = false;
    TeamType team = TeamType::None;
    int remoteId = 0;
    int type = 0;
    int difficulty = 0;
    int level = 1;

    // ---- values without limits ----
    float attackFactor = 1.0f; // multiplies this actor's outgoing damage
    float damageFactor = 1.0f; // multiplies the damage this actor takes
    int depth = 0;
    int invincibleCount = 0;
    int ignoreDebuffCount = 0;
    int stunnedCount = 0;
    int defensivePostureCount = 0; // 1 while a guard is raised
    float regenerationRate = 1.0f;
    float hitStopTime = 0.0f;

    float ragePoint = 0.0f;
    bool isEnableRage = false;

    // The learned abilities, copied from the owned records.
    std::vector<AbilityStats> abilityStatsList;

    // ---- stat layers ----
    int GetStat(Layer layer, Stat stat) const { return layers_[Index(layer)][Index(stat)]; }
    void SetStat(Layer layer, Stat stat, int value) {
        layers_[Index(layer)][Index(stat)] = value < 0 ? 0 : value;
    }
    void AddStat(Layer layer, Stat stat, int delta) { SetStat(layer, stat, GetStat(layer, stat) + delta); }
    // Base + effect + ability of the stat.
    int GetStatSum(Stat stat) const {
        const std::size_t i = Index(stat);
        return layers_[0][i] + layers_[1][i] + layers_[2][i];
    }
    // Writes the seven stats of the record into one layer (hp is not a layered stat).
    void UpdateStats(Layer layer, const CharacterStats& stats) {
        SetStat(layer, Stat::AttackPower, stats.attackPower);
        SetStat(layer, Stat::Penetration, stats.penetration);
        SetStat(layer, Stat::Critical, stats.critical);
        SetStat(layer, Stat::Accuracy, stats.accuracy);
        SetStat(layer, Stat::Defence, stats.defence);
        SetStat(layer, Stat::CriticalDefence, stats.criticalDefence);
        SetStat(layer, Stat::Evasion, stats.evasion);
    }
    void UpdateEffectStats(const CharacterStats& stats) { UpdateStats(Layer::Effect, stats); }
    void UpdateAbilityStats(const CharacterStats& stats) { UpdateStats(Layer::Ability, stats); }

    // ---- rage (changes only while enabled) ----
    void AddRagePoint(float value) {
        if (isEnableRage)
            ragePoint = std::min(ragePoint + value, kRageMax);
    }
    void MinusRagePoint(float value) {
        if (isEnableRage)
            ragePoint = std::max(ragePoint - value, 0.0f);
    }

    // ---- abilities ----
    void SetupAbility(std::span<const AbilityInfoPtr> list) {
        abilityStatsList.clear();
        for (const AbilityInfoPtr& info : list) {
            if (!info)
                continue;
            if (std::shared_ptr<AbilityStats> stats = info->GetAbilityStats())
                abilityStatsList.push_back(*stats);
        }
    }
    const AbilityStats* GetAbility(int id) const {
        for (const AbilityStats& stats : abilityStatsList) {
            if (stats.id == id)
                return &stats;
        }
        return nullptr;
    }
    // -1 when the ability is not learned.
    int GetAbilityLevel(int id) const {
        const AbilityStats* stats = GetAbility(id);
        return stats ? stats->level : -1;
    }
    int GetAbilityGrade(int id) const {
        const AbilityStats* stats = GetAbility(id);
        return stats ? stats->grade : -1;
    }

    // ---- numbers and strings of the scripts ----
    void SetNumber(std::string_view key, double value) { scriptValues_.SetNumber(InternedName(key), value); }
    void SetNumber(InternedName key, double value) { scriptValues_.SetNumber(key, value); }
    double GetNumber(std::string_view key) const { return scriptValues_.GetNumber(key); }
    double GetNumber(InternedName key) const { return scriptValues_.GetNumber(key); }
    void SetString(std::string_view key, std::string_view value) { scriptValues_.SetString(key, value); }
    std::string_view GetString(std::string_view key) const { return scriptValues_.GetString(key); }

protected:
    template <class E>
    static constexpr std::size_t Index(E value) {
        return static_cast<std::size_t>(value);
    }

private:
    std::array<std::array<int, kStatCount>, kLayerCount> layers_{};
    ScriptValues scriptValues_;
};

} // namespace qorn::Battle
