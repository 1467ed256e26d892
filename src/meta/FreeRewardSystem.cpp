/*
 * Runs a timed chain of reward phases on records shared with the saved account. Loading matches
 * the records to the design table and picks the current one; Update then marks it clear when its
 * time is up and moves on once its isReward flag is set. ChangeCurrent serves both cases, told
 * apart by whether current is null.
 */
#include "meta/FreeRewardSystem.h"

#include "data/GameData.h"
#include "meta/AccountData.h"

#include <algorithm>

namespace qorn {

std::shared_ptr<FreeRewardInfo> FreeRewardSystem::Find(int32_t phase) const {
    for (const auto& info : *infoList) {
        if (info && info->phase == phase) {
            return info;
        }
    }
    return nullptr;
}

std::shared_ptr<FreeRewardInfo> FreeRewardSystem::GetInfoByIndex(int32_t index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= infoList->size()) {
        return nullptr;
    }
    return (*infoList)[static_cast<std::size_t>(index)];
}

void FreeRewardSystem::Update(DateTime now) {
    if (!current) {
        return;
    }
    if (endTime <= now) {
        // Repeats on each call until the record is marked rewarded, so an unclaimed phase holds
        // the chain here.
        current->isClear = true;
        if (current->isReward) {
            ChangeCurrent();
        }
        return;
    }
    _remainTime = std::max(0.0f, std::chrono::duration<float>(endTime - now).count());
}

void FreeRewardSystem::ChangeCurrent() {
    if (infoList->empty()) {
        return;
    }
    if (!current) {
        current = Find(currentPhase);
        if (!current) {
            current = infoList->front();
        }
    } else {
        auto at = std::find(infoList->begin(), infoList->end(), current);
        // Past the last record the chain wraps to the first. Flags left set would make the new
        // round skip each phase as claimed when its timer ends.
        if (at == infoList->end() || std::next(at) == infoList->end()) {
            current = infoList->front();
            for (const auto& info : *infoList) {
                info->isReward = false;
                info->isClear = false;
            }
        } else {
            current = *std::next(at);
        }
        // Forces the timer start below. After a load, a stored end time skips that block, so a
        // wait already running continues.
        endTime = kMinDateTime;
    }
    if (endTime == kMinDateTime) {
        currentPhase = current->phase;
        FreeRewardDataPtr row = GameData::instance().GetFreeRewardData(current->phase);
        // A missing row gives 0 seconds, so the next Update finds the phase clear.
        const float seconds = row ? row->time : 0.0f;
        endTime = LocalNow() + std::chrono::duration_cast<std::chrono::microseconds>(
                                   std::chrono::duration<float>(seconds));
    }
}

void FreeRewardSystem::LoadFromAccountData() {
    Common::FreeRewardInventory& section = Common::AccountData::Instance().freeRewardInventory;
    // The list is shared, not copied: the changes below act on the account's own records.
    infoList = section.infoList;
    currentPhase = section.currentPhase;
    endTime = section.endTime;
    const GameData& data = GameData::instance();
    // With saved phases 1, 3 and 9 and table rows 1 to 3, phase 9 is dropped, 2 is appended and
    // sorting gives 1, 2, 3.
    std::erase_if(*infoList, [&](const auto& info) { return !info || !data.GetFreeRewardData(info->phase); });
    for (const FreeRewardDataPtr& row : data.GetFreeRewardDataList()) {
        if (!Find(row->phase)) {
            auto info = std::make_shared<FreeRewardInfo>();
            info->phase = row->phase;
            infoList->push_back(info);
        }
    }
    std::stable_sort(infoList->begin(), infoList->end(),
                     [](const auto& a, const auto& b) { return a->phase < b->phase; });
    // A record left from before would make ChangeCurrent advance and discard the loaded end time.
    current.reset();
    ChangeCurrent();
}

void FreeRewardSystem::SaveToAccountData() {
    Common::FreeRewardInventory& section = Common::AccountData::Instance().freeRewardInventory;
    section.infoList = infoList;
    section.currentPhase = currentPhase;
    section.endTime = endTime;
}

} // namespace qorn
