#pragma once

#include "data/Enums.h"
#include "engine/base/Callback.h"
#include "foundation/Singleton.h"
#include "state/ItemInfo.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace qorn {

// The single entry for the player's actions. This build has the actions the player state needs: hero
// creation, equipping, and the (offline, empty) ranking report.
class ActionManager : public Singleton<ActionManager> {
public:
    void Init() override {}
    void UnInit() override {}

    static ActionManager& instance() { return Instance(); }

    // Starts play after log-in or hero creation: the tutorial on the first log-in or while it is not
    // cleared, else the checkpoint hub.
    void GameStart(bool firstLogin);
    bool firstLogin = false;
    // The scene switch as the actions reach it (scene, spawn point); the app flow installs it.
    static inline engine::Callback<std::string_view, std::string_view> moveScene;

    // Coupons have no server to redeem them: the answer comes at once, with no reward.
    void OnCouponReward(const std::string& code,
                        engine::Callback<const std::vector<std::shared_ptr<ItemInfo>>&> callback) {
        callback({});
    }

    // The game keeps no server rankings.
    void OnUpdateRanking(RankType type, int64_t value) {}
    // Creates the hero: the weapon, the avatar and the first armour of every part, equipped and owned;
    // then saves the account and sets the player state up.
    void OnCreateCharacter(const std::string& name, int32_t weaponId, int32_t avatarId,
                           engine::Callback<> callback);
    // A weapon becomes the equipped weapon, an avatar the equipped avatar; other kinds are ignored.
    void OnAvatarChange(const EquipmentInfoPtr& info, engine::Callback<> callback);

    // The dungeon's result: (dungeon id, score, gold granted, time, reward items, treasure items).
    using PVEGameWinCallback = engine::Callback<int, float, int, int, const std::vector<ItemInfoPtr>&,
                                                const std::vector<ItemInfoPtr>&>;
    // A dungeon run won at its exit portal. Until the run's rewards are granted here, this only answers
    // with the figures it was given and the run's treasures.
    void PVEGameWin(int id, int time, int monsterKillCount, float hpPercent, PVEGameWinCallback callback);
    // A dungeon run lost or given up: the run's figures are cleared, then the callback runs.
    void PVEGameLose(int id, bool giveup, int monsterKillCount, engine::Callback<> callback);
};

} // namespace qorn
