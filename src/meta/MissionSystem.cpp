#include "meta/MissionSystem.h"

#include "data/GameData.h"
#include "meta/AccountData.h"
#include "state/Saturating.h"

namespace qorn {

bool MissionSystem::CountsKind(const MissionInfo& mission, CompleteType type) const {
    MissionDataPtr data = GameData::instance().GetMissionData(mission.id);
    return data && data->completeType == type;
}

void MissionSystem::IncreaseValue(CompleteType type, int32_t value) {
    auto index = static_cast<std::size_t>(type);
    if (index < reported.size()) {
        reported[index] += value;
    }
    for (const auto& mission : *missionList) {
        if (mission && CountsKind(*mission, type)) {
            mission->value = SaturatingAdd(mission->value, value);
        }
    }
    for (const auto& achievement : *achievementList) {
        if (achievement && achievement->completeType == type) {
            achievement->value = SaturatingAdd(achievement->value, value);
        }
    }
}

void MissionSystem::UpdateValue(CompleteType type, int32_t value) {
    auto index = static_cast<std::size_t>(type);
    if (index < reported.size()) {
        reported[index] = value;
    }
    for (const auto& mission : *missionList) {
        if (mission && CountsKind(*mission, type)) {
            mission->value = value;
        }
    }
    for (const auto& achievement : *achievementList) {
        if (achievement && achievement->completeType == type) {
            achievement->value = value;
        }
    }
}

int64_t MissionSystem::GetReportedValue(CompleteType type) const {
    auto index = static_cast<std::size_t>(type);
    return index < reported.size() ? reported[index] : 0;
}

void MissionSystem::LoadFromAccountData() {
    Common::MissionInventory& section = Common::AccountData::Instance().missionInventory;
    lastUpdateTime = section.lastUpdateTime;
    missionList = section.missionList;
    achievementList = section.achievementList;
    _isLoadFromAccountData = true;
}

void MissionSystem::SaveToAccountData() {
    Common::MissionInventory& section = Common::AccountData::Instance().missionInventory;
    section.lastUpdateTime = lastUpdateTime;
    section.missionList = missionList;
    section.achievementList = achievementList;
}

void MissionSystem::ResetInfo() {
    _isLoadFromAccountData = false;
}

} // namespace qorn
