// The field list and a field's dungeon list over the shipped fields: which fields and dungeons open,
// their numbers and stars, the way to the checkpoint hub, and the field's star rewards.

#include "ModeScreenFixture.h"

#include "screens/DungeonLists.h"
#include "state/CreateSystem.h"

namespace qorn::test {
namespace {

// Walks from the list of fields to the dungeons of one field and on to the checkpoint scene, and
// checks the star gauge with its rewards. Progress is made by adding clear records and refreshing
// the field table, and this has to happen before a list is shown, because the buttons take their
// locks, numbers and stars when the list is set up. Message boxes that explain a refusal are
// answered before the next tap. The last test stands apart: it builds a dungeon marker and a skip
// slot from their templates and drives them directly.
class DungeonListsTest : public ModeScreenTest {
protected:
    static void Clear(int32_t dungeonId, int32_t flag, int32_t score = 100) {
        auto record = std::make_shared<DungeonClearInfo>();
        record->id = dungeonId;
        // One bit for each star: 1, 2 and 4 light the first, second and third, so 7 means all
        // three.
        record->conditionFlag = flag;
        record->score = score;
        GameInfo::dungeonClearList->push_back(record);
        // Has to follow every new record; what the field table works out from the list would
        // otherwise lag behind it.
        FieldTable::Update();
    }
    UIPanelDungeonScroll* ShowField(int32_t fieldId) {
        auto* list = Show<UIPanelDungeonScroll>(UIPanelDungeonScroll::kName);
        // Showing the panel does not choose a field; Setup does, and a frame passes before the
        // buttons are read.
        list->Setup(fieldId);
        Frames(1);
        return list;
    }
    // Reads the lock from the object drawn over the button, that is, from what the player sees and
    // not from the records.
    static bool Locked(const UIButtonDungeon& button) { return button.close->activeSelf(); }
    // One entry for each star in the order of the template: the flag 1 | 4 reads as true, false,
    // true.
    static std::vector<bool> Stars(const UIButtonDungeon& button) {
        std::vector<bool> lit;
        for (const auto& star : button.rewardGrades)
            lit.push_back(star->activeSelf());
        return lit;
    }
};

TEST_F(DungeonListsTest, TheFieldListShowsEveryFieldAndOnlyAnOpenOneLeadsToItsDungeons) {
    auto* fields = Show<UIPanelFieldEnter>(UIPanelFieldEnter::kName);
    ASSERT_NE(fields, nullptr);
    ASSERT_EQ(fields->buttonList.size(), FieldTable::fieldList.size());
    UIButtonField& first = *fields->buttonList[0];
    UIButtonField& second = *fields->buttonList[1];
    EXPECT_TRUE(first.open->activeSelf());
    EXPECT_FALSE(second.open->activeSelf());
    EXPECT_TRUE(second.close->activeSelf());
    // Ten dungeons with three stars each make the 30; no record exists yet, so the count is 0.
    EXPECT_EQ(first.labelStarCount->text(), "0 / 30");
    EXPECT_EQ(first.labelBestScore->text(), Text("difficulty_ progress"));

    Tap(&second.gameObject());
    EXPECT_NE(MessageBox(), nullptr) << "a closed field explains itself";
    EXPECT_FALSE(ui->IsActivePanel(UIPanelDungeonScroll::kName));
    // Answers the box so that it does not stand in the way of the next tap.
    AnswerYes();

    Tap(&first.gameObject());
    auto* list = ui->FindPanel<UIPanelDungeonScroll>(UIPanelDungeonScroll::kName);
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(list->gameObject().activeSelf());
    // The tap has to carry the field along: the list that opens is already set to field 1.
    EXPECT_EQ(list->currentFieldId, 1);
    EXPECT_EQ(list->buttonList.front()->labelNumber->text(), "1");
}

TEST_F(DungeonListsTest, DungeonsOpenInOrderAndNumberByField) {
    // The flags differ between the first two dungeons, so that a mix-up of buttons or of star bits
    // shows.
    Clear(1001, 1 | 4);
    Clear(1002, 2);
    Clear(1005, 7); // out of order: still locked behind 1003 and 1004
    UIPanelDungeonScroll* list = ShowField(1);
    ASSERT_EQ(list->buttonList.size(), 10u);
    // Two cleared dungeons open the third: 1001, 1002 and 1003 are k = 0 to 2, and from k = 3 on
    // everything is locked, 1005 included in spite of its record.
    for (int k = 0; k < 10; ++k)
        EXPECT_EQ(Locked(*list->buttonList[k]), k >= 3) << "dungeon " << k + 1;
    // The buttons made at run time draw in the list's panel (a widget left without one draws nowhere).
    auto* face = list->buttonList[0]->GetComponent<engine::UIWidget>();
    ASSERT_NE(face, nullptr);
    EXPECT_NE(face->panel(), nullptr);
    EXPECT_EQ(Stars(*list->buttonList[0]), (std::vector<bool>{true, false, true}));
    EXPECT_EQ(Stars(*list->buttonList[1]), (std::vector<bool>{false, true, false}));
    EXPECT_FALSE(list->buttonPrev->activeSelf()) << "the first field has no previous field";

    // A closed field shows its numbers, every dungeon locked.
    list->Setup(3);
    Frames(1);
    // Numbers run on across fields of ten: field 3 starts after 20 dungeons, so it shows 21 to 30.
    EXPECT_EQ(list->buttonList.front()->labelNumber->text(), "21");
    EXPECT_EQ(list->buttonList.back()->labelNumber->text(), "30");
    for (const auto& button : list->buttonList)
        EXPECT_TRUE(Locked(*button));
    EXPECT_TRUE(list->buttonPrev->activeSelf());

    // The step forward is refused with a message, and the list must stay on the field it shows.
    Tap(*list, "Button Next");
    EXPECT_EQ(MessageText(), Text("update_ready"));
    EXPECT_EQ(list->currentFieldId, 3);
}

TEST_F(DungeonListsTest, ChoosingAnOpenDungeonMakesItThePlayersAndMovesToTheCheckpoint) {
    UIPanelDungeonScroll* list = ShowField(1);
    // With no records only the first dungeon is open, so the second button is a locked one.
    Tap(&list->buttonList[1]->gameObject());
    EXPECT_EQ(MessageText(), Text("popup_message_2")) << "a locked dungeon says so";
    AnswerYes();
    EXPECT_EQ(RequestedScene(), "");

    Tap(&list->buttonList[0]->gameObject());
    EXPECT_EQ(MessageText(), Text("move_checkpoint_msg"));
    // The dungeon is written and the scene requested once the question is answered with yes.
    AnswerYes();
    EXPECT_EQ(GameInfo::dungeonId, 1001);
    EXPECT_EQ(RequestedScene(), Scenes::kCheckpoint);
}

TEST_F(DungeonListsTest, TheStarGaugeOffersAReachedRewardOnce) {
    for (int32_t id : {1001, 1002, 1003, 1004})
        Clear(id, 7); // 12 stars; the thresholds are 10, 20, 30
    UIPanelDungeonScroll* list = ShowField(1);
    UIFieldSlider& slider = *list->slider;
    // 12 stars of 30 fill 0.4 of the gauge.
    EXPECT_FLOAT_EQ(slider.spriteProgress->fillAmount(), 0.4f);
    EXPECT_EQ(slider.labelStarCount->text(), "12/30");
    ASSERT_EQ(slider.buttons.size(), 3u);
    // 12 stars pass the threshold of 10 but not that of 20, so just the first reward is lit. The
    // close mark stands for a reward already taken and therefore stays off on one not yet reached.
    EXPECT_TRUE(slider.buttons[0]->highLight->activeSelf());
    EXPECT_FALSE(slider.buttons[1]->highLight->activeSelf());
    EXPECT_FALSE(slider.buttons[1]->close->activeSelf());

    // Read before both taps, so the same number serves for the ignored tap, the claim and the
    // repeated one.
    const int32_t gold = GameInfo::GetCurrencyCount(CurrencyType::Gold);
    Tap(&slider.buttons[1]->gameObject()); // not reached: ignored
    EXPECT_EQ(GameInfo::GetCurrencyCount(CurrencyType::Gold), gold);
    Tap(&slider.buttons[0]->gameObject());
    // The refresh comes through an event, so frames pass before the gauge is read again.
    Frames(2);
    EXPECT_EQ(GameInfo::GetCurrencyCount(CurrencyType::Gold), gold + 3000);
    EXPECT_TRUE(slider.buttons[0]->close->activeSelf()) << "the gauge refreshes on UpdateItem";
    EXPECT_FALSE(slider.buttons[0]->highLight->activeSelf());
    EXPECT_TRUE(ui->IsActivePanel("Panel Reward Popup")) << "the claim ends in the reward pop-up";
    // The pop-up is put away first, so that the second tap goes to the reward button.
    ui->HidePanel("Panel Reward Popup", true);
    Tap(&slider.buttons[0]->gameObject());
    // The close mark is now on, and another tap must leave the gold at the sum after the first
    // claim.
    EXPECT_EQ(GameInfo::GetCurrencyCount(CurrencyType::Gold), gold + 3000) << "taken once";
}

TEST_F(DungeonListsTest, ADungeonMarkerIsChosenByATapUnlessLockedAndASkipSlotShowsItsItem) {
    engine::GameObject* marker = GameHelper::Instantiate(UIDungeonState::kTemplate);
    ASSERT_NE(marker, nullptr);
    GameHelper::SetParent(&ui->gameObject(), marker, true);
    auto* state = marker->GetComponent<UIDungeonState>();
    ASSERT_NE(state, nullptr);
    engine::GameObject& target = engine::GameObject::Create("Portal");
    state->Setup(&target.transform(), 1003);
    // Without a follower the marker could not stay on its target, and the next line would read
    // through an empty reference.
    ASSERT_TRUE(state->followPosition);
    EXPECT_EQ(state->followPosition->target.Get(), &target);

    std::vector<int> chosen;
    // Made after the vector it writes to and so destroyed before it.
    engine::EventSubscription listener(engine::EventBus::Global(),
                                       engine::EventBus::Global().AddListener<int>(
                                           "DungeonChoice", [&](const int& id) { chosen.push_back(id); }));
    // The locked click comes first and has to post nothing; the single 1003 expected below then
    // belongs to the tap made in the state Progress.
    state->state = DungeonState::Locked;
    state->OnClick();
    state->state = DungeonState::Progress;
    state->followPosition->target = nullptr; // stay where a tap can find it
    marker->transform().SetLocalPosition(glm::vec3(0.0f));
    Tap(marker);
    EXPECT_EQ(chosen, std::vector<int>{1003});

    // The highlight restarts from its start while on, and stands still off.
    ASSERT_TRUE(state->tween);
    state->SetToggle(true);
    // A few frames let the highlight get away from its start, so that the 0 after switching off is
    // a real reset.
    Frames(6);
    EXPECT_TRUE(state->tween->enabled());
    EXPECT_GT(state->tween->tweenFactor(), 0.0f);
    state->SetToggle(false);
    EXPECT_FALSE(state->tween->enabled());
    EXPECT_EQ(state->tween->tweenFactor(), 0.0f);

    engine::GameObject* slot = GameHelper::Instantiate("UI/Dungeon Skip Slot");
    ASSERT_NE(slot, nullptr);
    auto* skip = slot->GetComponent<UIDungeonSkipSlot>();
    ASSERT_NE(skip, nullptr);
    // The slot takes a sprite name and a ready-made text, and shows both as given.
    skip->Setup("icon_ticket", "x3");
    EXPECT_EQ(skip->spriteIcon->spriteName(), "icon_ticket");
    EXPECT_EQ(skip->labelIcon->text(), "x3");
}

} // namespace
} // namespace qorn::test
