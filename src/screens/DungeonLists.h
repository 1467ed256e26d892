#pragma once

#include "data/Enums.h"
#include "engine/base/EventBus.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/UIEvents.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIScrollView.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITween.h"
#include "screens/ScreenParts.h"
#include "state/FieldTable.h"
#include "ui/UIFloatingText.h"
#include "ui/UIPanelBase.h"

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

namespace qorn {

// One field of the field list: its stars, its best score once cleared, and whether it is open.
class UIButtonField : public engine::Component {
public:
    static constexpr std::string_view kTemplate = "UI/Button Field";
    engine::Handle<engine::UISprite> spriteField;
    engine::Handle<engine::UILabel> labelTitle, labelBestScore, labelStarCount;
    engine::Handle<engine::GameObject> open, close;
    FieldTable::FieldPtr fieldInfo;

    void Setup(const FieldTable::FieldPtr& field);
    // Opens the field's dungeon list, or says why the field is closed.
    void OnFieldEnter();
};

// "Panel Field Enter": every field, rebuilt each time the panel is enabled.
class UIPanelFieldEnter : public UIPanelBase {
public:
    static constexpr std::string_view kName = "Panel Field Enter";
    engine::Handle<engine::UILabel> labelDifficultyLevel;
    engine::Handle<engine::UIScrollView> scrollView;
    engine::Handle<engine::UIGrid> grid;
    std::vector<engine::Handle<UIButtonField>> buttonList;

protected:
    void OnEnable() override;
};

// One field star reward: ready, taken, or neither.
class UIButtonFieldReward : public engine::Component {
public:
    FieldClearType type = FieldClearType::None;
    engine::Handle<engine::UILabel> labelCompleteValue;
    engine::Handle<engine::GameObject> imagePivot, close, highLight;
    engine::Handle<UIButtonItemData> buttonItem;
    int32_t fieldId = 0;

    void Setup(int32_t id, int32_t completeValue, const ItemDataConstPtr& rewardData, bool closeActive,
               bool isRewardable);
    void OnReward();

protected:
    void Awake() override;
};

// The field's star gauge and its three rewards; refreshed on "UpdateItem" while enabled.
class UIFieldSlider : public engine::Component {
public:
    engine::Handle<engine::UISprite> spriteProgress;
    engine::Handle<engine::UILabel> labelStarCount;
    std::vector<engine::Handle<UIButtonFieldReward>> buttons;
    int32_t fieldId = 0;

    void Setup(int32_t id);
    void UpdateItem();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::EventBus::ListenerId listener_{};
};

// One dungeon of the list: its number, its stars, locked or open.
class UIButtonDungeon : public engine::Component {
public:
    static constexpr std::string_view kTemplatePrefix = "UI/ButtonDungeon ";
    engine::Handle<engine::GameObject> close;
    engine::Handle<engine::UILabel> labelNumber;
    engine::Handle<engine::UIGrid> rewardGrid;
    std::vector<engine::Handle<engine::GameObject>> rewardGrades;
    int32_t id = 0;

    void Setup(int32_t dungeonId, int32_t dungeonNumber, bool active);
    // Locked: says so. Open: asks, then makes it the player's dungeon and moves to the checkpoint hub.
    void OnClick();
};

// "Panel Dungeon Scroll List": one field's ten dungeons and its star gauge.
class UIPanelDungeonScroll : public UIPanelBase {
public:
    static constexpr std::string_view kName = "Panel Dungeon Scroll List";
    engine::Handle<engine::UILabel> labelFieldName;
    engine::Handle<engine::GameObject> buttonPrev, buttonNext;
    engine::Handle<UIFieldSlider> slider;
    engine::Handle<engine::UIGrid> grid;
    int32_t currentFieldId = 0;
    std::vector<engine::Handle<UIButtonDungeon>> buttonList;

    void Setup(int32_t fieldId);
    void OnPrev();
    void OnNext();
    void OnFieldSelect();
};

enum class DungeonState : int32_t { None = 0, Locked = 1, Progress = 2, Clear = 3, Max = 4 };

// A dungeon's marker over the object that stands for it: a tap chooses the dungeon unless it is locked.
class UIDungeonState : public engine::Component {
public:
    static constexpr std::string_view kTemplate = "UI/Dungeon State";
    engine::Handle<engine::UILabel> labelScore;
    engine::Handle<engine::UISprite> stateImage;
    engine::Handle<UIFollowPosition> followPosition;
    engine::Handle<engine::UITweener> tween;
    engine::Handle<engine::UIBoxCollider> col;
    int32_t dungeonId = 0;
    DungeonState state = DungeonState::None;

    // Keeps the dungeon; the marker follows the target.
    void Setup(engine::Transform* target, int32_t id);
    // Restarts the highlight tween from its start and plays it while on.
    void SetToggle(bool on);
    // Broadcasts "DungeonChoice" with the dungeon id (nothing while locked).
    void OnClick();
};

// One item a dungeon skip would spend or give: its icon and its count.
class UIDungeonSkipSlot : public engine::Component {
public:
    engine::Handle<engine::UISprite> spriteIcon;
    engine::Handle<engine::UILabel> labelIcon;

    void Setup(std::string_view sprtieName, std::string_view count);
};

// The shown number of the k-th dungeon (from 0) of a field: ten numbers per field, from 1.
constexpr int32_t DungeonNumber(int32_t fieldId, int32_t k) {
    return fieldId * 10 - 9 + k;
}

// Whether every condition bit of `condition` is in `flag`.
constexpr bool HasFlag(int32_t flag, int32_t condition) {
    return (flag & condition) == condition;
}

// Lights star i when the flag holds the i-th condition of the order given (cycling past its end).
void LightStars(const std::vector<engine::Handle<engine::GameObject>>& stars, int32_t flag,
                const std::array<ClearRewardConditionType, 3>& order);

void RegisterDungeonListComponents();

} // namespace qorn
