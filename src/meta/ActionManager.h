#pragma once

#include "data/Enums.h"
#include "data/StoreData.h"
#include "engine/base/Callback.h"
#include "engine/core/Sequence.h"
#include "foundation/Singleton.h"
#include "meta/RankingManager.h"
#include "state/ItemInfo.h"
#include "state/ProgressRecords.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace qorn {

enum class UpgradeResultType : int32_t { Success = 0, Fail = 1 };
enum class PriceType : int32_t { None = 0, Free = 1, Paid = 2, Item = 3 };

// The single entry through which screens and stages change the player's progress. Every action checks
// what it needs (returning quietly, or with a message box, when something is missing), changes the player
// state, reports progress to the mission system, announces what changed and answers through its
// completion callback (an empty callback is skipped). It keeps no state of its own.
class ActionManager : public Singleton<ActionManager> {
public:
    using ItemList = std::vector<ItemInfoPtr>;
    // (dungeon id, score, gold granted, time, rewards, treasures)
    using PVEWinCallback =
        engine::Callback<int32_t, int32_t, int32_t, int32_t, const ItemList&, const ItemList&>;
    // (best challenge score held before this run, treasures)
    using ChallengeClearCallback = engine::Callback<int32_t, const ItemList&>;
    // (score, rewards)
    using ChampionClearCallback = engine::Callback<int32_t, const ItemList&>;

    static constexpr int32_t kReviveCubePrice = 50;
    static constexpr int32_t kTutorialRewardListId = 7;

    void Init() override {}
    void UnInit() override {}

    static ActionManager& instance() { return Instance(); }

    // The scene switches as the actions reach them; the app flow installs them.
    static inline engine::Callback<std::string_view, std::string_view> moveScene; // (scene, spawn point)
    static inline engine::Callback<> moveCheckpoint;
    static inline engine::Callback<> moveLobby;

    // Starts play after log-in or hero creation: the tutorial on the first log-in or while it is not
    // cleared, else the checkpoint hub; then the meta timers and the reminders.
    void GameStart(bool firstLogin);
    bool firstLogin = false;

    // Coupons have no server to redeem them: the answer comes at once, with no reward.
    void OnCouponReward(const std::string& code,
                        engine::Callback<const std::vector<std::shared_ptr<ItemInfo>>&> callback) {
        callback({});
    }

    // The game keeps no server rankings: new best scores and season ends go nowhere.
    void OnUpdateRanking(RankType type, int64_t value) {}
    void OnRefeshSeason() {}
    // Creates the hero: the weapon, the avatar and the first armour of every part, equipped and owned;
    // then saves the account and sets the player state up.
    void OnCreateCharacter(const std::string& name, int32_t weaponId, int32_t avatarId,
                           engine::Callback<> callback);
    // A weapon becomes the equipped weapon, an avatar the equipped avatar; other kinds are ignored.
    void OnAvatarChange(const EquipmentInfoPtr& info, engine::Callback<> callback);

    // ---- mode entries and results ----

    void PVEGameEnter(int32_t id, bool isAdvanced, const std::vector<int32_t>& selectedConsumableList,
                      engine::Callback<> onEnter);
    void PVEGameWin(int32_t id, int32_t time, int32_t monsterKillCount, float hpPercent,
                    PVEWinCallback callback);
    // Stamina, consumables and treasures of a lost run are not returned.
    void PVEGameLose(int32_t id, bool giveup, int32_t monsterKillCount, engine::Callback<> callback);
    void ChallengeGameEnter(const std::vector<int32_t>& selectedConsumableList, engine::Callback<> onEnter);
    void ChallengeGameClear(int32_t depth, int32_t score, int32_t time, int32_t monsterKillCount,
                            ChallengeClearCallback callback);
    void GiveupChallengeGame(int32_t monsterKillCount, engine::Callback<> callback);
    void ChampionGameEnter(int32_t championId, engine::Callback<> callback);
    // The rewards are granted whatever isWin says.
    void ChampionGameClear(int32_t id, bool isWin, int32_t score, ChampionClearCallback callback);
    void ChampionGameLose(int32_t monsterKillCount, engine::Callback<> callback);

    // Clear: the tutorial is cleared, saved and rewarded. Any other result asks whether to leave it.
    void OnTutorialClear(ClearType clearType, bool moveCheckpoint);
    // What the last tutorial clear granted, for the tutorial result panel.
    ItemList tutorialRewardList;

    // Revival in a lost run, by advert (waits for the rewarded video's result) or by 50 Cube.
    void OnRevive(bool isAD, engine::Callback<> result);
    void Revive(bool isAD, engine::Callback<> result);

    // ---- progression ----

    // (result, player level before)
    using UpgradeCallback = engine::Callback<UpgradeResultType, int32_t>;
    // One grade, level or enhance step of an owned item; the price of the step's row is paid also when
    // an enhance fails. A missing row ends the action with nothing changed and no callback.
    void UpgradeEquipment(const EquipmentInfoPtr& item, ItemType combinableType, UpgradeType type,
                          UpgradeCallback callback);
    // The success chance of an enhance step: the base (thousandths) plus a tenth of it per earlier
    // failure, at most 1.
    static float EnhanceChance(int32_t enhanceChance, uint16_t enhanceFailCount);
    // The enhance roll in [0, 1]; tests may replace it.
    static inline engine::CallbackResult<float> rollEnhance;
    void UpgradeAbility(UpgradeType upgradeType, const AbilityInfoPtr& abilityInfo,
                        engine::Callback<> callback);
    // Free: every weapon, armour and ability back to level 1. Paid: the levels stay and the row's price
    // is taken (quietly refused when short). Answers with the granted items, or none (nullptr) when the
    // row has no reward items.
    void OnReborn(PriceType priceType, const RebornDataPtr& data, engine::Callback<const ItemList*> callback);
    // Returns each item's material (merged by kind and id, times the duplicates its grades took) through
    // the store, then removes the decomposed weapons and avatars.
    void OnDecompose(const ItemList& tempDecomposeList, engine::Callback<const ItemList&> callback);

    // ---- claims ----

    // A clear, unclaimed free reward phase, after a rewarded video; checked again when the video's result
    // arrives, so two taps never grant twice.
    void OnFreeReward(int32_t phase, engine::Callback<const ItemInfoPtr&> callback);
    // A completed, unclaimed mission's reward items.
    void RewardMission(const std::shared_ptr<MissionInfo>& info, engine::Callback<> result);
    // The current phase's reward items; the phase moves on, and the last phase grants once.
    void RewardAchievement(const std::shared_ptr<AchievementInfo>& info, engine::Callback<> result);

    // Field star rewards: once per threshold reached.
    void OnRewardField(int32_t id, FieldClearType type, engine::Callback<const ItemInfoPtr&> callback);
    // Consumables for the next run, bought with gold through the store.
    void BuyConsumable(const std::vector<int32_t>& buyConsumableList, int32_t price,
                       engine::Callback<> callbackResult);
    // Rankings have no source here: the season's standings grant nothing and answer at once with none.
    void OnRankingReward(const std::vector<RankData>& data_list, engine::Callback<const ItemList*> callback) {
        static_cast<void>(data_list);
        callback(nullptr);
    }
    void OnResetRankingList(engine::Callback<> callback) { callback(); }

    // ---- the entry pop-up chain of the checkpoint hub and the lobby ----
    // Each step waits for its panel to close; a panel that cannot be shown is skipped.

    engine::Sequence AddGiftReward();
    engine::Sequence ShowPushAndDailyRewardPopup();
    engine::Sequence OnShowCashPackage();
    void OnShowReview();
    // The steps in order, then the time-window rewards and the review request.
    engine::Sequence EntryPopupChain();

    // Logging hooks with no effect.
    void UserLoginLog(bool) {}
    void DungeonPlayLog(int32_t, bool, bool) {}
    void MissionLog(bool, int32_t) {}

    // Action logs for a service of the upper layers (an analytics sink): the store logs each purchase;
    // the equipment and ability steps have no caller. The game's start-up installs the handlers; the
    // offline game records nothing.
    struct LogHooks {
        static inline engine::Callback<int32_t> shopLog;
        static inline engine::Callback<PartsType, UpgradeType, int32_t, bool> equipmentLog;
        static inline engine::Callback<int32_t, UpgradeType, int32_t> abilityLog;
    };
    void ShopLog(int32_t productID) { LogHooks::shopLog(productID); }
    void EquipmentLog(PartsType partsType, UpgradeType upgradeType, int32_t value, bool success) {
        LogHooks::equipmentLog(partsType, upgradeType, value, success);
    }
    void AbilityLog(int32_t abilityID, UpgradeType upgradeType, int32_t value) {
        LogHooks::abilityLog(abilityID, upgradeType, value);
    }

private:
    static void ResetRun();
};

} // namespace qorn
