#pragma once

#include "battle/SkillInfo.h"
#include "data/CharacterData.h"
#include "data/Enums.h"
#include "engine/base/Callback.h"

#include <array>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

namespace qorn {

class ClientActor;
class ClientSkillController;

// One learned skill of a presented actor: its own cooldown and the rage gate of its slot. It never
// starts itself; the simulation's state notification brings the skill's state.
class ClientSkill {
public:
    ClientSkill(ClientActor& actor, ClientSkillController& controller)
        : owner(&actor)
        , controller_(&controller) {}

    ClientActor* owner = nullptr;
    SkillDataPtr data;
    int level = 1;
    float initCooldown = 0.0f;
    float cooldown = 0.0f; // may run below 0
    int requireRagePoint = 0;
    bool isImmediate = false;

    WeaponType type() const { return data ? data->type : WeaponType::None; }
    bool isReady() const { return cooldown <= 0.0f; }
    std::string_view name() const { return data ? std::string_view(data->name) : std::string_view(); }

    // Registers the skill's state on the owner; the state's script reads its cost row and calls Setup.
    void Initialize(SkillDataPtr skillData);
    void Setup(float cooldownTime, int rage, bool immediate) {
        initCooldown = cooldownTime;
        cooldown = 0.0f;
        requireRagePoint = rage;
        isImmediate = immediate;
    }
    void Update(float deltaTime);
    void ResetCooldown() { cooldown = initCooldown; }

private:
    ClientSkillController* controller_;
};

class ClientSkillSlot {
public:
    std::shared_ptr<ClientSkill> skill;
    bool isVisiable = false;
    bool isActive = false;
    bool force = false; // a forced inactive slot: only the forced operations change it
    int level = 0;

    bool isEnable() const { return isVisiable && isActive; }
    bool isImmediate() const { return skill && skill->isImmediate; }

    void SetupSkill(std::shared_ptr<ClientSkill> value) { skill = std::move(value); }
    void SetVisiable(bool value) { isVisiable = value; }
    bool SetActive(bool value) {
        if (force)
            return false;
        isActive = value;
        return true;
    }
    void SetActiveForce(bool value) {
        force = !value;
        isActive = value;
    }
};

// The presented actor's skills and its ten slots. The HUD's skill bar binds the callbacks; a null one
// is skipped. It takes no reservations: Lock and Unlock do nothing here.
class ClientSkillController {
public:
    static constexpr int kSlotCount = 10;

    explicit ClientSkillController(ClientActor& actor)
        : owner(&actor) {}

    ClientActor* owner;
    std::vector<std::shared_ptr<ClientSkill>> skillList;
    std::array<ClientSkillSlot, kSlotCount> slotList;

    engine::Callback<int, ClientSkill&> onEnableSkill;
    engine::Callback<int> onActiveSlot;
    engine::Callback<int> onInactiveSlot;
    engine::Callback<int> onVisiableSlot;
    engine::Callback<int> onInvisibleSlot;
    engine::Callback<int, std::string_view> onChangeIcon;

    void Setup(std::span<const SkillInfoPtr> skills);
    void AddSkill(const SkillDataPtr& data, int level);
    void AddSkill(int id, int level);
    void EnableSkill(std::string_view key);
    void ActiveSkill(std::string_view key);
    void ActiveSkillForce(std::string_view key);

    void ActiveSlot(int index);
    void InactiveSlot(int index);
    void ActiveSlotForce(int index);
    void InactiveSlotForce(int index);
    void VisibleSlot(int index);
    void InvisibleSlot(int index);
    void ActiveSlotAll();
    void InactiveSlotAll();
    void ActiveSlotAllForce();
    void InactiveSlotAllForce();
    void VisibleSlotAll();
    void InvisibleSlotAll();
    void Lock() {}
    void Unlock() {}

    void ResetCooldown(std::string_view key);
    void RemoveCooldown(std::string_view key);
    void RemoveCooldownAll();
    void DecreaseCooldown(std::string_view key, float time);
    void DecreaseCooldownAll(float time);
    float GetRemainCooldown(std::string_view key) const;

    std::shared_ptr<ClientSkill> FindSkill(std::string_view key) const;
    bool HasSkill(std::string_view key) const { return FindSkill(key) != nullptr; }
    const std::vector<std::shared_ptr<ClientSkill>>& GetSkillList() const { return skillList; }
    int GetSkillSlotLevel(int index) const;
    void ChangeIcon(int index, std::string_view name) { onChangeIcon(index, name); }

    void Update(float deltaTime);

private:
    static bool InRange(int index) { return index >= 0 && index < kSlotCount; }
    void FillSlot(int index, const std::shared_ptr<ClientSkill>& skill);
};

} // namespace qorn
