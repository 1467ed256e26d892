/*
 * Hands one DateTime per frame to the timed systems, so all of them judge the same instant. Update
 * reads the clock only while is_init_ is set, and Tick does the work with the value it is given.
 * refresh_season_ remembers between ticks that a season was running, which lets its end be noticed
 * once. The flat pass step reads end times from the store and raises mission counters.
 */
#include "meta/TimeEventSystem.h"

#include "meta/ActionManager.h"
#include "meta/DailyRewardSystem.h"
#include "meta/FreeRewardSystem.h"
#include "meta/MissionSystem.h"
#include "meta/PurchaseManager.h"
#include "meta/PushSystem.h"
#include "meta/RankingManager.h"
#include "meta/Rechargeable.h"
#include "state/GameInfo.h"

namespace qorn {

namespace {

struct FlatPass {
    int32_t productId;
    CompleteType counter;
};
constexpr FlatPass kFlatPasses[] = {
    {PurchaseManager::kWeeklyFlatId, CompleteType::BuyWeeklyFlat},
    {PurchaseManager::kMonthFlatId, CompleteType::BuyMonthFlat},
};

} // namespace

void TimeEventSystem::ResetInfo() {
    refresh_season_ = false;
    Rechargeable::Instance().ResetInfo();
    MissionSystem::Instance().ResetInfo();
    FreeRewardSystem::Instance().ResetInfo();
    PushSystem::Instance().ResetInfo();
    DailyRewardSystem::Instance().ResetInfo();
    // Update does nothing after this until Init runs again.
    is_init_ = false;
}

void TimeEventSystem::Update() {
    if (is_init_) {
        Tick(LocalNow());
    }
}

void TimeEventSystem::Tick(DateTime now) {
    // On a frame where the day changes, stamina recharges before the missions reset, and the missions
    // reset before the pass missions are raised again.
    UpdateRanking(now);
    Rechargeable::Instance().Update(now);
    MissionSystem::Instance().Update(now);
    UpdateFlatPasses(now);
    FreeRewardSystem::Instance().Update(now);
    PushSystem::Instance().Update(now);
}

void TimeEventSystem::UpdateRanking(DateTime now) {
    if (RankingManager::Instance().finishTime() > now) {
        // Arms the end of the season: with a finish at 12:00, a tick at 11:59 arms it, the tick at
        // 12:00 fires, and later ticks find it disarmed.
        refresh_season_ = true;
    } else if (refresh_season_) {
        refresh_season_ = false;
        GameInfo::refreshSeasonInfo = true;
    }
    if (GameInfo::refreshSeasonInfo) {
        // Lowered before the call, so a request raised during the call survives to the next tick.
        GameInfo::refreshSeasonInfo = false;
        ActionManager::Instance().OnRefeshSeason();
    }
}

void TimeEventSystem::UpdateFlatPasses(DateTime now) {
    PurchaseManager& store = PurchaseManager::Instance();
    MissionSystem& missions = MissionSystem::Instance();
    for (const FlatPass& pass : kFlatPasses) {
        const DateTime end = store.GetFlatEndTime(pass.productId);
        // No end time is set; without this skip the pass would count as expired and be reset on
        // each tick.
        if (end == kMinDateTime) {
            continue;
        }
        if (now >= end) {
            store.ResetFlatTime(pass.productId);
        } else if (!missions.IsCompleteMission(pass.counter)) {
            // This runs every frame, so the completion test above keeps the counter from being
            // raised again once its mission is complete.
            missions.UpdateValue(pass.counter, 1);
        }
    }
}

} // namespace qorn
