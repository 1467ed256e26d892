/*
 * Carries out the player's actions on the account: creating the hero, entering and ending runs,
 * upgrading, rebirth, decomposing, claiming rewards and reviving. The account state lives in
 * GameInfo, which these methods change directly. An action checks its conditions, spends or grants
 * through GameInfo, reports to the mission counters, broadcasts events for listeners and calls its
 * callback last. An action refused by a check here skips the callback, except mission and
 * achievement claims, which call it either way. Advert and purchase actions finish in a later
 * callback, and the entry pop-ups run as one coroutine chain.
 */
#include "meta/ActionManager.h"

#include "battle/ClientActor.h"
#include "data/Currency.h"
#include "data/GameData.h"
#include "data/QornEnum.h"
#include "engine/base/EventBus.h"
#include "engine/base/Random.h"
#include "meta/AdvertisementView.h"
#include "meta/DailyRewardSystem.h"
#include "meta/FreeRewardSystem.h"
#include "meta/GameSave.h"
#include "meta/MissionSystem.h"
#include "meta/PurchaseManager.h"
#include "meta/PushSystem.h"
#include "meta/TimeEventSystem.h"
#include "state/AbilityTable.h"
#include "state/CreateSystem.h"
#include "state/FieldTable.h"
#include "state/GameInfo.h"
#include "state/Saturating.h"
#include "ui/UISystem.h"
#include "ui/Utility.h"
#include "ui/UtilityLookup.h"

#include <algorithm>
#include <random>
#include <span>

namespace qorn {

using UtilityLookup::Text;

namespace {

void Broadcast(std::string_view name) {
    engine::EventBus::Global().Broadcast<>(name);
}

MissionSystem& Missions() {
    return MissionSystem::Instance();
}

// Sixteen hexadecimal digits from the device's entropy: an identity, not a game roll, so it comes from
// none of the seeded streams.
std::string NewGuestId() {
    std::random_device device;
    // Two draws fill the upper and lower halves. The cast has to come before the shift, since
    // shifting a 32-bit value by 32 is undefined.
    const std::uint64_t value = (static_cast<std::uint64_t>(device()) << 32) | device();
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string id(16, '0');
    // Takes four bits at a time from the top: the shift is 60 for the first digit and 0 for the
    // last. Leading zeros stay, so the id has 16 characters whatever the value.
    for (int i = 0; i < 16; ++i)
        id[static_cast<std::size_t>(i)] = kDigits[(value >> (60 - 4 * i)) & 0xF];
    return id;
}

// Caps the size at INT32_MAX, so that a huge list cannot turn into a negative mission count.
int32_t CountOf(std::size_t size) {
    return static_cast<int32_t>(std::min<std::size_t>(size, INT32_MAX));
}

// Takes one of each chosen consumable into the run.
void UseConsumables(const std::vector<int32_t>& selected) {
    GameInfo::DecreaseConsumableList(selected);
    // Replaces the list of the previous run, also when nothing was chosen this time.
    GameInfo::usedConsumableList = selected;
    Missions().IncreaseValue(CompleteType::ConsumableUseCount, CountOf(selected.size()));
}

// Creates and grants reward rows (rows that create nothing are skipped) and shows them.
ActionManager::ItemList GrantAndShow(std::span<const ItemDataConstPtr> rows) {
    ActionManager::ItemList items;
    for (const ItemDataConstPtr& row : rows) {
        if (row) {
            if (ItemInfoPtr item = CreateSystem::CreateItem(*row)) {
                items.push_back(item);
            }
        }
    }
    // The items are owned before the pop-up opens, so the grant does not depend on how or when it
    // is closed.
    GameInfo::IncreaseItemList(items);
    Utility::ShowRewardPopup(Text("reward_popup_message_1"), items, nullptr);
    return items;
}

// Ends a run that was lost or given up. The kills still count for missions, but the collected
// treasures are not granted; they stay in treasureList until ResetRun clears it.
void EndRun(int32_t monsterKillCount) {
    GameInfo::dungeonResultInfo->Clear();
    Missions().IncreaseValue(CompleteType::MonsterKillCount, monsterKillCount);
}

} // namespace

// Each of the three enter methods calls this once the entry is paid. It allows one revival for the
// run, which Revive counts down.
void ActionManager::ResetRun() {
    GameInfo::treasureList.clear();
    GameInfo::reviveCount = 1;
    GameInfo::dungeonResultInfo->Clear();
}

// Builds the starting account in GameInfo, saves it and then reads it back, so the new player goes
// on from the same loaded state as a returning one.
void ActionManager::OnCreateCharacter(const std::string& name, int32_t weaponId, int32_t avatarId,
                                      engine::Callback<> callback) {
    GameInfo::userName = name;
    // A new account plays as a guest: it gets its guest id now, so the save holds one and the settings
    // and the support mail show it.
    if (GameInfo::guestID.empty())
        GameInfo::guestID = NewGuestId();
    WeaponInfoPtr weapon = CreateSystem::CreateWeapon(weaponId);
    AvatarInfoPtr avatar = CreateSystem::CreateAvatar(avatarId);
    // The same object is equipped and handed to the owned list, so an upgrade of the owned weapon
    // is meant to show on the equipped one.
    GameInfo::equipWeapon = weapon;
    GameInfo::equipAvatar = avatar;
    GameInfo::IncreaseWeapon(weapon);
    GameInfo::IncreaseAvatar(avatar);
    const GameData& data = GameData::instance();
    for (ArmorType type : kArmorTypes) {
        int32_t armorId = data.GetArmorId(type, 0);
        // An armour type without a starting piece gives no positive id, and its slot is left as it
        // is.
        if (armorId > 0) {
            ArmorInfoPtr armor = CreateSystem::CreateArmor(armorId);
            // The slot index is the numeric value of the armour type.
            GameInfo::equippedArmors[static_cast<std::size_t>(type)] = armor;
            GameInfo::IncreaseArmor(armor);
        }
    }
    GameInfo::UpdateStats();
    GameInfo::UpdateLevel();
    // Lowered after the grants above and before the save, so the starting gear is not stored as
    // new.
    GameInfo::newWeapon = false;
    GameInfo::newAvatar = false;
    // Has to come before Setup and LoadFromAccountData, which would otherwise read an account
    // without the new hero.
    GameSave::Save(false, nullptr);
    GameInfo::Setup();
    GameInfo::LoadFromAccountData();
    GameInfo::SetupDungeon();
    // The account just read back holds the missions as they were before the hero had a level: the
    // level's achievement counts it now, as every later start does.
    GameInfo::UpdateLevel();
    callback();
}

// An account whose tutorial is not cleared goes back to it on every start, not just the first;
// OnTutorialClear sets the flag that ends this.
void ActionManager::GameStart(bool first) {
    firstLogin = first;
    GameInfo::firstLogin = first;
    if (first || !GameInfo::tutorialClear)
        moveScene("Tutorial", "Spawn Default");
    else
        moveCheckpoint();
    TimeEventSystem::Instance().Init();
    PushSystem::Instance().RegisterPush();
}

// Equips a weapon or an avatar. Any other item type leaves the equipment alone but still refreshes
// the stats and calls the callback; a null item does neither.
void ActionManager::OnAvatarChange(const EquipmentInfoPtr& info, engine::Callback<> callback) {
    if (!info) {
        return;
    }
    if (info->GetItemType() == ItemType::Weapon) {
        // The static cast relies on GetItemType telling the object's real class.
        GameInfo::equipWeapon = std::static_pointer_cast<WeaponInfo>(info);
    } else if (info->GetItemType() == ItemType::Avatar) {
        GameInfo::equipAvatar = std::static_pointer_cast<AvatarInfo>(info);
    }
    GameInfo::UpdateStats();
    GameInfo::UpdateLevel();
    Broadcast("UpdateItem");
    Broadcast("UpdateAssetInfo");
    callback();
}

// ---- dungeon ----

void ActionManager::PVEGameEnter(int32_t id, bool isAdvanced,
                                 const std::vector<int32_t>& selectedConsumableList,
                                 engine::Callback<> onEnter) {
    DungeonDataPtr row = GameData::instance().GetDungeonData(id);
    if (!row) {
        return;
    }
    // Too little stamina offers the store and ends the attempt. A purchase there does not resume
    // the entry, so the player has to enter again.
    if (GameInfo::GetCurrencyCount(CurrencyType::Stamina) < row->enterCost) {
        Utility::ShowMessageBox(Text("enter_title"), Text("enter_message"), MessageBoxType::YESNO,
                                [] { Utility::ShowCashStore(ProductType::Stamina); });
        return;
    }
    // Nothing below returns early, so the consumables and the stamina are taken together or not at
    // all.
    UseConsumables(selectedConsumableList);
    GameInfo::DecreaseCurrency(CurrencyType::Stamina, row->enterCost);
    ResetRun();
    GameInfo::isAdvanced = isAdvanced;
    GameInfo::dungeonId = row->id;
    GameInfo::dungeonRoomId = row->GetEnterRoomId(isAdvanced);
    // The run starts at depth 0 in the entry room, which depends on whether the advanced version
    // is played.
    GameInfo::dungeonDepth = 0;
    GameInfo::dungeonPlayCount = SaturatingAdd(GameInfo::dungeonPlayCount, 1);
    Missions().IncreaseValue(isAdvanced ? CompleteType::AdvancedPlayCount : CompleteType::PVEPlayCount, 1);
    onEnter();
}

// Pays the gold, the rolled rewards and the treasures found, then records the clear. The row, the
// rewards and the score go by the id passed in; the next dungeon is worked out from
// GameInfo::dungeonId.
void ActionManager::PVEGameWin(int32_t id, int32_t time, int32_t monsterKillCount, float hpPercent,
                               PVEWinCallback callback) {
    const GameData& data = GameData::instance();
    DungeonDataPtr row = data.GetDungeonData(id);
    if (!row) {
        return;
    }
    const int32_t gold = row->rewardGold;
    GameInfo::IncreaseCurrency(CreateSystem::CreateCurrency(kGoldItemId, gold));
    // A dungeon without a reward list gives an empty list, and the win is still recorded.
    ItemList rewards = CreateSystem::GetDungeonRewardList(id).value_or(ItemList{});
    // The run's treasures are kept for the callback: granting may merge them into owned stacks.
    const ItemList treasures = GameInfo::treasureList;
    GameInfo::IncreaseItemList(treasures);
    GameInfo::IncreaseItemList(rewards);
    GameInfo::dungeonResultInfo->Clear();

    // Steps GameInfo::dungeonId on to the following dungeon, or to 0 when the current one has no
    // successor. From here on it no longer names the dungeon just won.
    DungeonDataPtr current = data.GetDungeonData(GameInfo::dungeonId);
    DungeonDataPtr next = current ? data.GetDungeonData(current->nextId) : nullptr;
    GameInfo::dungeonId = next ? next->id : 0;

    const bool advanced = GameInfo::isAdvanced;
    // The advanced run is worth 300 points more; a slow run can score below zero.
    const int32_t score = SaturatingAdd(SaturatingAdd(id * 10, advanced ? 480 : 180), -time);
    GameInfo::UpdateDungeonClear(id, time, hpPercent, score, advanced);
    // Looked up after UpdateDungeonClear, so that a field completed by this very win can already
    // count as clear.
    if (FieldTable::FieldPtr field = FieldTable::GetFieldInfoByDungeonId(id); field && field->clear) {
        // UpdateValue is given the field's id, not an amount to add as with IncreaseValue.
        Missions().UpdateValue(CompleteType::StageClear, field->id);
    }
    Missions().IncreaseValue(CompleteType::MonsterKillCount, monsterKillCount);
    Missions().IncreaseValue(CompleteType::PVEClearCount, 1);
    Missions().IncreaseValue(advanced ? CompleteType::AdvancedTreasureBoxCount
                                      : CompleteType::TreasureBoxCount,
                             CountOf(treasures.size()));
    Broadcast("UpdateAssetInfo");
    callback(id, score, gold, time, rewards, treasures);
}

// Gives no gold or treasure; only the kills are used, and the dungeon id and the flag are ignored.
void ActionManager::PVEGameLose(int32_t, bool, int32_t monsterKillCount, engine::Callback<> callback) {
    EndRun(monsterKillCount);
    callback();
}

// ---- challenge ----

void ActionManager::ChallengeGameEnter(const std::vector<int32_t>& selectedConsumableList,
                                       engine::Callback<> onEnter) {
    // The ticket is checked before anything is taken, so a refused entry costs neither the ticket
    // nor the consumables.
    if (!Utility::IsSatisfyCurrency(CurrencyType::AdvancedTicket, 1, true)) {
        return;
    }
    GameInfo::arenaDepth = 0;
    UseConsumables(selectedConsumableList);
    GameInfo::DecreaseCurrency(CurrencyType::AdvancedTicket, 1);
    ResetRun();
    Missions().IncreaseValue(CompleteType::InfinitePlayCount, 1);
    onEnter();
}

void ActionManager::ChallengeGameClear(int32_t depth, int32_t score, int32_t, int32_t monsterKillCount,
                                       ChallengeClearCallback callback) {
    // Read before UpdateChallengeClear can replace it, so the callback can compare the old score
    // with the new one.
    const int32_t previous = GameInfo::challengeClearInfo->score;
    // Copied for the callback before granting, as in PVEGameWin.
    const ItemList treasures = GameInfo::treasureList;
    GameInfo::IncreaseItemList(treasures);
    GameInfo::dungeonResultInfo->Clear();
    GameInfo::UpdateChallengeClear(depth, score);
    Missions().IncreaseValue(CompleteType::MonsterKillCount, monsterKillCount);
    Missions().IncreaseValue(CompleteType::TreasureBoxCount, CountOf(treasures.size()));
    // Reports the score reached as a value, not as an addition to earlier scores.
    Missions().UpdateValue(CompleteType::InfinitePoint, score);
    Broadcast("UpdateAssetInfo");
    callback(previous, treasures);
}

void ActionManager::GiveupChallengeGame(int32_t monsterKillCount, engine::Callback<> callback) {
    EndRun(monsterKillCount);
    callback();
}

// ---- champion ----

void ActionManager::ChampionGameEnter(int32_t championId, engine::Callback<> callback) {
    if (!Utility::IsSatisfyCurrency(CurrencyType::AdvancedTicket, 1, true)) {
        return;
    }
    GameInfo::DecreaseCurrency(CurrencyType::AdvancedTicket, 1);
    // Remembered for ChampionGameClear, which records the result under this id while its own id
    // parameter selects the reward row.
    GameInfo::championID = championId;
    ResetRun();
    Missions().IncreaseValue(CompleteType::ChampionPlayCount, 1);
    callback();
}

void ActionManager::ChampionGameClear(int32_t id, bool isWin, int32_t score, ChampionClearCallback callback) {
    ChampionMonsterDataPtr row = GameData::instance().GetChampionMonsterData(id);
    if (!row) {
        return;
    }
    ItemList rewards = CreateSystem::GetRandomItemList(row->rewardId);
    GameInfo::IncreaseItemList(rewards);
    // The result info is cleared once the rewards are granted, so the finished run does not linger
    // as an open one.
    GameInfo::dungeonResultInfo->Clear();
    GameInfo::UpdateChampionModeClear(GameInfo::championID, isWin, score);
    ChampionModeInfo& arena = *GameInfo::championModeInfo;
    // Runs after the result is recorded, so the win just made counts. Null entries are skipped;
    // one champion still unbeaten is enough to keep the round going.
    const bool allBeaten =
        std::none_of(arena.championList.begin(), arena.championList.end(),
                     [](const ChampionInfoPtr& champion) { return champion && !champion->isWin; });
    if (allBeaten) {
        // With everyone beaten the champions are reset and a new round begins.
        arena.ResetChampionInfoAll();
    }
    Missions().UpdateValue(CompleteType::ChampionPoint, score);
    Broadcast("UpdateItem");
    Broadcast("UpdateAssetInfo");
    callback(score, rewards);
}

void ActionManager::ChampionGameLose(int32_t monsterKillCount, engine::Callback<> callback) {
    EndRun(monsterKillCount);
    callback();
}

// ---- tutorial ----

void ActionManager::OnTutorialClear(ClearType clearType, bool toCheckpoint) {
    // Completing the tutorial pays its reward and opens the result panel. Any other clear type
    // asks whether to leave, and leaving marks the tutorial as done without a reward.
    if (clearType == ClearType::Clear) {
        GameInfo::tutorialClear = true;
        // The flag is saved before the reward is rolled, so a crash in between cannot lead to a
        // second tutorial and a second reward.
        GameSave::Save(false, nullptr);
        // Kept in a member, so the list is still available after this method returns.
        tutorialRewardList = CreateSystem::GetRandomItemList(kTutorialRewardListId);
        GameInfo::IncreaseItemList(tutorialRewardList);
        // Saved once more so that a crash before the next save cannot lose the reward.
        GameSave::Save(false, nullptr);
        if (UISystem* ui = UISystem::instance()) {
            ui->ShowPanel("Panel Tutorial Result");
        }
        return;
    }
    // The account changes only inside the confirm callback; until then the tutorial still counts
    // as unfinished.
    Utility::ShowMessageBox(Text("tutorial_exit"), Text("tutorial_exit_msg"), MessageBoxType::YESNO,
                            [toCheckpoint] {
                                // From now on GameStart takes the checkpoint path unless it is
                                // told that this is a first login.
                                GameInfo::tutorialClear = true;
                                GameSave::Save(false, nullptr);
                                if (toCheckpoint)
                                    moveCheckpoint();
                                else
                                    moveLobby();
                            });
}

// ---- progression ----

float ActionManager::EnhanceChance(int32_t enhanceChance, uint16_t enhanceFailCount) {
    // The table value is in thousandths, and each earlier failure adds a tenth of the base. A
    // value of 300 after 2 failures gives 0.3 + 0.3 * 2 * 0.1 = 0.36; after 24 failures the sum of
    // 1.02 is held at 1.
    const float base = static_cast<float>(enhanceChance) * 0.001f;
    return std::clamp(base + base * static_cast<float>(enhanceFailCount) * 0.1f, 0.0f, 1.0f);
}

// Applies one step of grade, level or enhancement, then takes its cost. A failed enhancement is
// still paid for, and it reaches the callback as a Fail result.
void ActionManager::UpgradeEquipment(const EquipmentInfoPtr& item, ItemType combinableType, UpgradeType type,
                                     UpgradeCallback callback) {
    if (!item || (type != UpgradeType::Grade && type != UpgradeType::Level && type != UpgradeType::Enhance)) {
        return;
    }
    const GameData& data = GameData::instance();
    // The step's row first: without it nothing is counted, changed or paid.
    EquipmentDataPtr row = data.GetEquipmentData(item.get(), type);
    if (!row) {
        return;
    }
    // Copied before the item changes, so the amounts taken at the end are those of the step just
    // made.
    const UpgradeRequirement requirement = row->upgradeRequirement;
    UpgradeResultType result = UpgradeResultType::Success;
    switch (type) {
    case UpgradeType::Grade: {
        item->grade = SaturatingAdd(item->grade, 1);
        GameInfo::UpdateStats();
        int32_t abilityId = 0;
        // Only weapons and avatars name an ability; for other items the id stays 0 and the ability
        // part is skipped.
        if (item->GetItemType() == ItemType::Weapon) {
            WeaponDataPtr weapon = data.GetWeaponData(item->id);
            abilityId = weapon ? weapon->abillityId : 0;
        } else if (item->GetItemType() == ItemType::Avatar) {
            AvatarDataPtr avatar = data.GetAvatarData(item->id);
            abilityId = avatar ? avatar->abillityId : 0;
        }
        if (AbilityInfoPtr ability = abilityId > 0 ? GameInfo::GetAbilityInfo(abilityId) : nullptr) {
            // The ability takes over the item's grade and is not raised by one itself, so the two
            // agree even if they differed before.
            ability->grade = item->grade;
            // The hero on screen carries a copy of each ability's grade.
            if (ClientActor* hero = GameInfo::currentPlayer.Get()) {
                hero->UpdateAbility(ability);
            }
        }
        Missions().IncreaseValue(CompleteType::ArmsGradeUp, 1);
        break;
    }
    case UpgradeType::Enhance: {
        // Counts every attempt, whatever the roll; ArmsEnhanceCount below counts successes only.
        Missions().IncreaseValue(CompleteType::ArmsUpgrade, 1);
        // The cast holds because the row was fetched for the Enhance type.
        const auto* enhance = static_cast<const EquipmentEnhanceData*>(row.get());
        const float chance = EnhanceChance(enhance->enhanceChance, item->enhanceFailCount);
        // A rollEnhance function, when set, replaces the random stream, which makes the outcome
        // controllable from outside.
        const float roll =
            rollEnhance ? rollEnhance() : engine::GetRandom(engine::RandomStream::General).Value();
        // A chance held at 1 succeeds for every roll up to and including 1.
        if (roll <= chance) {
            item->enhance = SaturatingAdd(item->enhance, 1);
            GameInfo::UpdateStats();
            // Success uses up the bonus from earlier failures, so the next step starts again from
            // its base chance.
            item->enhanceFailCount = 0;
            Missions().IncreaseValue(CompleteType::ArmsEnhanceCount, 1);
            Missions().ArmsEnhanceGradeCheck(item->enhance);
        } else {
            // Stops at 65535; one more would wrap to 0 and wipe out the collected bonus.
            if (item->enhanceFailCount < UINT16_MAX) {
                ++item->enhanceFailCount;
            }
            result = UpgradeResultType::Fail;
        }
        break;
    }
    // Only Level arrives here, since the check at the top lets through no other type than the
    // three handled.
    default:
        item->level = SaturatingAdd(item->level, 1);
        GameInfo::UpdateStats();
        Missions().IncreaseValue(CompleteType::ArmsLevelUp, 1);
        break;
    }
    // Called after the stats are refreshed, and its result lets the callback show the level before
    // the step.
    const int32_t previousLevel = GameInfo::UpdateLevelUp();
    // A step without a currency cost has no item here and takes materials only.
    if (requirement.item) {
        GameInfo::DecreaseCurrency(CurrencyOfItemId(requirement.item->itemId), requirement.item->count);
    }
    // Selects what is consumed besides currency: copies with the item's own id, counted by the
    // first entry, or each listed combinable with the count at the same index. Any other type
    // consumes nothing more.
    if (combinableType == ItemType::Weapon) {
        GameInfo::DecreaseWeapon(item->id, requirement.counts[0]);
    } else if (combinableType == ItemType::Avatar) {
        GameInfo::DecreaseAvatar(item->id, requirement.counts[0]);
    } else if (combinableType == ItemType::Combinable) {
        for (std::size_t i = 0; i < requirement.ids.size(); ++i) {
            GameInfo::DecreaseCombinable(requirement.ids[i], requirement.counts[i]);
        }
    }
    Broadcast("UpdateItem");
    Broadcast("UpdateAssetInfo");
    callback(result, previousLevel);
}

// Raises an ability by one level or one grade. A level costs combinables and gold; a grade is paid
// through DecreaseAbility on the same ability id.
void ActionManager::UpgradeAbility(UpgradeType upgradeType, const AbilityInfoPtr& abilityInfo,
                                   engine::Callback<> callback) {
    if ((upgradeType != UpgradeType::Grade && upgradeType != UpgradeType::Level) || !abilityInfo) {
        return;
    }
    AbilityDataPtr row = GameData::instance().GetAbilityData(abilityInfo->id);
    if (!row) {
        return;
    }
    if (upgradeType == UpgradeType::Level) {
        GameInfo::DecreaseCombinable(row->combinableId, row->combinableCount);
        // The price is looked up with the present level, so it has to be taken before the level
        // rises; otherwise the next step's price would be charged.
        GameInfo::DecreaseCurrency(CurrencyType::Gold,
                                   AbilityTable::GetPrice(abilityInfo->id, abilityInfo->level));
        abilityInfo->level = SaturatingAdd(abilityInfo->level, 1);
        Missions().IncreaseValue(CompleteType::AbilityStatsLevelUpCount, 1);
    } else {
        // The same order holds here: the price belongs to the present grade.
        GameInfo::DecreaseAbility(abilityInfo->id,
                                  AbilityTable::GetAbilityPrice(abilityInfo->id, abilityInfo->grade));
        abilityInfo->grade = SaturatingAdd(abilityInfo->grade, 1);
        Missions().IncreaseValue(CompleteType::AbilityStatsGradeUpCount, 1);
    }
    // The hero on screen carries a copy of each ability's level and grade.
    if (ClientActor* hero = GameInfo::currentPlayer.Get()) {
        hero->UpdateAbility(abilityInfo);
    }
    Broadcast("UpdateItem");
    Broadcast("UpdateAssetInfo");
    callback();
}

// Offers two ways to the same rewards. The free one puts levels back to 1, and the paid one keeps
// them and charges the price.
void ActionManager::OnReborn(PriceType priceType, const RebornDataPtr& data,
                             engine::Callback<const ItemList*> callback) {
    if (!data) {
        return;
    }
    if (priceType == PriceType::Free) {
        // Only the levels of weapons, armour and abilities fall; this branch leaves their grades
        // and enhancements alone.
        for (const auto& weapon : *GameInfo::weaponList) {
            weapon->level = 1;
        }
        for (const auto& armor : *GameInfo::armorList) {
            armor->level = 1;
        }
        for (const auto& ability : *GameInfo::abilityList) {
            ability->level = 1;
        }
        // The stats are rebuilt from the lowered levels before the hero's level is worked out
        // again.
        GameInfo::UpdateStats();
        GameInfo::UpdateLevelUp();
    } else {
        const CurrencyType currency = CurrencyOfBuyType(data->buyType);
        // An unknown currency or too small a balance ends the call before anything is counted,
        // taken or granted.
        if (currency == CurrencyType::None || GameInfo::GetCurrencyCount(currency) < data->price) {
            return;
        }
        if (currency == CurrencyType::Gold) {
            Missions().IncreaseValue(CompleteType::GoldUseCount, data->price);
        } else if (currency == CurrencyType::Cube) {
            Missions().IncreaseValue(CompleteType::CubeUseCount, data->price);
        }
        GameInfo::DecreaseCurrency(currency, data->price);
    }
    ItemList granted;
    for (const ItemDataConstPtr& reward : data->rewardItems) {
        if (ItemInfoPtr item = reward ? CreateSystem::CreateItem(*reward) : nullptr) {
            granted.push_back(item);
        }
    }
    GameInfo::IncreaseItemList(granted);
    // Goes over the granted items, not the table rows, so a ticket row that created nothing is not
    // counted.
    for (const ItemInfoPtr& item : granted) {
        if (item->GetItemType() == ItemType::Currency && item->GetItemId() == kAdvancedTicketItemId) {
            GameInfo::acquireTicketCount = SaturatingAdd(GameInfo::acquireTicketCount, item->GetItemCount());
        }
    }
    Missions().IncreaseValue(CompleteType::RebornCount, 1);
    Broadcast("UpdateItem");
    Broadcast("UpdateAssetInfo");
    // The pointer refers to a local list and is valid only during the call; the callback has to
    // copy what it wants to keep. Null means that nothing was granted.
    callback(granted.empty() ? nullptr : &granted);
}

void ActionManager::OnDecompose(const ItemList& tempDecomposeList,
                                engine::Callback<const ItemList&> callback) {
    // Only items with a row give something back, and only those are removed.
    ItemList decomposed;
    const GameData& data = GameData::instance();
    std::vector<ItemData> rewards;
    int32_t price = 0;
    BuyType buyType = BuyType::Gold;
    for (const ItemInfoPtr& item : tempDecomposeList) {
        DecomposeDataPtr row = item ? data.GetDecomposeData(item->GetItemType(), item->GetItemId()) : nullptr;
        if (!row || !row->item) {
            continue;
        }
        // Materials of the same type and id are gathered in one entry, however many items yield
        // them.
        auto entry = std::find_if(rewards.begin(), rewards.end(), [&](const ItemData& reward) {
            return reward.type == row->item->type && reward.itemId == row->item->itemId;
        });
        if (entry == rewards.end()) {
            rewards.push_back(*row->item);
            // Starts at 0 so that the addition below serves the first item and later ones alike.
            rewards.back().count = 0;
            // push_back may move the vector's storage, so the iterator has to be taken anew.
            entry = std::prev(rewards.end());
        }
        const auto* equipment = dynamic_cast<const EquipmentInfo*>(item.get());
        const int32_t spent =
            equipment ? Utility::GetRequireMaterialCountByUpgradeType(UpgradeType::Grade, equipment) : 0;
        // Equipment returns the row's count once for each material spent on its grades, and at
        // least once. With a count of 5, one item with 3 spent and one with none give 15 + 5 = 20.
        const int32_t multiplier = std::max(1, spent);
        // Multiplied in 64 bits and clamped before it is narrowed, so a large product cannot
        // overflow.
        entry->count = SaturatingAdd(entry->count,
                                     static_cast<int32_t>(std::clamp<int64_t>(
                                         static_cast<int64_t>(multiplier) * row->item->count, 0, INT32_MAX)));
        price = SaturatingAdd(price, row->price);
        buyType = row->buyType;
        decomposed.push_back(item);
    }
    // The items are removed only when the purchase calls back, so until then the player keeps
    // them. The list and the callback are captured by value because that can happen after this
    // method has returned.
    PurchaseManager::Instance().Buy(buyType, price, rewards, [decomposed, callback](const ItemList& granted) {
        for (const ItemInfoPtr& item : decomposed) {
            if (auto avatar = std::dynamic_pointer_cast<AvatarInfo>(item)) {
                GameInfo::DecreaseAvatar(avatar);
            } else if (auto weapon = std::dynamic_pointer_cast<WeaponInfo>(item)) {
                GameInfo::DecreaseWeapon(weapon);
            }
        }
        // Saved once more so that a crash cannot leave the items owned beside their materials.
        GameSave::Save(false, nullptr);
        Broadcast("UpdateItem");
        Broadcast("UpdateAssetInfo");
        callback(granted);
    });
}

// ---- claims ----

void ActionManager::OnRewardField(int32_t id, FieldClearType type,
                                  engine::Callback<const ItemInfoPtr&> callback) {
    FieldDataPtr row = GameData::instance().GetFieldData(id);
    if (!row) {
        return;
    }
    // One index selects both the stars needed and the reward item.
    const int index = QornEnum::GetIndex(type);
    // Refuses a type without an index, an index beyond the table row, and a field with too few
    // stars.
    if (index < 0 || static_cast<std::size_t>(index) >= row->completeValues.size() ||
        GameInfo::GetFieldStarCount(id) < row->completeValues[static_cast<std::size_t>(index)]) {
        return;
    }
    std::shared_ptr<FieldRewardInfo> record = GameInfo::GetFieldRewardInfo(id);
    if (!record) {
        // The record is created at the first claim; a field never claimed has none.
        record = std::make_shared<FieldRewardInfo>();
        record->id = id;
        GameInfo::fieldRewardList->push_back(record);
    }
    // Each claim owns its bits in the flag. With a flag of 1, a claim of 2 is new and makes it 3;
    // a second claim of 2 finds 3 & 2 == 2 and stops.
    const int32_t bits = static_cast<int32_t>(type);
    if ((record->rewardFlag & bits) == bits) {
        return;
    }
    record->rewardFlag |= bits;
    const ItemDataConstPtr& reward = row->items[static_cast<std::size_t>(index)];
    // A slot without a reward is still marked as taken, and the callback then receives a null
    // item.
    ItemInfoPtr item = reward ? CreateSystem::CreateItem(*reward) : nullptr;
    GameInfo::IncreaseItem(item);
    Broadcast("UpdateItem");
    Broadcast("UpdateAssetInfo");
    callback(item);
}

void ActionManager::BuyConsumable(const std::vector<int32_t>& buyConsumableList, int32_t price,
                                  engine::Callback<> callbackResult) {
    std::vector<ItemData> items;
    for (int32_t id : buyConsumableList) {
        // One piece for each id, so an id listed twice is bought twice. The price covers the whole
        // list and is not multiplied here.
        items.emplace_back(ItemType::Consumable, id, 0, 1);
    }
    PurchaseManager::Instance().Buy(BuyType::Gold, price, items,
                                    [callbackResult](const ItemList&) { callbackResult(); });
}

void ActionManager::OnFreeReward(int32_t phase, engine::Callback<const ItemInfoPtr&> callback) {
    // Looks the record up afresh on each call. It is asked before the advert and again afterwards,
    // because the reward may have been taken or the record replaced in the meantime.
    auto claimable = [phase] {
        std::shared_ptr<FreeRewardInfo> record = FreeRewardSystem::Instance().Find(phase);
        return record && record->isClear && !record->isReward ? record : nullptr;
    };
    if (!claimable()) {
        return;
    }
    Utility::ShowConneting();
    AdvertisementView& adverts = AdvertisementView::Instance();
    // Captures by value, since the advert ends long after this method has returned.
    adverts.AddResultOnce([claimable, phase, callback](std::string_view id, bool success) {
        if (id != AdvertisementView::REWARD_VIDEO) {
            return;
        }
        // Taken down before the success check, so a failed advert does not leave the waiting
        // display up.
        Utility::HideConnecting();
        std::shared_ptr<FreeRewardInfo> record = success ? claimable() : nullptr;
        FreeRewardDataPtr row = GameData::instance().GetFreeRewardData(phase);
        if (!record || !row || !row->item) {
            return;
        }
        ItemInfoPtr item = CreateSystem::CreateItem(*row->item);
        GameInfo::IncreaseItem(item);
        Broadcast("UpdateItem");
        Broadcast("UpdateAssetInfo");
        // Set before the callback, so a screen redrawn from there already sees the reward as
        // taken.
        record->isReward = true;
        callback(item);
    });
    // Started after the handler is registered, so that a result arriving at once is not missed.
    adverts.ShowVideo();
}

void ActionManager::RewardMission(const std::shared_ptr<MissionInfo>& info, engine::Callback<> result) {
    // A null info gives a null row, and the check below then stops before it reads info.
    MissionDataPtr row = info ? GameData::instance().GetMissionData(info->id) : nullptr;
    if (!row || info->isReward || !MissionSystem::Instance().IsCompleteMission(info->id)) {
        result();
        return;
    }
    GrantAndShow(row->rewardItems);
    // Every mission type other than Daily counts as weekly here.
    Missions().IncreaseValue(info->missionType == MissionType::Daily ? CompleteType::DailyMissionClearCount
                                                                     : CompleteType::WeeklyMissionClearCount,
                             1);
    info->isReward = true;
    Broadcast("UpdateItem");
    Broadcast("UpdateAssetInfo");
    result();
}

// Pays the current phase and moves on to the next, so one record serves all phases of an
// achievement.
void ActionManager::RewardAchievement(const std::shared_ptr<AchievementInfo>& info,
                                      engine::Callback<> result) {
    const GameData& data = GameData::instance();
    AchievementDataPtr row = info ? data.GetAchievementData(info->completeType, info->phase) : nullptr;
    if (!row || info->isReward) {
        result();
        return;
    }
    GrantAndShow(row->rewardItems);
    const int32_t old = info->phase;
    const int32_t max = data.GetAchievementMaxPhase(info->id);
    // With a maximum of 3, a claim at phase 2 moves to 3 and leaves isReward false; the claim at 3
    // stays there and sets it, which blocks further claims.
    info->phase = std::min(old + 1, max);
    info->isReward = old >= max;
    Broadcast("UpdateItem");
    Broadcast("UpdateAssetInfo");
    result();
}

// ---- entry pop-up chain ----

namespace {

// A type not listed gives an empty key, and the pop-up is then shown without a message.
std::string_view GiftText(GiftRewardType type) {
    switch (type) {
    case GiftRewardType::Event:
        return "reward_popup_message_type1";
    case GiftRewardType::SystemCheck:
        return "reward_popup_message_type2";
    case GiftRewardType::Special:
        return "reward_popup_message_type3";
    case GiftRewardType::CrossPromotion:
        return "reward_popup_message_type4";
    }
    return {};
}

// Without a UI system no panel counts as active, so the waits below end and do not hang the chain.
bool IsPanelActive(std::string_view name) {
    UISystem* ui = UISystem::instance();
    return ui && ui->IsActivePanel(name);
}

constexpr std::string_view kRewardPopupPanel = "Panel Reward Popup";
constexpr std::string_view kDailyRewardPanel = "Panel Daily Reward";
constexpr std::string_view kCashPackagePanel = "Panel SpecialCashPackage";

} // namespace

// Grants every gift first and only then shows them one after another, so leaving during the
// pop-ups loses no reward.
engine::Sequence ActionManager::AddGiftReward() {
    const std::vector<GiftRewardDataPtr> gifts = std::move(GameInfo::rewardItemList);
    // A moved-from vector has no guaranteed content; clearing it makes sure that a second run does
    // not grant the gifts again.
    GameInfo::rewardItemList.clear();
    if (gifts.empty()) {
        co_return;
    }
    std::vector<ItemList> granted;
    for (const GiftRewardDataPtr& gift : gifts) {
        ItemList items;
        if (gift) {
            items = CreateSystem::CreateItemList(std::span<const ItemDataPtr>(gift->rewardItemList));
            GameInfo::IncreaseItemList(items);
        }
        // Pushed even when empty, so that granted[i] still belongs to gifts[i].
        granted.push_back(std::move(items));
    }
    Broadcast("UpdateItem");
    Broadcast("UpdateAssetInfo");
    for (std::size_t i = 0; i < gifts.size(); ++i) {
        if (granted[i].empty()) {
            continue;
        }
        auto closed = std::make_shared<bool>(false);
        const std::string_view key = gifts[i] ? GiftText(gifts[i]->rewardType) : std::string_view{};
        Utility::ShowRewardPopup(key.empty() ? std::string{} : Text(key), granted[i],
                                 [closed] { *closed = true; });
        // The awaited condition holds a plain pointer: with GCC 12 a shared_ptr captured by the co_await
        // operand's lambda was released twice (AddressSanitizer saw it). `closed` lives in the frame.
        const bool* isClosed = closed.get();
        // Either sign ends the wait: the close callback, or the panel no longer being active,
        // which also covers a pop-up that never opened.
        co_await engine::WaitUntil([isClosed] { return *isClosed || !IsPanelActive(kRewardPopupPanel); });
    }
}

engine::Sequence ActionManager::ShowPushAndDailyRewardPopup() {
    if (GameInfo::showDailyRewardPopup || !DailyRewardSystem::Instance().isRewardable()) {
        co_return;
    }
    // Set only when the panel is really due, so a chain that runs before the reward is ready does
    // not use up the one showing.
    GameInfo::showDailyRewardPopup = true;
    if (UISystem* ui = UISystem::instance()) {
        ui->ShowPanel(kDailyRewardPanel);
    }
    // The panel ends the step by closing.
    co_await engine::WaitUntil([] { return !IsPanelActive(kDailyRewardPanel); });
}

engine::Sequence ActionManager::OnShowCashPackage() {
    if (!GameInfo::showCashPackage) {
        co_return;
    }
    // Lowered before the wait, so the offer is not repeated if the chain starts again meanwhile.
    GameInfo::showCashPackage = false;
    // A new package is drawn for each offer.
    PurchaseManager::Instance().SetupRandomPakage();
    if (UISystem* ui = UISystem::instance()) {
        ui->ShowPanel(kCashPackagePanel);
    }
    co_await engine::WaitUntil([] { return !IsPanelActive(kCashPackagePanel); });
}

void ActionManager::OnShowReview() {
    if (!GameInfo::showReview) {
        return;
    }
    // The request is used up when the box is shown, whatever the player answers.
    GameInfo::showReview = false;
    Utility::ShowMessageBox("", Text("review_msg"), MessageBoxType::YESNO, [] { Utility::OpenMarketPage(); });
}

// Each awaited step ends when its panel has closed, so the panels do not cover one another. The
// last two are plain calls that the chain does not wait for.
engine::Sequence ActionManager::EntryPopupChain() {
    co_await AddGiftReward();
    co_await ShowPushAndDailyRewardPopup();
    co_await OnShowCashPackage();
    PushSystem::Instance().PushReward();
    OnShowReview();
}

// ---- revival ----

void ActionManager::OnRevive(bool isAD, engine::Callback<> result) {
    if (!isAD) {
        // The paid way revives at once; the advert way takes no cubes and revives only after a
        // successful result.
        GameInfo::DecreaseCurrency(CurrencyType::Cube, kReviveCubePrice);
        Revive(false, std::move(result));
        return;
    }
    Utility::ShowConneting();
    AdvertisementView& adverts = AdvertisementView::Instance();
    // Captures this, so the manager has to outlive the advert.
    adverts.AddResultOnce([this, result](std::string_view id, bool success) {
        if (id != AdvertisementView::REWARD_VIDEO) {
            return;
        }
        Utility::HideConnecting();
        // A failed advert leaves the revive count as it is and does not call result.
        if (success) {
            Revive(true, result);
        }
    });
    adverts.ShowVideo();
}

void ActionManager::Revive(bool isAD, engine::Callback<> result) {
    // Lowered before the broadcasts, so that listeners already read the remaining count: 1 after
    // ResetRun becomes 0.
    GameInfo::reviveCount -= 1;
    Broadcast("UpdateAssetInfo");
    engine::EventBus::Global().Broadcast<bool>("RequestRevival", isAD);
    result();
}

} // namespace qorn
