#pragma once

#include "battle/SkillInfo.h"
#include "data/CharacterData.h"

#include <array>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

namespace qorn {

class ServerActor;

// A learned skill of a simulated actor. It is also the actor's state under the skill's name.
class ServerSkill {
public:
    explicit ServerSkill(ServerActor& actor)
        : owner(actor) {}

    ServerActor& owner;
    SkillDataPtr data;
    int level = 1;
    float initCooldown = 0.0f; // the cooldown a use restarts
    float cooldown = 0.0f;     // seconds left; playable at 0 or below
    int requireRagePoint = 0;  // above 0: the slot shows only while the owner has that much rage
    bool isImmediate = false;  // playable while the controller is locked

    // The record's weapon type, None without a record.
    WeaponType type() const { return data ? data->type : WeaponType::None; }

    // Stores the record and registers the skill's state (the script then calls Setup).
    void Initialize(SkillDataPtr skillData);
    void Setup(float cooldownTime, int ragePoint, bool immediate);
    void Update(float deltaTime);
    // Requests the skill's state with the weapon type as its one parameter; false while cooling down.
    bool Play();
    void ResetCooldown() { cooldown = initCooldown; }
};

// One of the ten skill buttons' slots.
class ServerSkillSlot {
public:
    std::shared_ptr<ServerSkill> skill;
    bool isVisiable = false;
    bool isActive = false;
    bool force = false; // set by a forced deactivation; normal (de)activation leaves the slot alone
    int level = 0;

    bool isEnable() const { return isVisiable && isActive; }
    bool isImmediate() const { return skill && skill->isImmediate; }
    void SetupSkill(std::shared_ptr<ServerSkill> value) { skill = std::move(value); }
    void SetVisiable(bool value) { isVisiable = value; }
    bool SetActive(bool value);
    bool SetActiveForce(bool value);
    bool Play();
};

// The learned skills and the ten slots of a simulated actor. Every slot index is checked against 0 to 9;
// an index outside does nothing.
class ServerSkillController {
public:
    static constexpr int kSlotCount = 10;

    explicit ServerSkillController(ServerActor& actor)
        : owner(actor) {}
    ServerSkillController(const ServerSkillController&) = delete;
    ServerSkillController& operator=(const ServerSkillController&) = delete;

    ServerActor& owner;
    std::vector<std::shared_ptr<ServerSkill>> skillList;
    std::array<ServerSkillSlot, kSlotCount> slotList;
    bool isLocked = false;

    // The player's skills at creation.
    void Setup(std::span<const SkillInfoPtr> setupSkillList);
    void Update(float deltaTime);
    void AddSkill(const SkillDataPtr& data, int level);
    void AddSkill(int id, int level);
    // A reservation from input (a skill button).
    void ReserveSkill(int slot);
    void Lock() { isLocked = true; }
    void Unlock() { isLocked = false; }

    std::shared_ptr<ServerSkill> FindSkill(std::string_view key) const;
    bool HasSkill(std::string_view key) const { return FindSkill(key) != nullptr; }
    void EnableSkill(std::string_view key);
    void ActiveSkill(std::string_view key);
    void ActiveSkillForce(std::string_view key) { ActiveSkill(key); }

    void ActiveSlot(int index);
    void InactiveSlot(int index);
    void ActiveSlotForce(int index);
    void InactiveSlotForce(int index);
    void ActiveSlotAll();
    void InactiveSlotAll();
    void ActiveSlotAllForce();
    void InactiveSlotAllForce();
    void VisibleSlot(int index);
    void InvisibleSlot(int index);
    void VisibleSlotAll();
    void InvisibleSlotAll();

    float GetRemainCooldown(std::string_view key) const;
    void ResetCooldown(std::string_view key);
    void RemoveCooldown(std::string_view key);
    void RemoveCooldownAll();
    void DecreaseCooldown(std::string_view key, float time);
    void DecreaseCooldownAll(float time);
    int GetSkillSlotLevel(int index) const;

    // The slot at the index, or nothing outside 0 to 9.
    ServerSkillSlot* GetSlot(int index);
    const ServerSkillSlot* GetSlot(int index) const;

private:
    // The slot a record's number names (modulo 10, as the skill screens number them), checked.
    ServerSkillSlot* SlotOf(const ServerSkill& skill);
};

} // namespace qorn
