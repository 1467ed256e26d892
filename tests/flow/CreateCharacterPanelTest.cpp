// The creation panel's own rules, on a panel built in code: page stepping at both ends, a choice of
// the same entry again, and no hero without a weapon and an avatar.

#include "FlowFixture.h"

#include "data/Enums.h"
#include "engine/base/EventBus.h"
#include "engine/core/GameObject.h"
#include "flow/StartupScenes.h"
#include "flow/UIPanelCreateCharacter.h"
#include "state/GameInfo.h"
#include "ui/UIComponents.h"

namespace qorn::test {
namespace {

class CreateCharacterPanelTest : public FlowTest {
protected:
    CreateCharacterPanelTest()
        : FlowTest(QORN_SOURCE_ASSETS) {
        panel = &engine::GameObject::Create("panel").AddComponent<UIPanelCreateCharacter>();
        for (int i = 0; i < 3; ++i)
            panel->selectTaps.emplace_back(&engine::GameObject::Create("page"));
        panel->buttonCancel = &engine::GameObject::Create("cancel");
        panel->nameInput = &engine::GameObject::Create("name").AddComponent<engine::UIInput>();
    }
    ~CreateCharacterPanelTest() override { GameInfo::userName.clear(); }
    bool PageShown(int i) const { return panel->selectTaps[static_cast<std::size_t>(i)]->activeSelf(); }

    UIPanelCreateCharacter* panel = nullptr;
};

TEST_F(CreateCharacterPanelTest, PagesStopAtTheFirstAndConfirmPastTheLast) {
    panel->Init(0, 0, {{11001, true}}, {{21001, true}});
    EXPECT_TRUE(PageShown(0));
    EXPECT_FALSE(panel->buttonCancel->activeSelf());
    panel->OnBack(); // below the first page: stays there
    EXPECT_EQ(panel->tapIndex, 0);
    EXPECT_TRUE(PageShown(0));
    panel->SelectTap(2);
    EXPECT_TRUE(PageShown(2));
    EXPECT_FALSE(PageShown(0));
    EXPECT_TRUE(panel->buttonCancel->activeSelf());
    panel->nameInput->SetValue("no spaces");
    panel->OnNext(); // refused: the page stays
    EXPECT_EQ(panel->tapIndex, 2);
    EXPECT_TRUE(GameInfo::userName.empty());
}

TEST_F(CreateCharacterPanelTest, ChoosingTheSameEntryAgainSaysNothing) {
    panel->Init(0, 0, {{11001, true}, {12001, true}}, {{21001, true}});
    std::vector<std::pair<ItemType, int>> heard;
    engine::EventSubscription sub(
        engine::EventBus::Global(),
        engine::EventBus::Global().AddListener<ItemType, int>(
            "SelectAvatar", [&](const ItemType& t, const int& id) { heard.emplace_back(t, id); }));
    panel->ChangeAvatar(ItemType::Weapon, 11001);
    panel->ChangeAvatar(ItemType::Weapon, 12001);
    panel->ChangeAvatar(ItemType::Weapon, 12001);
    panel->ChangeAvatar(ItemType::Armor, 7);
    EXPECT_EQ(heard, (std::vector<std::pair<ItemType, int>>{{ItemType::Weapon, 12001}}));
}

// Start entries past the end of a list (or an empty list) choose nothing, and a hero cannot be made
// without both pieces.
TEST_F(CreateCharacterPanelTest, NoHeroWithoutAWeaponAndAnAvatar) {
    EXPECT_EQ(UIPanelCreateCharacter::StartId({{11001, true}}, 3), 0);
    EXPECT_EQ(UIPanelCreateCharacter::StartId({{11001, true}}, -1), 0);
    SetUIInputState(true);
    panel->Init(5, 0, {{11001, true}}, {});
    EXPECT_EQ(panel->settings.weaponId, 0);
    EXPECT_EQ(panel->settings.avatarId, 0);
    panel->nameInput->SetValue("Aria");
    panel->SelectTap(3);
    EXPECT_TRUE(GameInfo::userName.empty());
    EXPECT_TRUE(GameEscape::inputControl) << "input stays on for the player to go on";
}

TEST(CreateCharacterScene, StartIndexIsTheFirstUnlockedEntry) {
    int index = 4;
    CreateCharacter::SearchStartIndex({{1, false}, {2, true}, {3, true}}, index);
    EXPECT_EQ(index, 1);
    CreateCharacter::SearchStartIndex({{1, false}}, index);
    EXPECT_EQ(index, 1);
}

} // namespace
} // namespace qorn::test
