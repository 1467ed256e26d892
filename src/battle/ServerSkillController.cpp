/*
 * Keeps the skills an actor has learned and the slots through which input plays them. Each skill
 * registers a state with its owner's state machine; a press passes from ReserveSkill through the
 * slot's checks to the skill's cooldown check and ends as a state change on the owner. Playing
 * does not start the cooldown here: ResetCooldown does, and Update counts it down. A slot plays
 * only when it is both visible and active, two conditions that are switched separately.
 */
#include "battle/ServerSkillController.h"

#include "battle/ServerActor.h"
#include "data/EnumNames.h"
#include "data/GameData.h"

#include <string>

namespace qorn {

// The record must not be null. The state is registered under the plain record name, which is the
// key Play requests later; the type goes only into the script name.
void ServerSkill::Initialize(SkillDataPtr skillData) {
    data = std::move(skillData);
    std::string scriptName = "Battle.Skill.";
    scriptName += EnumName(data->type);
    scriptName += '.';
    scriptName += data->name;
    std::shared_ptr<ServerState> state = owner.stateMachine.RegisterState(data->name, scriptName);
    if (state->script)
        state->script->InitSkill(*this);
}

void ServerSkill::Setup(float cooldownTime, int ragePoint, bool immediate) {
    initCooldown = cooldownTime;
    // Starting at 0 makes the skill playable at once; cooldownTime counts only after a reset
    // copies it.
    cooldown = 0.0f;
    requireRagePoint = ragePoint;
    isImmediate = immediate;
}

void ServerSkill::Update(float deltaTime) {
    // The last step may end below 0, as 0.01 less 0.03 gives -0.02, and Play accepts that as
    // ready.
    if (cooldown > 0.0f)
        cooldown -= deltaTime;
    // With a rage requirement, visibility is rewritten on each update, so VisibleSlot and
    // InvisibleSlot hold only until the next one. A requirement of 0 leaves the slot alone.
    if (requireRagePoint > 0 && data) {
        if (ServerSkillSlot* slot = owner.skillController.GetSlot(data->slot))
            slot->isVisiable = owner.ragePoint >= static_cast<float>(requireRagePoint);
    }
}

// True means only that the state was requested.
bool ServerSkill::Play() {
    if (cooldown > 0.0f || !data)
        return false;
    owner.ChangeState(data->name, Battle::ScriptParams{Battle::ScriptValue(data->type)});
    return true;
}

bool ServerSkillSlot::SetActive(bool value) {
    if (force)
        return false;
    isActive = value;
    return true;
}

// Forcing a slot off sets the flag that makes SetActive refuse; forcing it on clears the flag, and
// normal switching works again.
bool ServerSkillSlot::SetActiveForce(bool value) {
    force = !value;
    isActive = value;
    return false;
}

bool ServerSkillSlot::Play() {
    if (isVisiable && isActive && skill)
        return skill->Play();
    return false;
}

void ServerSkillController::Setup(std::span<const SkillInfoPtr> setupSkillList) {
    for (ServerSkillSlot& slot : slotList)
        slot.level = 1;
    skillList.clear();
    const GameData& store = GameData::instance();
    for (const SkillInfoPtr& info : setupSkillList) {
        if (info)
            AddSkill(store.GetSkillData(info->id), info->level);
    }
    // Done after the skills are added, because AddSkill makes their slots visible. Skills in slots
    // 5 to 9 are learned but start hidden.
    for (int i = 5; i < kSlotCount; ++i)
        slotList[i].isVisiable = false;
}

void ServerSkillController::Update(float deltaTime) {
    // By position and with the skill held: a skill may learn or drop others while it runs.
    for (std::size_t i = 0; i < skillList.size(); ++i) {
        std::shared_ptr<ServerSkill> skill = skillList[i];
        skill->Update(deltaTime);
    }
}

// A name already learned is ignored, so adding it again does not change its level. A slot number
// outside 0 to 9 still leaves the skill learned, only without a slot; a later skill with the same
// number takes the slot over.
void ServerSkillController::AddSkill(const SkillDataPtr& data, int level) {
    if (!data || FindSkill(data->name))
        return;
    auto skill = std::make_shared<ServerSkill>(owner);
    skill->level = level;
    // Runs before the skill is listed, so FindSkill cannot return it while its script sets it up.
    skill->Initialize(data);
    skillList.push_back(skill);
    if (ServerSkillSlot* slot = GetSlot(data->slot)) {
        slot->skill = skill;
        slot->isVisiable = true;
        slot->SetActive(true);
    }
}

void ServerSkillController::AddSkill(int id, int level) {
    AddSkill(GameData::instance().GetSkillData(id), level);
}

// While locked, only a slot holding an immediate skill goes through, and an empty slot is not
// immediate. Nothing is queued: a refused press is lost.
void ServerSkillController::ReserveSkill(int slot) {
    ServerSkillSlot* target = GetSlot(slot);
    if (!target)
        return;
    if (isLocked && !target->isImmediate())
        return;
    target->Play();
}

std::shared_ptr<ServerSkill> ServerSkillController::FindSkill(std::string_view key) const {
    for (const std::shared_ptr<ServerSkill>& skill : skillList) {
        if (skill->data && skill->data->name == key)
            return skill;
    }
    return nullptr;
}

// A record number of 13 gives slot 3. AddSkill uses the number unreduced, so such a skill reaches
// a slot only through EnableSkill or ActiveSkill.
ServerSkillSlot* ServerSkillController::SlotOf(const ServerSkill& skill) {
    return skill.data ? GetSlot(skill.data->slot % kSlotCount) : nullptr;
}

void ServerSkillController::EnableSkill(std::string_view key) {
    std::shared_ptr<ServerSkill> skill = FindSkill(key);
    if (!skill)
        return;
    if (ServerSkillSlot* slot = SlotOf(*skill)) {
        slot->skill = skill;
        slot->isVisiable = true;
        slot->SetActive(true);
    }
}

// Unlike EnableSkill this leaves visibility as it is, so a hidden slot remains unplayable.
void ServerSkillController::ActiveSkill(std::string_view key) {
    std::shared_ptr<ServerSkill> skill = FindSkill(key);
    if (!skill)
        return;
    if (ServerSkillSlot* slot = SlotOf(*skill)) {
        slot->skill = skill;
        slot->SetActive(true);
    }
}

void ServerSkillController::ActiveSlot(int index) {
    if (ServerSkillSlot* slot = GetSlot(index))
        slot->SetActive(true);
}

void ServerSkillController::InactiveSlot(int index) {
    if (ServerSkillSlot* slot = GetSlot(index))
        slot->SetActive(false);
}

void ServerSkillController::ActiveSlotForce(int index) {
    if (ServerSkillSlot* slot = GetSlot(index))
        slot->SetActiveForce(true);
}

void ServerSkillController::InactiveSlotForce(int index) {
    if (ServerSkillSlot* slot = GetSlot(index))
        slot->SetActiveForce(false);
}

// Slots that were forced off refuse this and stay inactive until a forced activation.
void ServerSkillController::ActiveSlotAll() {
    for (int i = 0; i < kSlotCount; ++i)
        ActiveSlot(i);
}

void ServerSkillController::InactiveSlotAll() {
    for (int i = 0; i < kSlotCount; ++i)
        InactiveSlot(i);
}

void ServerSkillController::ActiveSlotAllForce() {
    for (int i = 0; i < kSlotCount; ++i)
        ActiveSlotForce(i);
}

void ServerSkillController::InactiveSlotAllForce() {
    for (int i = 0; i < kSlotCount; ++i)
        InactiveSlotForce(i);
}

void ServerSkillController::VisibleSlot(int index) {
    if (ServerSkillSlot* slot = GetSlot(index))
        slot->isVisiable = true;
}

void ServerSkillController::InvisibleSlot(int index) {
    if (ServerSkillSlot* slot = GetSlot(index))
        slot->isVisiable = false;
}

void ServerSkillController::VisibleSlotAll() {
    for (ServerSkillSlot& slot : slotList)
        slot.isVisiable = true;
}

void ServerSkillController::InvisibleSlotAll() {
    for (ServerSkillSlot& slot : slotList)
        slot.isVisiable = false;
}

float ServerSkillController::GetRemainCooldown(std::string_view key) const {
    std::shared_ptr<ServerSkill> skill = FindSkill(key);
    return skill ? skill->cooldown : 0.0f;
}

// Starts the full cooldown over; RemoveCooldown is the one that makes the skill ready.
void ServerSkillController::ResetCooldown(std::string_view key) {
    if (std::shared_ptr<ServerSkill> skill = FindSkill(key))
        skill->cooldown = skill->initCooldown;
}

void ServerSkillController::RemoveCooldown(std::string_view key) {
    if (std::shared_ptr<ServerSkill> skill = FindSkill(key))
        skill->cooldown = 0.0f;
}

void ServerSkillController::RemoveCooldownAll() {
    for (const std::shared_ptr<ServerSkill>& skill : skillList)
        skill->cooldown = 0.0f;
}

// The result may fall below 0, which counts as ready. Update does not raise it again, so
// GetRemainCooldown can return a negative number.
void ServerSkillController::DecreaseCooldown(std::string_view key, float time) {
    if (std::shared_ptr<ServerSkill> skill = FindSkill(key))
        skill->cooldown -= time;
}

void ServerSkillController::DecreaseCooldownAll(float time) {
    for (const std::shared_ptr<ServerSkill>& skill : skillList)
        skill->cooldown -= time;
}

// Slots 5 to 9 report 0 even though Setup gives them level 1. The number is the slot's own level,
// not that of the skill in it.
int ServerSkillController::GetSkillSlotLevel(int index) const {
    if (index > 4)
        return 0;
    const ServerSkillSlot* slot = GetSlot(index);
    return slot ? slot->level : 0;
}

// Points into the controller's fixed array, so the result stays valid as long as the controller
// does. Callers must test for null.
ServerSkillSlot* ServerSkillController::GetSlot(int index) {
    if (index < 0 || index >= kSlotCount)
        return nullptr;
    return &slotList[static_cast<std::size_t>(index)];
}

const ServerSkillSlot* ServerSkillController::GetSlot(int index) const {
    if (index < 0 || index >= kSlotCount)
        return nullptr;
    return &slotList[static_cast<std::size_t>(index)];
}

} // namespace qorn
