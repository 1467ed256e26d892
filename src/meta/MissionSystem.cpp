/*
 * Counts progress by counter kind and turns it into completed missions and achievements. A report
 * first updates a running tally, then the records of its kind, and a record that crosses its goal
 * joins the clear queue, which the timer step hands to the popup. LoadFromAccountData must run
 * before IncreaseValue or UpdateValue can reach a record, because it marks which kinds have
 * missions or achievements. After a load the two record lists are the account's own, so progress
 * changes the account section directly.
 */
#include "meta/MissionSystem.h"

#include "data/GameData.h"
#include "engine/base/EventBus.h"
#include "meta/AccountData.h"
#include "meta/ActionManager.h"
#include "state/FieldTable.h"
#include "state/GameInfo.h"
#include "state/Saturating.h"
#include "ui/UISystem.h"

#include <algorithm>

namespace qorn {

namespace {

// The number written by the digits of a followed by those of b (12 and 14 give 1214).
int64_t ConcatDigits(int32_t a, int32_t b) {
    int64_t scale = 10;
    // Equality must scale too: 9 and 10 need a scale of 100 to give 910, where a scale of 10 would
    // give 100.
    while (scale <= b) {
        scale *= 10;
    }
    return static_cast<int64_t>(a) * scale + b;
}

// An added amount below zero counts as zero and a raise keeps the larger number, so a counter
// never falls here: 5 raised to 3 stays 5.
int32_t Counted(int32_t old, int32_t value, bool add) {
    return add ? SaturatingAdd(old, std::max(0, value)) : std::max(old, value);
}

// Reads the id through each pointer unchecked, so null records must be erased first.
template <typename List>
void SortById(List& list) {
    std::stable_sort(list.begin(), list.end(), [](const auto& a, const auto& b) { return a->id < b->id; });
}

} // namespace

const MissionSystem::CompleteTypeInfo& MissionSystem::GetCompleteTypeInfo(CompleteType type) const {
    static const CompleteTypeInfo none{};
    auto index = static_cast<std::size_t>(type);
    return index < completeTypeInfos.size() ? completeTypeInfos[index] : none;
}

// The tally is separate from the records: a raise stores its value even when it is smaller, and
// sums are kept in 64 bits, so they can pass the point where the counters saturate.
void MissionSystem::Report(CompleteType type, int64_t value, bool add) {
    auto index = static_cast<std::size_t>(type);
    if (index < reported.size()) {
        reported[index] = add ? reported[index] + std::max<int64_t>(0, value) : value;
    }
}

int64_t MissionSystem::GetReportedValue(CompleteType type) const {
    auto index = static_cast<std::size_t>(type);
    return index < reported.size() ? reported[index] : 0;
}

void MissionSystem::IncreaseValue(CompleteType type, int32_t value) {
    Count(type, value, true);
}

void MissionSystem::UpdateValue(CompleteType type, int32_t value) {
    Count(type, value, false);
}

// The tally is kept even when no record follows the kind; the flags spare the searches for kinds
// that nothing uses.
void MissionSystem::Count(CompleteType type, int32_t value, bool add) {
    Report(type, value, add);
    const CompleteTypeInfo& info = GetCompleteTypeInfo(type);
    if (info.isMission) {
        CountMissions(type, value, add);
    }
    if (info.isAchievement) {
        CountAchievement(type, value, add);
    }
    // The platform's game service would hear the achievement milestones here; the social service of
    // this game reports every one as already complete, so nothing is sent.
}

void MissionSystem::CountMissions(CompleteType type, int32_t value, bool add) {
    // For this kind the value is a code for an hour window, not an amount, so it must not be
    // added.
    if (type == CompleteType::ConnectTime) {
        CountConnectTime(value);
        return;
    }
    const std::vector<MissionDataPtr>* rows = GameData::instance().GetMissionDataList(type);
    if (!rows) {
        return;
    }
    for (const MissionDataPtr& row : *rows) {
        std::shared_ptr<MissionInfo> mission = FindMission(row->id);
        if (!mission) {
            continue;
        }
        const int32_t old = mission->value;
        mission->value = Counted(old, value, add);
        // Queued only on the step that crosses the goal: with a goal of 10, going from 9 to 12
        // queues the mission, and going on to 13 does not, as 12 is no longer below 10.
        if (!mission->isReward && old < row->completeValue && mission->value >= row->completeValue) {
            clearQueue.push_back({mission, nullptr});
            ActionManager::Instance().MissionLog(true, mission->id);
        }
    }
}

// The window is found again from its joined hours, 911 for 9 to 11. The record then holds that
// code, so the same report a second time queues nothing.
void MissionSystem::CountConnectTime(int32_t value) {
    auto window = std::find_if(connectList.begin(), connectList.end(), [value](const ConnectTime& w) {
        return w.info && ConcatDigits(w.min, w.max) == value;
    });
    if (window == connectList.end()) {
        return;
    }
    MissionInfo& record = *window->info;
    const int32_t previous = record.value;
    record.value = value;
    if (!record.isReward && previous != value) {
        clearQueue.push_back({window->info, nullptr});
        ActionManager::Instance().MissionLog(true, record.id);
    }
}

void MissionSystem::CountAchievement(CompleteType type, int32_t value, bool add) {
    std::shared_ptr<AchievementInfo> achievement = FindAchievement(type);
    if (!achievement) {
        return;
    }
    // The goal belongs to the current phase; without a design row for that phase the counter stays
    // as it is.
    AchievementDataPtr row = GameData::instance().GetAchievementData(type, achievement->phase);
    if (!row) {
        return;
    }
    const int32_t old = achievement->value;
    if (type == CompleteType::StageClear) {
        // A field counts once it is fully cleared.
        FieldTable::FieldPtr field = FieldTable::FindFieldInfo(value);
        if (!field || !field->clear) {
            return;
        }
        // The counter holds the highest cleared field number, not how many were cleared, so add
        // plays no part: clearing 12 after 15 leaves 15.
        achievement->value = std::max(old, value);
    } else {
        achievement->value = Counted(old, value, add);
    }
    if (!achievement->isReward && old < row->completeValue && achievement->value >= row->completeValue) {
        clearQueue.push_back({nullptr, achievement});
        ActionManager::Instance().MissionLog(false, achievement->id);
    }
}

std::shared_ptr<MissionInfo> MissionSystem::FindMission(int32_t id) const {
    for (const auto& mission : *missionList) {
        if (mission && mission->id == id) {
            return mission;
        }
    }
    return nullptr;
}

std::shared_ptr<AchievementInfo> MissionSystem::FindAchievement(CompleteType type) const {
    for (const auto& achievement : *achievementList) {
        if (achievement && achievement->completeType == type) {
            return achievement;
        }
    }
    return nullptr;
}

// True while some mission of the type has reached its goal and its reward is still unclaimed.
bool MissionSystem::IsRewardMission(MissionType type) const {
    const GameData& data = GameData::instance();
    return std::any_of(missionList->begin(), missionList->end(), [&](const auto& mission) {
        if (!mission || mission->missionType != type || mission->isReward) {
            return false;
        }
        MissionDataPtr row = data.GetMissionData(mission->id);
        return row && mission->value >= row->completeValue;
    });
}

bool MissionSystem::isRewardAchievement() const {
    const GameData& data = GameData::instance();
    return std::any_of(achievementList->begin(), achievementList->end(), [&](const auto& achievement) {
        if (!achievement || achievement->isReward) {
            return false;
        }
        AchievementDataPtr row = data.GetAchievementData(achievement->id, achievement->phase);
        return row && achievement->value >= row->completeValue;
    });
}

bool MissionSystem::IsCompleteMission(CompleteType completeType) const {
    const std::vector<MissionDataPtr>* rows = GameData::instance().GetMissionDataList(completeType);
    if (!rows) {
        return false;
    }
    return std::any_of(rows->begin(), rows->end(), [this](const MissionDataPtr& row) {
        std::shared_ptr<MissionInfo> mission = FindMission(row->id);
        return mission && mission->value >= row->completeValue;
    });
}

bool MissionSystem::IsCompleteMission(int32_t id) const {
    MissionDataPtr row = GameData::instance().GetMissionData(id);
    std::shared_ptr<MissionInfo> mission = FindMission(id);
    return row && mission && mission->value >= row->completeValue;
}

int32_t MissionSystem::GetAchievementCount(CompleteType type) const {
    std::shared_ptr<AchievementInfo> achievement = FindAchievement(type);
    return achievement ? achievement->value : -1;
}

// Follows the order of the design rows and answers the first mission of the type. -1 tells a
// missing mission apart from one that stands at 0.
int32_t MissionSystem::GetMissionCount(CompleteType type, MissionType missionType) const {
    const std::vector<MissionDataPtr>* rows = GameData::instance().GetMissionDataList(type);
    if (!rows) {
        return -1;
    }
    for (const MissionDataPtr& row : *rows) {
        std::shared_ptr<MissionInfo> mission = FindMission(row->id);
        if (mission && mission->missionType == missionType) {
            return mission->value;
        }
    }
    return -1;
}

// Below the phase goal nothing is reported: with a goal of 10, an enhance of 8 leaves the counter
// alone and 10 raises it.
void MissionSystem::ArmsEnhanceGradeCheck(int32_t enhance) {
    std::shared_ptr<AchievementInfo> achievement = FindAchievement(CompleteType::ArmsEnhanceGrade);
    if (!achievement) {
        return;
    }
    AchievementDataPtr row =
        GameData::instance().GetAchievementData(CompleteType::ArmsEnhanceGrade, achievement->phase);
    if (row && enhance >= row->completeValue && enhance > achievement->value) {
        UpdateValue(CompleteType::ArmsEnhanceGrade, enhance);
    }
}

// A piece counts for its own grade and every lower one: equipped grades 5, 3 and 3 report 3, 3, 3,
// 1 and 1. Taking armour off does not lower the mission counters, since they are only raised.
void MissionSystem::GradeCheck() {
    constexpr CompleteType kinds[] = {CompleteType::Grade1PartsCount, CompleteType::Grade2PartsCount,
                                      CompleteType::Grade3PartsCount, CompleteType::Grade4PartsCount,
                                      CompleteType::Grade5PartsCount};
    for (int32_t grade = 1; grade <= 5; ++grade) {
        const auto count =
            std::count_if(GameInfo::equippedArmors.begin(), GameInfo::equippedArmors.end(),
                          [grade](const ArmorInfoPtr& armor) { return armor && armor->grade >= grade; });
        UpdateValue(kinds[grade - 1], static_cast<int32_t>(count));
    }
}

// ---- timers ----

bool MissionSystem::IsWeeklyReset(DateTime lastUpdate, DateTime now) {
    // From a Sunday to the next Monday the boundary is that Monday itself, so equal dates must
    // count as a new week. From Monday to Wednesday the boundary is Tuesday, later than the week's
    // Monday, and the weekly missions stay.
    const DateTime boundary = NextDay(lastUpdate);
    const DateTime monday = LocalMidnight(now) - std::chrono::days{MondayFirstWeekday(now)};
    return monday >= boundary;
}

void MissionSystem::Update(DateTime now) {
    if (NextDay(lastUpdateTime) <= now) {
        // Has to be worked out before lastUpdateTime moves to now, or the old day would be lost
        // and no weekly reset would be found.
        const bool weekly = IsWeeklyReset(lastUpdateTime, now);
        lastUpdateTime = now;
        ResetMissionList(weekly);
    } else {
        UpdateConnectList(now);
    }
    UpdateClearNotify();
}

void MissionSystem::UpdateConnectList(DateTime now) {
    const int32_t hour = HourOfDay(now);
    for (const ConnectTime& window : connectList) {
        // Both hours are included, so 9 to 11 runs until 11:59. A value above 0 means the window
        // has been counted already, which keeps later timer steps from reporting it again.
        if (window.isValid && window.info && window.info->value <= 0 && window.min <= hour &&
            hour <= window.max) {
            UpdateValue(CompleteType::ConnectTime,
                        static_cast<int32_t>(ConcatDigits(window.min, window.max)));
        }
    }
}

void MissionSystem::ResetMissionList(bool weeklyReset) {
    for (const auto& mission : *missionList) {
        if (mission && (mission->missionType != MissionType::Weekly || weeklyReset)) {
            mission->value = 0;
            mission->isReward = false;
        }
    }
    // The windows open again for the new day; those whose hours have passed still fail the hour
    // test in UpdateConnectList.
    for (ConnectTime& window : connectList) {
        window.isValid = true;
    }
}

void MissionSystem::UpdateClearNotify() {
    if (!isNotifyEnable || clearQueue.empty()) {
        return;
    }
    UISystem* ui = UISystem::instance();
    if (!ui || !ui->ShowPanel(kClearPopupPanel)) {
        return;
    }
    // Taken out of the queue before the hook runs, so a completion queued by the hook waits for
    // the next popup instead of changing the list being shown.
    std::vector<ClearRecord> records = std::move(clearQueue);
    clearQueue.clear();
    onClearPopup(records);
    engine::EventBus::Global().Broadcast<>("UpdateMissionPanel");
}

// ---- account ----

void MissionSystem::SetupMissions(DateTime now) {
    const GameData& data = GameData::instance();
    // Records without a design row are dropped from the account's own list, and nulls go with
    // them, which the sort below relies on.
    std::erase_if(*missionList,
                  [&](const auto& mission) { return !mission || !data.GetMissionData(mission->id); });
    // The windows are rebuilt at every load, tied to the records just loaded.
    connectList.clear();
    for (const MissionDataPtr& row : data.GetMissionDataList()) {
        std::shared_ptr<MissionInfo> mission = FindMission(row->id);
        if (!mission) {
            mission = std::make_shared<MissionInfo>();
            mission->id = row->id;
            mission->missionType = row->missionType;
            missionList->push_back(mission);
        }
        // A window needs an hour before the last two digits ("911" is 9 to 11).
        if (row->completeType == CompleteType::ConnectTime && row->completeValue >= 100) {
            ConnectTime window;
            window.info = mission;
            window.min = row->completeValue / 100;
            window.max = row->completeValue % 100;
            // A load at hour 10 leaves the 9 to 11 window open; from hour 11 on it stays shut
            // until the next reset.
            window.isValid = HourOfDay(now) < window.max;
            connectList.push_back(window);
        }
        auto index = static_cast<std::size_t>(row->completeType);
        if (index < completeTypeInfos.size()) {
            completeTypeInfos[index].isMission = true;
        }
    }
    SortById(*missionList);
    for (const ConnectTime& window : connectList) {
        // The stored code may come from older hours: if 911 became 1214, the record would fall
        // short of its goal, so a counted window takes the present goal.
        if (window.info->isReward || window.info->value > 0) {
            if (MissionDataPtr row = data.GetMissionData(window.info->id)) {
                window.info->value = row->completeValue;
            }
        }
    }
}

void MissionSystem::SetupAchievements() {
    const GameData& data = GameData::instance();
    std::erase_if(*achievementList, [&](const auto& achievement) {
        return !achievement || !data.GetAchievementDataList(achievement->id);
    });
    // The row of phase 1 gives the kind; a record already held keeps its phase and counter.
    for (int32_t id : data.GetAchievementIdList()) {
        AchievementDataPtr first = data.GetAchievementData(id, 1);
        if (!first) {
            continue;
        }
        const bool held = std::any_of(achievementList->begin(), achievementList->end(),
                                      [id](const auto& achievement) { return achievement->id == id; });
        if (!held) {
            auto achievement = std::make_shared<AchievementInfo>();
            achievement->id = id;
            achievement->completeType = first->completeType;
            achievement->phase = 1;
            achievementList->push_back(achievement);
        }
        auto index = static_cast<std::size_t>(first->completeType);
        if (index < completeTypeInfos.size()) {
            completeTypeInfos[index].isAchievement = true;
        }
    }
    SortById(*achievementList);
}

void MissionSystem::LoadFromAccountData() {
    Common::MissionInventory& section = Common::AccountData::Instance().missionInventory;
    _isLoadFromAccountData = true;
    const DateTime now = LocalNow();
    // With no stored time the day starts now, so no reset is due before the next midnight.
    lastUpdateTime = section.lastUpdateTime.empty() ? now : ParseDateTimeOrMin(section.lastUpdateTime);
    missionList = section.missionList;
    achievementList = section.achievementList;
    completeTypeInfos = {}; // marked again from the design data
    SetupMissions(now);
    SetupAchievements();
}

// The lists are shared with the account after a load; the reset time is held here as a value and
// has to be written back as text.
void MissionSystem::SaveToAccountData() {
    Common::MissionInventory& section = Common::AccountData::Instance().missionInventory;
    section.lastUpdateTime = FormatDateTime(lastUpdateTime);
    section.missionList = missionList;
    section.achievementList = achievementList;
}

// Clears only the flag; records, queue and tallies stay, and the next load replaces the lists.
void MissionSystem::ResetInfo() {
    _isLoadFromAccountData = false;
}

} // namespace qorn
