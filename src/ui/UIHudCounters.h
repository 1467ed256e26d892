#pragma once

#include "data/CharacterStats.h"
#include "engine/base/EventBus.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace qorn {

// The small HUD widgets that show a number or a name: each listens while enabled.

// The battle clock: run time before this duel plus the duel's seconds, "mm:ss:hh".
class UIBattleTime : public engine::Component {
public:
    engine::Handle<engine::UILabel> label;
    void Show(float battleSeconds);

protected:
    void OnEnable() override;
    void OnDisable() override { listener_.Reset(); }

private:
    engine::EventSubscription listener_;
    int shownHundredths_ = -1;
};

// "#,###": thousands separators, and an empty text for 0.
std::string ScoreText(int score);

// A score label that follows "UpdateArenaScore" (the champion score).
class UIChampionPoint : public engine::Component {
public:
    engine::Handle<engine::UILabel> labelScore;
    void SetupScore(int score);

protected:
    void Awake() override { SetupScore(0); }
    void OnEnable() override;
    void OnDisable() override { listener_.Reset(); }

private:
    engine::EventSubscription listener_;
};

// The challenge's score and depth.
class UIArenaScore : public UIChampionPoint {
public:
    engine::Handle<engine::UILabel> labelDepth;
    void SetupDepth(int depth);

protected:
    void OnEnable() override;
};

class UITreasureCount : public engine::Component {
public:
    engine::Handle<engine::UILabel> label_count_;
    bool is_active_ = false;
    void UpdateItem();
    void SetActive(bool active) { is_active_ = active; }
    void OnClick();

protected:
    void OnEnable() override;
    void OnDisable() override { listener_.Reset(); }

private:
    engine::EventSubscription listener_;
};

class UIRoomProgress : public engine::Component {
public:
    engine::Handle<engine::UILabel> labelRoomName;
    std::string dungeonName;
    void Setup(std::string_view name);
    void Refresh();

protected:
    void OnEnable() override { Refresh(); }
};

// The arrival banner: replays its animation on each set-up.
class UICheckpointAlarm : public engine::Component {
public:
    engine::Handle<engine::GameObject> alarm_;
    engine::Handle<engine::UILabel> label_;
    void Setup(std::string_view name);

protected:
    void Awake() override;
};

// Combat and survival power of a stat record.
class UIStatusMini : public engine::Component {
public:
    engine::Handle<engine::UILabel> label_title_;
    engine::Handle<engine::UILabel> label_stats_;
    void Setup(const CharacterStats& stats);
};

class UIPlayerStatus : public engine::Component {
public:
    engine::Handle<engine::UILabel> labelName;
    engine::Handle<engine::UILabel> labelLevel;
    engine::Handle<UIStatusMini> stats;
    std::string name;
    int level = 0; // 0: the player's own

    void Setup(std::string_view heroName, int heroLevel);
    void UpdateName();
    void UpdateExp();
    void SetActiveStats(bool active);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::EventSubscription expListener_, statsListener_;
};

// The experience bar of the player's level.
class UIPlayerExp : public engine::Component {
public:
    static constexpr int kMaxLevel = 998;
    engine::Handle<engine::UISprite> progress;
    void Setup();
    void ChangeExp(int oldExp);
    // The share of the level's span reached, 0..1; full past the last level and when the next level
    // has no higher threshold.
    static float ExpFill(int level, int exp, int levelExp, int nextLevelExp);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::EventSubscription updateListener_, changeListener_;
};

// The opponent's name plate.
class UICharacterInfo : public engine::Component {
public:
    engine::Handle<engine::UILabel> labelName;
    engine::Handle<engine::UILabel> labelLevel;
    engine::Handle<engine::UISprite> spriteFace;
    engine::Handle<engine::UISprite> spriteWeapon;
    void Setup(std::string_view name, int level, std::string_view faceSprite, std::string_view weaponSprite);
};

class UIConsumable : public engine::Component {
public:
    engine::Handle<engine::UITexture> icon;
    int id = 0; // the consumable shown
    void Setup(int consumableId);
};

// The row of consumable icons taken into the run: at most four, lowest id first.
class UIConsumableList : public engine::Component {
public:
    static constexpr int kIconCount = 4;
    static constexpr int kFirstId = 50001, kLastId = 50005;
    std::vector<engine::Handle<UIConsumable>> consumableList;
    std::vector<int> useConsumableList; // from the template only

    void Setup(const std::vector<std::int32_t>& ids);

protected:
    void Awake() override;
    void OnEnable() override;
};

} // namespace qorn
