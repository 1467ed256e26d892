// Skills, abilities and the rebirth estimate of the player state.
#include "state/GameInfo.h"

#include "battle/AvatarController.h"
#include "battle/ClientActor.h"
#include "data/GameData.h"
#include "meta/MissionSystem.h"
#include "state/AbilityTable.h"
#include "state/ActorDressing.h"
#include "state/CreateSystem.h"
#include "state/Saturating.h"

#include <cmath>

namespace qorn {

// ---- the hero's presented actor ----

ClientActor* GameInfo::CreatePlayers() {
    ClientActor* actor = nullptr;
    if (equipWeapon && equipAvatar && currentStats) {
        actor = ActorFactory::CreatePlayer(nullptr, equipWeapon->id, equipAvatar->id, *currentStats);
    }
    // Assigned even when no actor was made, so currentPlayer doesn't keep pointing at the previous
    // one.
    currentPlayer = actor;
    if (actor) {
        actor->SetupAbility(*abilityList);
        actor->gameObject().SetTag("Player");
    }
    return actor;
}

bool GameInfo::ChangeActorAvatar(int32_t avatarId, int32_t weaponId) {
    return ActorDressing::ChangeActorAvatar(currentPlayer.Get(), avatarId, weaponId);
}

bool GameInfo::ChangeActorWeapon(int32_t weaponId) {
    return ActorDressing::ChangeActorWeapon(currentPlayer.Get(), weaponId);
}

// ---- skills ----

void GameInfo::SetupSkill() {
    // Rebuilds every list from the design table with all skills at level 1; levels held in the
    // earlier lists are not carried over.
    skillListTable.clear();
    const GameData& data = GameData::instance();
    for (WeaponType type : kWeaponTypes) {
        for (const SkillDataPtr& row : data.GetSkillList(type)) {
            AddSkill(std::make_shared<SkillInfo>(row->id, 1));
        }
    }
    AbilityTable::Initialize();
}

void GameInfo::AddSkill(const SkillInfoPtr& skill) {
    if (!skill) {
        return;
    }
    SkillDataPtr row = GameData::instance().GetSkillData(skill->id);
    if (!row) {
        return;
    }
    // The list is filed under the design row's type, as SkillInfo is made from an id and a level
    // only. GetOrAdd answers a reference into the table, so the list created below is stored there
    // directly.
    std::shared_ptr<SkillList>& list = skillListTable.GetOrAdd(row->type);
    if (!list) {
        list = std::make_shared<SkillList>();
    }
    list->push_back(skill);
}

std::shared_ptr<SkillList> GameInfo::GetCurrentSkillList() {
    if (!equipWeapon) {
        return nullptr;
    }
    // The answer is the live list, not a copy: changes made through it reach the table.
    const std::shared_ptr<SkillList>* list = skillListTable.Find(equipWeapon->type);
    return list ? *list : nullptr;
}

SkillInfoPtr GameInfo::FindSkill(int32_t id) {
    SkillDataPtr row = GameData::instance().GetSkillData(id);
    return row ? FindSkill(*row) : nullptr;
}

SkillInfoPtr GameInfo::FindSkill(const SkillData& data) {
    // Searches the list of the skill's own weapon type, so a skill is found whichever weapon is
    // equipped.
    const std::shared_ptr<SkillList>* list = skillListTable.Find(data.type);
    if (!list || !*list) {
        return nullptr;
    }
    for (const SkillInfoPtr& skill : **list) {
        if (skill && skill->id == data.id) {
            return skill;
        }
    }
    return nullptr;
}

int32_t GameInfo::GetSkillLevelEverage() {
    std::shared_ptr<SkillList> list = GetCurrentSkillList();
    if (!list || list->empty()) {
        return 0;
    }
    double sum = 0.0;
    for (const SkillInfoPtr& skill : *list) {
        // A null entry adds 0 yet still counts in the size: levels 3 and 4 with one null give 7 /
        // 3 = 2.33, rounded to 2.
        sum += skill ? skill->level : 0;
    }
    return static_cast<int32_t>(std::round(sum / static_cast<double>(list->size())));
}

// ---- abilities ----

void GameInfo::IncreaseAbility(const AbilityInfoPtr& ability) {
    if (!ability) {
        return;
    }
    if (AbilityInfoPtr owned = GetAbilityInfo(ability->id)) {
        // A further grant brings spare copies, which the grade raise spends.
        owned->count = SaturatingAdd(owned->count, ability->count);
        return;
    }
    // The owned entry is a separate object, so the caller's grant is not tied to it. Its count
    // starts at 0 whatever the grant carries, since the count holds spares: a first grant of 3
    // leaves 0, a second one of 3 leaves 3.
    AbilityInfoPtr copy =
        CreateSystem::CreateAbility(ability->id, ability->count, ability->level, ability->grade);
    copy->count = 0;
    MissionSystem::Instance().IncreaseValue(CompleteType::AbilityStatsTypeCount, 1);
    abilityList->push_back(copy);
    // The actor on screen receives the same object as the list, and only for a new ability; a
    // further grant returns earlier.
    if (ClientActor* actor = currentPlayer.Get()) {
        actor->AddAbility(copy);
    }
}

void GameInfo::UpdateAbility(const AbilityInfoPtr& ability) {
    // An ability already owned is left as it is, count, level and grade included.
    if (ability && !GetAbilityInfo(ability->id)) {
        IncreaseAbility(ability);
    }
}

void GameInfo::DecreaseAbility(int32_t id, int32_t count) {
    if (AbilityInfoPtr owned = GetAbilityInfo(id)) {
        // INT32_MIN has no positive counterpart in 32 bits, so negating it would overflow;
        // INT32_MAX stands in. The result stops at 0: 2 spares less 5 gives 0. The entry stays in
        // the list, because 0 spares still means the ability is owned.
        owned->count = std::max(SaturatingAdd(owned->count, count == INT32_MIN ? INT32_MAX : -count), 0);
    }
}

void GameInfo::DecreaseAbility(const AbilityInfoPtr& ability) {
    if (ability) {
        DecreaseAbility(ability->id, ability->count);
    }
}

AbilityInfoPtr GameInfo::GetAbilityInfo(int32_t id) {
    for (const AbilityInfoPtr& ability : *abilityList) {
        if (ability && ability->id == id) {
            return ability;
        }
    }
    return nullptr;
}

int32_t GameInfo::GetAbilityCount(int32_t id) {
    AbilityInfoPtr owned = GetAbilityInfo(id);
    return owned ? owned->count : 0;
}

// ---- rebirth estimate ----

float GameInfo::GetExpectedRebornPoint() {
    // Estimates from what was spent on levels: it adds up the cost of each step already taken for
    // the armor, the weapon and the abilities. The equipped avatar is not part of the sum.
    const GameData& data = GameData::instance();
    int32_t gold = 0;
    int32_t material = 0;
    int32_t abilityMaterial = 0;

    auto addPiece = [&](const EquipmentInfo* piece) {
        if (!piece) { // an empty slot costs nothing
            return;
        }
        // The row of a level holds the cost of leaving it, so a piece at level 4 adds rows 1, 2
        // and 3, and one at level 1 adds nothing.
        for (int32_t step = 1; step < piece->level; ++step) {
            EquipmentLevelDataPtr row = data.GetEquipmentLevelData(piece, step);
            if (!row) {
                continue;
            }
            const UpgradeRequirement& requirement = row->upgradeRequirement;
            // The gold part is optional in a row, while the material count is added either way.
            if (requirement.item) {
                gold = SaturatingAdd(gold, requirement.item->count);
            }
            material = SaturatingAdd(material, requirement.counts[0]);
        }
    };
    for (const ArmorInfoPtr& armor : equippedArmors) {
        addPiece(armor.get());
    }
    addPiece(equipWeapon.get());

    for (const AbilityInfoPtr& ability : *abilityList) {
        if (!ability) {
            continue;
        }
        AbilityDataPtr row = data.GetAbilityData(ability->id);
        // Steps are counted as for equipment. The material per step is constant: at level 3 with
        // combinableCount 2, two steps add 4. An ability without a design row still adds its
        // price.
        for (int32_t step = 1; step < ability->level; ++step) {
            gold = SaturatingAdd(gold, AbilityTable::GetPrice(ability->id, step));
            if (row) {
                abilityMaterial = SaturatingAdd(abilityMaterial, row->combinableCount);
            }
        }
    }
    // With 1000 gold, 10 material and 5 abilityMaterial this gives 100 + (66.5 + 133) = 299.5.
    return static_cast<float>(gold) * 0.1f +
           (static_cast<float>(abilityMaterial) * 13.3f + static_cast<float>(material) * 13.3f);
}

int32_t GameInfo::GetRebornPointToRebornGrade() {
    // The estimate is computed afresh on each call, walking all equipped pieces and abilities, so
    // it follows the current levels.
    return GameData::instance().CalculateRebornGrade(GetExpectedRebornPoint());
}

} // namespace qorn
