/*
 * Grants a fixed item inside each of two time windows and gathers what was granted until it can be
 * shown. Update runs both records through CheckWindow, which grants the item at once and adds it
 * to rewardList; PushReward later shows that list and empties it. The records are shared with the
 * saved account, so LoadFromAccountData has to run before the dates in them mean anything.
 */
#include "meta/PushSystem.h"

#include "meta/AccountData.h"
#include "meta/Rechargeable.h"
#include "state/CreateSystem.h"
#include "state/GameInfo.h"
#include "ui/Utility.h"
#include "ui/UtilityLookup.h"

namespace qorn {

using UtilityLookup::Text;

namespace {

void CheckWindow(PushRewardInfo& info, DateTime now, std::vector<ItemInfoPtr>& collected) {
    // Once per day of the month: a last reward on the 5th blocks the 5th of the next month too. The
    // "never" date (a 1st) blocks nothing.
    const bool sameDay =
        info.lastRewardTime != kMinDateTime && DayOfMonth(info.lastRewardTime) == DayOfMonth(now);
    // A clock set back to before the last reward grants nothing until it has passed that moment
    // again.
    if (!(info.lastRewardTime < now) || sameDay || !info.IsRewardable(now)) {
        return;
    }
    if (info.itemData) {
        if (ItemInfoPtr item = CreateSystem::CreateItem(*info.itemData)) {
            GameInfo::IncreaseItem(item);
            collected.push_back(item);
        }
    }
    // Stamped even when there was no item to create, so the window counts as used for that day.
    info.lastRewardTime = now;
}

// Fractions of a second are cut off, and the result is negative when `to` lies before `from`, as
// with an unset maxChargeTime.
int64_t SecondsBetween(DateTime from, DateTime to) {
    return std::chrono::duration_cast<std::chrono::seconds>(to - from).count();
}

} // namespace

void PushSystem::LoadFromAccountData() {
    Common::RewardInventory& section = Common::AccountData::Instance().rewardInventory;
    pushRewardInfo1 = section.pushRewardInfo1;
    pushRewardInfo2 = section.pushRewardInfo2;
    pushRewardInfo1->Setup("1214", kRewardListId);
    pushRewardInfo2->Setup("1921", kRewardListId);
}

void PushSystem::SaveToAccountData() {
    Common::RewardInventory& section = Common::AccountData::Instance().rewardInventory;
    section.pushRewardInfo1 = pushRewardInfo1;
    section.pushRewardInfo2 = pushRewardInfo2;
}

void PushSystem::Update(DateTime now) {
    CheckWindow(*pushRewardInfo1, now, rewardList);
    CheckWindow(*pushRewardInfo2, now, rewardList);
}

// The items were already granted in CheckWindow; clearing the list only keeps them from being
// shown twice.
void PushSystem::PushReward() {
    if (rewardList.empty()) {
        return;
    }
    Utility::ShowRewardPopup(Text("reward_popup_message_type1"), rewardList, nullptr);
    rewardList.clear();
}

std::vector<PushSystem::Reminder> PushSystem::PrepareReminders(DateTime now) const {
    std::vector<Reminder> reminders;
    reminders.push_back({PushEventType::StaminaFullCharge,
                         SecondsBetween(now, Rechargeable::Instance().maxChargeTime),
                         Text("token_push_alarm")});
    const std::pair<PushEventType, const PushRewardInfo*> windows[] = {
        {PushEventType::PushReward1, pushRewardInfo1.get()},
        {PushEventType::PushReward2, pushRewardInfo2.get()}};
    for (const auto& [type, info] : windows) {
        // Both records must have their itemData by now, while CheckWindow also accepts a record
        // without one.
        const ItemData& item = *info->itemData;
        std::string text = UtilityLookup::TextFormat("push_alarm_reward_msg", item.count,
                                                     Utility::GetItemName(item.type, item.itemId));
        reminders.push_back({type, SecondsBetween(now, info->GetNextTime(now)), std::move(text)});
    }
    return reminders;
}

void PushSystem::RegisterPush() {
    // The device registration would take each reminder's delay and text; there is none to hand them to.
    (void)PrepareReminders(LocalNow());
}

} // namespace qorn
