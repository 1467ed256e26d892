/*
 * Turns the constant row tables into named skill scripts and into a list of the clips those skills
 * play. Registration walks weapon kinds and directions, binding under each name a factory that
 * builds a script over its table rows. The clip list walks the same tables by the same indices, so
 * the order of weapons, directions and rows must agree everywhere.
 */
#include "scripts/skills/SkillScripts.h"

#include "battle/Script.h"

#include <algorithm>
#include <memory>

namespace qorn::Battle::Skills {

// Uses the weapon's name, not its clip prefix: Sword with "attack_left" gives
// "Battle.Skill.Sword.attack_left", while its clip is "sword_attack_left".
std::string ClassName(const WeaponKind& weapon, std::string_view skill) {
    std::string name = "Battle.Skill.";
    name += weapon.name;
    name += '.';
    name += skill;
    return name;
}

std::vector<SkillClip> ClipUses(const WeaponKind& weapon) {
    // The index comes from the address, so the argument must be an element of kWeapons itself; a
    // copy would give a meaningless row.
    const auto w = static_cast<std::size_t>(&weapon - kWeapons.data());
    std::vector<SkillClip> clips;
    for (std::size_t d = 0; d < kDirections.size(); ++d) {
        const Direction& direction = kDirections[d];
        const AttackFrames& attack = kAttackFrames[w][d];
        clips.push_back({Clip(weapon, direction.attack), attack.EndFrame, false});
        const FastAttackFrames& fast = kFastAttackFrames[w][d];
        clips.push_back({Clip(weapon, direction.fastAttack), fast.EndFrame, false});
        const GuardFrames& guard = kGuardFrames[w][d];
        const std::string block(direction.block);
        clips.push_back({Clip(weapon, block + "_start"), guard.blockStartFrame, false});
        clips.push_back({Clip(weapon, block + "_loop"), guard.blockLoofFrame, true});
        clips.push_back({Clip(weapon, block + "_end"), guard.blockEndFrame, false});
        clips.push_back({Clip(weapon, block + "_loop2"), guard.blockLoofFrame, true});
        // The last event is the largest of the three frames: for the Sword's left guard, max(80,
        // 22, 26) = 80.
        clips.push_back({Clip(weapon, "parry_" + std::string(direction.name)),
                         std::max({guard.parryEndFrame, guard.parrySoundFrame, guard.parryEffectFrame}),
                         false});
        const CounterFrames& counter = kCounterFrames[w][d];
        clips.push_back({Clip(weapon, direction.counter), counter.endFrame, false});
    }
    const StrongAttackRow& strong = kStrongAttackRows[w];
    clips.push_back({Clip(weapon, Names::kStrongAttack), strong.EndFrame, false});
    if (strong.slotClip)
        clips.push_back({Clip(weapon, Names::kStrongAttack) + "2", strong.EndFrame, false});
    clips.push_back({Clip(weapon, Names::kEvadeAttack), kEvadeAttackRows[w].EndFrame, false});
    return clips;
}

namespace {

template <class T, class... Rows>
void Register(const WeaponKind& weapon, std::string_view skill, const Rows&... rows) {
    // The factory outlives this call and holds references, so weapon and rows must have static
    // storage, as the tables do; a temporary row would dangle.
    Script::RegisterActorStateScript(ClassName(weapon, skill), [&weapon, &rows...] {
        return std::unique_ptr<ActorStateScript>(new T(weapon, rows...));
    });
}

} // namespace

void RegisterSkillScripts() {
    // Four weapons times (three directions times four skills, plus two) gives 56 bindings.
    for (std::size_t w = 0; w < kWeapons.size(); ++w) {
        const WeaponKind& weapon = kWeapons[w];
        for (std::size_t d = 0; d < kDirections.size(); ++d) {
            const Direction& direction = kDirections[d];
            Register<DirectionalAttack>(weapon, direction.attack, direction, kAttackFrames[w][d]);
            Register<FastAttack>(weapon, direction.fastAttack, direction, kFastAttackFrames[w][d]);
            Register<Guard>(weapon, direction.block, direction, kGuardFrames[w][d]);
            Register<Counter>(weapon, direction.counter, direction, kCounterFrames[w][d]);
        }
        Register<StrongAttack>(weapon, Names::kStrongAttack, kStrongAttackRows[w]);
        Register<EvadeAttack>(weapon, Names::kEvadeAttack, kEvadeAttackRows[w]);
    }
}

} // namespace qorn::Battle::Skills
