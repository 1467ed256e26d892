/*
 * Gathers reward, upgrade, purchase and new-item conditions from many systems into one bit mask
 * that GetAlarm reads. Four bus events lead to the same full recomputation, so no flag is updated
 * on its own. The closing broadcast uses an event outside those four, so it does not by itself
 * start another pass.
 */
#include "meta/AlarmSystem.h"

#include "data/GameData.h"
#include "meta/AdvertisementView.h"
#include "meta/DailyRewardSystem.h"
#include "meta/MissionSystem.h"
#include "state/AbilityTable.h"
#include "state/EquipmentTable.h"
#include "state/FieldTable.h"
#include "state/GameInfo.h"

namespace qorn {

namespace {

// Needs one entry for each slot of listeners_, since AddListener indexes both with the same
// counter.
constexpr const char* kEvents[] = {"UpdateExp", "UpdateItem", "UpdateAssetInfo", "UpdateMissionPanel"};

bool StaminaProductAffordable() {
    ProductDataPtr product = GameData::instance().GetProductData(AlarmSystem::kStaminaProductId);
    // A missing product counts as not affordable; a balance equal to the price is enough.
    return product && GameInfo::GetCurrencyCount(CurrencyType::Stamina) >= product->price;
}

} // namespace

void AlarmSystem::Update() {
    // Both tables are refreshed before their flags are read below.
    EquipmentTable::UpdateAll();
    AbilityTable::UpdateAll();
    const MissionSystem& missions = MissionSystem::Instance();
    const std::pair<AlaramType, bool> flags[] = {
        {AlaramType::UpgradeEquipment, EquipmentTable::UpdateAllPossibility()},
        {AlaramType::UpgradeAbility, AbilityTable::isUpgradeable()},
        {AlaramType::RewardMission, missions.isRewardAchievement() || missions.isRewardDailyMission() ||
                                        missions.isRewardWeeklyMission()},
        {AlaramType::RewardRanking, GameInfo::IsExistRankRewardList()},
        {AlaramType::RewardField, FieldTable::IsExistFieldReward()},
        {AlaramType::GetNewWeapon, GameInfo::newWeapon},
        {AlaramType::GetNewAvatar, GameInfo::newAvatar},
        {AlaramType::StaminaProductPurchaseable, StaminaProductAffordable()},
        {AlaramType::ADProductPurchaseable, AdvertisementView::Instance().isADProductPurchaseable()},
        {AlaramType::DailyReward, DailyRewardSystem::Instance().isRewardable()},
    };
    // Starting from zero drops the bits of the last pass; RewardMission and DailyReward alone give
    // 4 | 512 = 516.
    alarmFalg = 0;
    for (const auto& [bit, set] : flags) {
        if (set) {
            alarmFalg |= static_cast<uint32_t>(bit);
        }
    }
    engine::EventBus::Global().Broadcast<>("UpdateAlarm");
}

void AlarmSystem::AddListener() {
    // A second registration would overwrite the stored ids, and the earlier listeners could no
    // longer be removed.
    if (listening_) {
        return;
    }
    engine::EventBus& bus = engine::EventBus::Global();
    for (std::size_t i = 0; i < listeners_.size(); ++i) {
        listeners_[i] = bus.AddListener<>(kEvents[i], [] { Update(); });
    }
    listening_ = true;
}

void AlarmSystem::RemoveListener() {
    if (!listening_) {
        return;
    }
    for (engine::EventBus::ListenerId& id : listeners_) {
        engine::EventBus::Global().RemoveListener(id);
        id = {};
    }
    listening_ = false;
}

} // namespace qorn
