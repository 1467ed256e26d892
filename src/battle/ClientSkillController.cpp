/*
 * Keeps a presented actor's skills, their cooldowns and the state of its slots, and reports slot
 * changes through callbacks. Setup builds the list from skill records; each new skill registers a
 * state on the owner and, if its slot number fits, is placed in that slot. Update then runs the
 * cooldowns down and lets each rage cost switch its slot on or off. The list and the slots share
 * the same skill objects, so a cooldown changed by name is also what the slot's skill shows.
 */
#include "battle/ClientSkillController.h"

#include "battle/ClientActor.h"
#include "data/EnumNames.h"
#include "data/GameData.h"

#include <string>

namespace qorn {

void ClientSkill::Initialize(SkillDataPtr skillData) {
    data = std::move(skillData);
    if (!data)
        return;
    // The state's key is the bare skill name, but its script is found by type and name together,
    // joined with dots after the fixed prefix.
    std::string scriptName = "Battle.Skill.";
    scriptName += EnumName(data->type);
    scriptName += '.';
    scriptName += data->name;
    std::shared_ptr<ClientState> state = owner->RegisterState(data->name, scriptName);
    // With no script, InitSkill is not run, so a new skill keeps a cooldown and rage cost of 0 and
    // counts as ready.
    if (state && state->script)
        state->InitSkill(*this);
}

void ClientSkill::Update(float deltaTime) {
    // Counting stops at or below 0, so the last step can overshoot: 0.01 left less a step of 0.03
    // leaves -0.02, which isReady accepts.
    if (cooldown > 0.0f)
        cooldown -= deltaTime;
    // A skill without a rage cost never touches its slot here. For the others the slot callback
    // fires on every update, unless the slot is forced or out of range.
    if (requireRagePoint > 0 && data) {
        // Every frame, so the button follows the rage bar.
        if (owner->ragePoint >= static_cast<float>(requireRagePoint))
            controller_->ActiveSlot(data->slot);
        else
            controller_->InactiveSlot(data->slot);
    }
}

// The hiding loop has to come after the skills are added, because FillSlot makes a slot visible.
// Skills in slots 5 to 9 therefore stay assigned but hidden until EnableSkill or VisibleSlot shows
// them.
void ClientSkillController::Setup(std::span<const SkillInfoPtr> skills) {
    for (ClientSkillSlot& slot : slotList)
        slot.level = 1;
    skillList.clear();
    const GameData& store = GameData::instance();
    for (const SkillInfoPtr& info : skills) {
        if (info)
            AddSkill(store.GetSkillData(info->id), info->level);
    }
    // Hidden without telling the bar: it reads the slots when it binds.
    for (int i = 5; i < kSlotCount; ++i)
        slotList[static_cast<std::size_t>(i)].isVisiable = false;
}

// The first skill of a name wins; a later one is dropped along with its level. Initialize runs
// before the skill joins the list, so FindSkill cannot return it while its script is being set up.
void ClientSkillController::AddSkill(const SkillDataPtr& data, int level) {
    if (!data || FindSkill(data->name))
        return;
    auto skill = std::make_shared<ClientSkill>(*owner, *this);
    skill->level = level;
    skill->Initialize(data);
    skillList.push_back(skill);
    // A skill with a slot outside 0 to 9 is still listed and its cooldown still runs; it just gets
    // no slot here.
    if (data->slot <= 9 && data->slot >= 0)
        FillSlot(data->slot, skill);
}

void ClientSkillController::AddSkill(int id, int level) {
    AddSkill(GameData::instance().GetSkillData(id), level);
}

// The index is not checked, so callers must pass 0 to 9. A slot forced inactive takes the skill
// and becomes visible but stays inactive, and onEnableSkill fires either way.
void ClientSkillController::FillSlot(int index, const std::shared_ptr<ClientSkill>& skill) {
    ClientSkillSlot& slot = slotList[static_cast<std::size_t>(index)];
    slot.skill = skill;
    slot.isVisiable = true;
    if (!slot.force)
        slot.isActive = true;
    onEnableSkill(index, *skill);
}

void ClientSkillController::EnableSkill(std::string_view key) {
    std::shared_ptr<ClientSkill> skill = FindSkill(key);
    if (!skill)
        return;
    // Wraps any slot number into 0 to 9. The second step is needed because % keeps the sign: -1
    // gives -1, then 9, while 12 gives 2.
    const int index = ((skill->data->slot % kSlotCount) + kSlotCount) % kSlotCount;
    FillSlot(index, skill);
}

void ClientSkillController::ActiveSkill(std::string_view key) {
    std::shared_ptr<ClientSkill> skill = FindSkill(key);
    if (!skill)
        return;
    const int index = ((skill->data->slot % kSlotCount) + kSlotCount) % kSlotCount;
    // The skill is replaced even in a forced slot; only the activation after it is refused.
    // Visibility is left as it was.
    slotList[static_cast<std::size_t>(index)].skill = skill;
    ActiveSlot(index);
}

void ClientSkillController::ActiveSkillForce(std::string_view key) {
    std::shared_ptr<ClientSkill> skill = FindSkill(key);
    if (!skill)
        return;
    const int index = ((skill->data->slot % kSlotCount) + kSlotCount) % kSlotCount;
    slotList[static_cast<std::size_t>(index)].skill = skill;
    ActiveSlotForce(index);
}

// A refused call is silent, with no callback. An accepted one always calls back, even if the slot
// was already active.
void ClientSkillController::ActiveSlot(int index) {
    if (!InRange(index) || slotList[static_cast<std::size_t>(index)].force)
        return;
    slotList[static_cast<std::size_t>(index)].isActive = true;
    onActiveSlot(index);
}

void ClientSkillController::InactiveSlot(int index) {
    if (!InRange(index) || slotList[static_cast<std::size_t>(index)].force)
        return;
    slotList[static_cast<std::size_t>(index)].isActive = false;
    onInactiveSlot(index);
}

void ClientSkillController::ActiveSlotForce(int index) {
    if (!InRange(index))
        return;
    ClientSkillSlot& slot = slotList[static_cast<std::size_t>(index)];
    slot.isActive = true;
    // Lifts the force, so ActiveSlot and InactiveSlot work on this slot again.
    slot.force = false;
    onActiveSlot(index);
}

void ClientSkillController::InactiveSlotForce(int index) {
    if (!InRange(index))
        return;
    ClientSkillSlot& slot = slotList[static_cast<std::size_t>(index)];
    slot.isActive = false;
    // From here ActiveSlot and InactiveSlot, and so the rage gate, leave the slot alone until
    // ActiveSlotForce.
    slot.force = true;
    onInactiveSlot(index);
}

void ClientSkillController::VisibleSlot(int index) {
    if (!InRange(index))
        return;
    slotList[static_cast<std::size_t>(index)].isVisiable = true;
    onVisiableSlot(index);
}

void ClientSkillController::InvisibleSlot(int index) {
    if (!InRange(index))
        return;
    slotList[static_cast<std::size_t>(index)].isVisiable = false;
    onInvisibleSlot(index);
}

// Each generated method goes through the single-slot one, so force checks and callbacks apply slot
// by slot.
#define QORN_CLIENT_SLOT_ALL(All, One)                                                                       \
    void ClientSkillController::All() {                                                                      \
        for (int i = 0; i < kSlotCount; ++i)                                                                 \
            One(i);                                                                                          \
    }
QORN_CLIENT_SLOT_ALL(ActiveSlotAll, ActiveSlot)
QORN_CLIENT_SLOT_ALL(InactiveSlotAll, InactiveSlot)
QORN_CLIENT_SLOT_ALL(ActiveSlotAllForce, ActiveSlotForce)
QORN_CLIENT_SLOT_ALL(InactiveSlotAllForce, InactiveSlotForce)
QORN_CLIENT_SLOT_ALL(VisibleSlotAll, VisibleSlot)
QORN_CLIENT_SLOT_ALL(InvisibleSlotAll, InvisibleSlot)
#undef QORN_CLIENT_SLOT_ALL

void ClientSkillController::ResetCooldown(std::string_view key) {
    if (std::shared_ptr<ClientSkill> skill = FindSkill(key))
        skill->ResetCooldown();
}

void ClientSkillController::RemoveCooldown(std::string_view key) {
    if (std::shared_ptr<ClientSkill> skill = FindSkill(key))
        skill->cooldown = 0.0f;
}

void ClientSkillController::RemoveCooldownAll() {
    for (const auto& skill : skillList)
        skill->cooldown = 0.0f;
}

void ClientSkillController::DecreaseCooldown(std::string_view key, float time) {
    if (std::shared_ptr<ClientSkill> skill = FindSkill(key))
        skill->cooldown -= time;
}

void ClientSkillController::DecreaseCooldownAll(float time) {
    for (const auto& skill : skillList)
        skill->cooldown -= time;
}

// An unknown skill gives 0, the same as a ready one, and the result can be negative.
float ClientSkillController::GetRemainCooldown(std::string_view key) const {
    std::shared_ptr<ClientSkill> skill = FindSkill(key);
    return skill ? skill->cooldown : 0.0f;
}

std::shared_ptr<ClientSkill> ClientSkillController::FindSkill(std::string_view key) const {
    for (const auto& skill : skillList) {
        if (skill->data && skill->data->name == key)
            return skill;
    }
    return nullptr;
}

int ClientSkillController::GetSkillSlotLevel(int index) const {
    return InRange(index) ? slotList[static_cast<std::size_t>(index)].level : 0;
}

void ClientSkillController::Update(float deltaTime) {
    // By position over held references: a callback may change the list.
    for (std::size_t i = 0; i < skillList.size(); ++i) {
        std::shared_ptr<ClientSkill> skill = skillList[i];
        skill->Update(deltaTime);
    }
}

} // namespace qorn
