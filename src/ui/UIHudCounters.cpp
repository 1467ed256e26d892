/*
 * Keeps the small HUD widgets in step with the game: labels, bars and icons are filled from events
 * on the global bus and from the shared GameInfo state. Listening widgets subscribe in OnEnable
 * and drop the subscription in OnDisable, because their listeners capture the widget itself.
 * Several also read the current state once on enabling, which covers changes made while they were
 * off. The consumable row works differently: it creates its cells in Awake and afterwards only
 * shows, hides and refills them.
 */
#include "ui/UIHudCounters.h"

#include "battle/Fomula.h"
#include "data/GameData.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/pool/SpawnPool.h"
#include "engine/text/Format.h"
#include "engine/text/Localization.h"
#include "engine/ui/UIScrollView.h"
#include "state/GameInfo.h"
#include "ui/HudIcons.h"
#include "ui/HudNames.h"
#include "ui/Utility.h"

#include <algorithm>
#include <cmath>

namespace qorn {

namespace {

engine::EventBus& Bus() {
    return engine::EventBus::Global();
}

// An unset or destroyed label is skipped, so a layout may leave out labels it does not want.
void SetText(const engine::Handle<engine::UILabel>& label, std::string_view text) {
    if (engine::UILabel* shown = label.Get())
        shown->SetText(text);
}

} // namespace

// ---- clock ----

void UIBattleTime::OnEnable() {
    listener_ = engine::EventSubscription(
        Bus(), Bus().AddListener<float>(HudNames::kUpdateBattleTime,
                                        [this](const float& seconds) { Show(seconds); }));
}

void UIBattleTime::Show(float battleSeconds) {
    // The run's time before this duel: after a defeat `time` already holds the duel's seconds so far, and
    // a revival goes on counting the same duel from there.
    const DungeonResultInfo* run = GameInfo::dungeonResultInfo.get();
    // With 130 seconds on the run, 10 of them already counted for this duel, and a battle clock of
    // 12.5, the label shows 130 - 10 + 12.5 = 132.5 seconds. Without the subtraction those 10
    // seconds would count twice.
    const float total = run ? run->time - run->duelTimeCounted + battleSeconds : battleSeconds;
    // The label changes a hundred times a second at most: set it only when its text would change.
    const int hundredths = static_cast<int>(total * 100.0f);
    // 12.341 and 12.349 both cut down to 1234, so the second call leaves the label alone. The
    // stored value starts at -1, which lets a first time of 0 through.
    if (hundredths == shownHundredths_)
        return;
    shownHundredths_ = hundredths;
    SetText(label, Utility::ConverBattleTimeString(total));
}

// ---- scores ----

std::string ScoreText(int score) {
    // 1234567 becomes "1,234,567". The empty text for 0 is what leaves the label blank after Awake
    // sets a score of 0.
    return score == 0 ? std::string() : engine::ToText(score, "#,###");
}

void UIChampionPoint::OnEnable() {
    listener_ = engine::EventSubscription(
        Bus(), Bus().AddListener<int>("UpdateArenaScore", [this](const int& score) { SetupScore(score); }));
}

void UIChampionPoint::SetupScore(int score) {
    SetText(labelScore, ScoreText(score));
}

void UIArenaScore::OnEnable() {
    // This override replaces the base version, so the base must be called by hand or the score
    // would no longer follow its event.
    UIChampionPoint::OnEnable();
    SetupDepth(GameInfo::arenaDepth);
}

void UIArenaScore::SetupDepth(int depth) {
    SetText(labelDepth, Utility::GetArenaDepthName(depth));
}

// ---- treasure ----

void UITreasureCount::OnEnable() {
    listener_ = engine::EventSubscription(Bus(), Bus().AddListener<>("UpdateItem", [this] { UpdateItem(); }));
    // Catches up with treasures found while the widget was disabled.
    UpdateItem();
}

void UITreasureCount::UpdateItem() {
    // Two treasures found in a dungeon with five give "2/5". If the dungeon has no data, the label
    // keeps its last text.
    if (DungeonDataPtr dungeon = GameData::instance().GetDungeonData(GameInfo::dungeonId))
        SetText(label_count_, engine::Format("{0}/{1}", static_cast<int>(GameInfo::treasureList.size()),
                                             dungeon->treasureCount));
}

void UITreasureCount::OnClick() {
    // A click counts once SetActive has switched the widget on and there is at least one treasure
    // to list.
    if (is_active_ && !GameInfo::treasureList.empty())
        Utility::ShowRewardPopup(engine::Localization::Main().Get("reward_popup_message_2"), 0,
                                 GameInfo::treasureList, {});
}

// ---- titles ----

void UIRoomProgress::Setup(std::string_view name) {
    dungeonName.assign(name);
    Refresh();
}

void UIRoomProgress::Refresh() {
    // An empty name falls back to the current dungeon's own name, so Setup with an empty text
    // undoes an earlier custom title.
    SetText(labelRoomName, dungeonName.empty() ? Utility::GetDungeonName(GameInfo::dungeonId) : dungeonName);
}

void UICheckpointAlarm::Awake() {
    if (engine::GameObject* banner = alarm_.Get())
        banner->SetActive(false);
}

void UICheckpointAlarm::Setup(std::string_view name) {
    SetText(label_, name.empty() ? Utility::GetDungeonName(GameInfo::dungeonId) : std::string(name));
    if (engine::GameObject* banner = alarm_.Get()) {
        // Off and on again replays the banner's animation.
        banner->SetActive(false);
        banner->SetActive(true);
    }
}

// ---- player ----

void UIStatusMini::Setup(const CharacterStats& s) {
    const engine::Localization& text = engine::Localization::Main();
    // Title and value labels are two lines each, in the same order: combat first, survival second.
    // Change both formats together or the numbers stand beside the wrong words.
    SetText(label_title_, engine::Format("{0}\n{1}", text.Get("combat_power"), text.Get("survival_power")));
    const auto battle = static_cast<float>(
        Battle::Fomula::BattlePowerByStats(s.attackPower, s.penetration, s.accuracy, s.critical));
    const auto survival = static_cast<float>(
        Battle::Fomula::SurvivalPowerByStats(s.hp, s.defence, s.evasion, s.criticalDefence));
    SetText(label_stats_, engine::Format("{0}\n{1}", battle, survival));
}

void UIPlayerStatus::OnEnable() {
    expListener_ =
        engine::EventSubscription(Bus(), Bus().AddListener<>("UpdateExp", [this] { UpdateExp(); }));
    statsListener_ = engine::EventSubscription(
        Bus(), Bus().AddListener<bool>("ActiveStats", [this](const bool& shown) { SetActiveStats(shown); }));
    UpdateName();
    UpdateExp();
    // The detail panel starts hidden on each enabling and waits for an "ActiveStats" event.
    SetActiveStats(false);
}

void UIPlayerStatus::OnDisable() {
    expListener_.Reset();
    statsListener_.Reset();
}

void UIPlayerStatus::Setup(std::string_view heroName, int heroLevel) {
    name.assign(heroName);
    level = heroLevel;
    UpdateName();
    UpdateExp();
}

void UIPlayerStatus::UpdateName() {
    // An empty name stands for the player, just as a level of 0 does in UpdateExp. Setup with a
    // name and level shows another hero until it is called again.
    SetText(labelName, name.empty() ? GameInfo::userName : name);
}

void UIPlayerStatus::UpdateExp() {
    SetText(labelLevel, std::to_string(level > 0 ? level : GameInfo::level));
}

void UIPlayerStatus::SetActiveStats(bool active) {
    UIStatusMini* mini = stats.Get();
    if (!mini)
        return;
    mini->gameObject().SetActive(active);
    // The stats are worked out when the panel is shown, not when it is hidden. With no current
    // stats the panel still opens, keeping the text it had.
    if (active && GameInfo::currentStats) {
        // The equipment record borrows raw pointers from GameInfo, so it is built for this one
        // call and not kept.
        const GameData::Equipment hero{GameInfo::level, GameInfo::equipWeapon.get(),
                                       GameInfo::equipAvatar.get(), GameInfo::equippedArmors};
        mini->Setup(GameData::instance().CalculateChampionModeStats(*GameInfo::currentStats, hero));
    }
}

float UIPlayerExp::ExpFill(int level, int exp, int levelExp, int nextLevelExp) {
    // Level 998 still fills by its span; from 999 on the bar is full.
    if (level > kMaxLevel)
        return 1.0f;
    // No higher threshold for the next level: there is nothing left to fill.
    const int span = nextLevelExp - levelExp;
    if (span <= 0)
        return 1.0f;
    // With thresholds 100 and 300, an exp of 150 gives 50 / 200 = 0.25. An exp below the level's
    // own threshold is held at 0.
    return std::clamp(static_cast<float>(exp - levelExp) / static_cast<float>(span), 0.0f, 1.0f);
}

void UIPlayerExp::OnEnable() {
    updateListener_ = engine::EventSubscription(Bus(), Bus().AddListener<>("UpdateExp", [this] { Setup(); }));
    changeListener_ = engine::EventSubscription(
        Bus(), Bus().AddListener<int>("ChangeExp", [this](const int& oldExp) { ChangeExp(oldExp); }));
    Setup();
}

void UIPlayerExp::OnDisable() {
    updateListener_.Reset();
    changeListener_.Reset();
}

void UIPlayerExp::Setup() {
    const GameData& data = GameData::instance();
    const int level = GameInfo::level;
    if (engine::UISprite* bar = progress.Get())
        bar->SetFillAmount(ExpFill(level, GameInfo::exp, data.GetExp(level), data.GetExp(level + 1)));
}

void UIPlayerExp::ChangeExp(int oldExp) {
    // GameInfo must already hold the new exp when the event is sent, with the old one as its
    // argument: 150 now against 120 before shows "+30". A loss gets its minus sign from the number
    // itself.
    const int difference = GameInfo::exp - oldExp;
    engine::SpawnPool* pool = engine::PoolManager::TryGet("SpawnExp");
    if (difference == 0 || !pool)
        return;
    std::shared_ptr<const engine::Template> text = engine::Resources::LoadTemplate("UI/Text Exp");
    engine::GameObject* spawned = text ? pool->Spawn(text) : nullptr;
    if (!spawned)
        return;
    if (auto* label = spawned->GetComponentInChildren<engine::UILabel>(true))
        label->SetText(difference > 0 ? "+" + std::to_string(difference) : std::to_string(difference));
}

// ---- opponent ----

void UICharacterInfo::Setup(std::string_view name, int level, std::string_view faceSprite,
                            std::string_view weaponSprite) {
    SetText(labelName, name);
    SetText(labelLevel, std::to_string(level));
    if (engine::UISprite* face = spriteFace.Get())
        face->SetSpriteName(faceSprite);
    if (engine::UISprite* weapon = spriteWeapon.Get())
        weapon->SetSpriteName(weaponSprite);
}

// ---- consumables ----

void UIConsumable::Setup(int consumableId) {
    id = consumableId;
    if (engine::UITexture* texture = icon.Get())
        ShowIcon(*texture, Utility::GetConsumableIcon(consumableId));
}

void UIConsumableList::Awake() {
    std::shared_ptr<const engine::Template> cell = engine::Resources::LoadTemplate("UI/Main/Consumable");
    // A failed template load leaves the row empty instead of stopping the widget.
    for (int i = 0; i < kIconCount && cell; ++i) {
        engine::GameObject* made = engine::Instantiate(cell);
        if (!made)
            break;
        made->SetName(std::to_string(i));
        Utility::SetParent(&gameObject(), made, true);
        // A cell without a UIConsumable is not listed, so the list may be shorter than the number
        // of cells made.
        if (UIConsumable* view = made->GetComponent<UIConsumable>())
            consumableList.emplace_back(view);
    }
}

void UIConsumableList::OnEnable() {
    if (!useConsumableList.empty())
        Setup(std::vector<std::int32_t>(useConsumableList.begin(), useConsumableList.end()));
}

// Walks the known ids in rising order instead of the input, which sorts the icons, shows a
// repeated id once and ignores ids outside the range. {50004, 50002, 50002} fills cell 0 with
// 50002 and cell 1 with 50004, and the other two are hidden. If all five ids are given, the row of
// four is full before 50005.
void UIConsumableList::Setup(const std::vector<std::int32_t>& ids) {
    std::size_t next = 0;
    for (int id = kFirstId; id <= kLastId; ++id) {
        if (std::find(ids.begin(), ids.end(), id) == ids.end() || next >= consumableList.size())
            continue;
        if (UIConsumable* view = consumableList[next++].Get()) {
            view->gameObject().SetActive(true);
            view->Setup(id);
        }
    }
    // Cells left over from a longer earlier row are hidden.
    for (; next < consumableList.size(); ++next)
        if (UIConsumable* view = consumableList[next].Get())
            view->gameObject().SetActive(false);
    // Done last, once it is settled which cells are active.
    if (engine::UIGrid* grid = GetComponent<engine::UIGrid>())
        grid->Reposition();
}

} // namespace qorn
