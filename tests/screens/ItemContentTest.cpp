// The stat lines and the item description: which stats make the four lines and in what order, and what
// the description shows of owned items and items named by id.

#include "ScreenFixture.h"

#include "screens/UIButtonItem.h"
#include "screens/UIExpSlider.h"
#include "screens/UIItemContent.h"
#include "screens/UIItemStatus.h"
#include "screens/UIPanelItemUpgrade.h"
#include "state/GameInfo.h"

namespace qorn::test {
namespace {

CharacterStats Stats(std::initializer_list<std::pair<int CharacterStats::*, int>> values) {
    CharacterStats s;
    for (const auto& [field, value] : values) {
        s.*field = value;
    }
    return s;
}

TEST(StatsTextTest, RaisedStatsLeadThenTheViewOrderAtMostFourLines) {
    using S = CharacterStats;
    struct Case {
        const char* what;
        bool isWeapon;
        CharacterStats current;
        std::optional<CharacterStats> next;
        const char* names;
        const char* currents;
        const char* nexts;
    };
    const Case cases[] = {
        {"only two stats, no next", true, Stats({{&S::attackPower, 10}, {&S::critical, 4}}), std::nullopt,
         "Attack_status\nCriticalHit_status", "+10\n+4", "\n"},
        {"a stat from nothing", true, Stats({{&S::attackPower, 10}}),
         Stats({{&S::attackPower, 12}, {&S::accuracy, 3}}), "Attack_status\nAccuracy_status", "+10\n+0",
         "\u25B6 12\n\u25B6 3"},
        {"raised first, then by view", false, Stats({{&S::attackPower, 5}, {&S::hp, 100}, {&S::evasion, 2}}),
         Stats({{&S::attackPower, 7}}), "Attack_status\nHP_status\nEvasion_status", "+5\n+100\n+2",
         "\u25B6 7\n\n"},
        {"five stats, four lines", true,
         Stats(
             {{&S::attackPower, 1}, {&S::penetration, 2}, {&S::critical, 3}, {&S::accuracy, 4}, {&S::hp, 5}}),
         std::nullopt, "Attack_status\nPenetration_status\nCriticalHit_status\nAccuracy_status",
         "+1\n+2\n+3\n+4", "\n\n\n"},
    };
    engine::Localization::Main().Clear(); // stat names read as their keys
    UIStatsText text;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        text.Setup(c.isWeapon, c.current, c.next);
        EXPECT_EQ(text.GetStatsName(), c.names);
        EXPECT_EQ(text.GetStatsCurrent(), c.currents);
        EXPECT_EQ(text.GetStatsNext(), c.nexts);
    }
    text.Setup(false, true, Stats({{&S::hp, 3}}), std::nullopt);
    EXPECT_EQ(text.GetStatsCurrent(), "3") << "without addplus the plain number";
}

class ItemContentTest : public PackScreenTest {};

TEST_F(ItemContentTest, LevelUpLinesAndTheDescriptionOfOwnedAndNamedItems) {
    UIStatsText text;
    text.SetupLevelUp(true, 999, 1000);
    EXPECT_EQ(text.GetStatsNext().find("\u25B6"), std::string::npos) << "no next values at the top";
    text.SetupLevelUp(false, 1, 2);
    EXPECT_NE(text.GetStatsNext().find("\u25B6"), std::string::npos);

    // The popup's content over its template; an avatar's ability is described at grade 0 (its own
    // grade is not passed), a weapon's at its grade.
    auto* popup = ui->ShowPanel<UIPanelItemPopup>("Panel ItemPopup");
    ASSERT_NE(popup, nullptr);
    UIItemContent& content = popup->itemContent;
    GameInfo::equipAvatar->grade = 5;
    const int avatarAbility = GameData::instance().GetAbilityData(ItemType::Avatar, kAvatar)->id;
    popup->Setup(ItemInfoPtr(GameInfo::equipAvatar));
    EXPECT_EQ(content.itemInfo, GameInfo::equipAvatar);
    EXPECT_EQ(content.skillInfo->labelSkillDesc->text(),
              Utility::GetAbilityItemDesc(avatarAbility, 1, 0, 0, 0));
    GameInfo::equipWeapon->grade = 5;
    const int weaponAbility = GameData::instance().GetAbilityData(ItemType::Weapon, kWeapon)->id;
    popup->Setup(ItemInfoPtr(GameInfo::equipWeapon));
    EXPECT_EQ(content.skillInfo->labelSkillDesc->text(),
              Utility::GetAbilityItemDesc(weaponAbility, 1, 5, 0, 0));
    popup->Setup(ItemType::Weapon, kWeapon, 5, 0);
    EXPECT_EQ(content.itemInfo, nullptr);
    EXPECT_EQ(content.skillInfo->labelSkillDesc->text(),
              Utility::GetAbilityItemDesc(weaponAbility, 1, 0, 0, 0));

    // Armour: its part line, no ability, and the block of its own grade though the slot shows none.
    ArmorInfoPtr chest = GameInfo::equippedArmors[static_cast<std::size_t>(ArmorType::Chest)];
    ASSERT_TRUE(chest);
    chest->grade = 3;
    popup->Setup(ItemInfoPtr(chest));
    EXPECT_FALSE(content.skillInfo->gameObject().activeSelf());
    EXPECT_EQ(content.labelDescTop->text(), Utility::GetPartsName(chest.get()));
    EXPECT_NE(content.labelGrade->text().find(engine::Localization::Main().Format("grade_text", 3)),
              std::string::npos);
    EXPECT_FALSE(content.buttonInfo->labelGrade->gameObject().activeSelf());
}

} // namespace
} // namespace qorn::test

namespace qorn::test {
namespace {

// The bar runs once per level the reward passes, then opens the level-up popup; a reward that stays
// within the level ends without it.
TEST_F(ItemContentTest, TheExpBarRunsThroughEachLevelThenOpensTheLevelUp) {
    engine::GameObject& bar = engine::GameObject::Create("Exp");
    bar.transform().SetParent(UIParent(), false);
    engine::GameObject& fill = engine::GameObject::Create("Fill");
    fill.transform().SetParent(&bar.transform(), false);
    auto& tween = fill.AddComponent<TweenExtensionSlider>();
    tween.SetEnabled(false);
    auto& slider = bar.AddComponent<UIExpSlider>();
    slider.tween_ = &tween;

    const GameData& data = GameData::instance();
    GameInfo::exp = data.GetExp(3) + 5; // a reward of two levels and a bit
    GameInfo::level = data.CalculateLevel(GameInfo::exp);
    const int reward = GameInfo::exp - (data.GetExp(1) + 10);
    std::vector<bool> finished;
    slider.Setup(reward, [&finished](bool leveled) { finished.push_back(leveled); });
    EXPECT_EQ(slider.startExp(), data.GetExp(1) + 10);
    int runs = 0;
    slider.OnStarted();
    while (finished.empty() && !ui->IsActivePanel("Panel Level Up") && runs < 10) {
        ++runs;
        slider.OnFinished();
    }
    EXPECT_EQ(runs, 3) << "levels 1, 2 and 3 each take one run; the last finish opens the popup";
    ASSERT_TRUE(ui->IsActivePanel("Panel Level Up"));
    ui->FindPanel<UIPanelLevelUp>("Panel Level Up")->OnClose();
    EXPECT_EQ(finished, std::vector<bool>{true});

    finished.clear();
    slider.Setup(3, [&finished](bool leveled) { finished.push_back(leveled); });
    slider.OnStarted();
    slider.OnFinished();
    EXPECT_EQ(finished, std::vector<bool>{false});
}

} // namespace
} // namespace qorn::test
