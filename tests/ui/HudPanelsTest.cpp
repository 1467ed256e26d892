// The main HUD panel and its layered parts, the pause panel and the other overlays, and the HUD
// counters.

#include "HudFixture.h"

#include "battle/ClientSkillController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/pool/SpawnPool.h"
#include "engine/text/Localization.h"
#include "flow/GameTime.h"
#include "flow/SceneLoad.h"
#include "stages/LayeredPrefab.h"
#include "state/GameInfo.h"
#include "ui/UIBattleOverlays.h"
#include "ui/UIChangeState.h"
#include "ui/UIHudCounters.h"
#include "ui/UIPanelMain.h"
#include "ui/UISkillController.h"
#include "ui/UISystem.h"

#include <functional>

namespace qorn::test {
namespace {

// Drives the HUD's panels and widgets headless and checks what is visible after a number of
// frames. This helper advances only the engine, at 60 frames a second, while the fixture's own
// stepping also advances a running duel. Many tests therefore turn frames into seconds, and tell
// real time from game time by pausing the game in between. Panels are shown and hidden through the
// UI manager, and widgets are often triggered by named events on the global bus. The pause state,
// the loading flag and the run's data are shared statics, so a test that changes them sets them
// back before it ends.
void Steps(engine::Engine& engine, int n) {
    for (int i = 0; i < n; ++i)
        engine.Step(1.0f / 60.0f);
}

// ---- layered parts ----

TEST_F(HudTest, ALayeredPropShowsInTheLayersOfItsViewMask) {
    engine::GameObject& holder = engine::GameObject::Create("Prop");
    LayeredPrefab& prop = holder.AddComponent<LayeredPrefab>();
    prop.prefab = "UI/Main/Battle Time";
    // The mask holds two layers, and the cases below try layers inside it, outside it and partly
    // inside it.
    prop.viewLayer = SceneLayerType::SafetyRoom | SceneLayerType::BattleRoom;
    prop.position = {10, 20, 0};
    struct Case {
        SceneLayerType layer;
        bool shown;
    };
    // The last row shares one layer with the mask and is still hidden: every current layer has to
    // be in the mask, not just one of them. No layer at all also hides the prop.
    const Case cases[] = {
        {SceneLayerType::SafetyRoom, true},
        {SceneLayerType::BattleRoom, true},
        {SceneLayerType::CheckPoint, false},
        {SceneLayerType::None, false},
        {SceneLayerType::SafetyRoom | SceneLayerType::CheckPoint, false},
    };
    for (const Case& c : cases) {
        prop.ChangeLayer(c.layer, true);
        ASSERT_NE(prop.go(), nullptr) << "made on the first show";
        EXPECT_EQ(prop.go()->activeSelf(), c.shown) << static_cast<int>(c.layer);
    }
    EXPECT_EQ(prop.go()->transform().localPosition(), glm::vec3(10, 20, 0))
        << "placed at the prop's position";
    // The last case left the prop hidden, so it is shown again first. Otherwise the deactivation
    // check would start from an object that is already off.
    prop.ChangeLayer(SceneLayerType::BattleRoom, true);
    prop.ignoreDeactive = true;
    prop.Deactive();
    EXPECT_TRUE(prop.go()->activeSelf()) << "a prop that ignores deactivation stays";
    // Removal on a scene load still destroys the object, although the prop is set to ignore
    // deactivation.
    prop.RemoveOnSceneLoad();
    EXPECT_EQ(prop.go(), nullptr);
    // The prop has no object at this point, so the next show has to load the new name.
    prop.prefab = "UI/Main/Nothing";
    prop.ChangeLayer(SceneLayerType::BattleRoom, true);
    EXPECT_EQ(prop.go(), nullptr) << "a missing template shows nothing";
}

TEST_F(HudTest, TheMainPanelSwitchesItsPartsByLayer) {
    UIPanelMain* main = hud->main();
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(main->type, PanelType::None);
    EXPECT_EQ(main->manageType, PanelManageType::DontDestory);
    EXPECT_FALSE(main->blockScreenOn);
    EXPECT_NE(main->FindPart("Skill Controller"), nullptr);
    // A layer change hides the battle parts and brings the hub's banner. Lookups see active parts
    // only, so a null result here means hidden, not destroyed.
    main->ChangeLayer(SceneLayerType::CheckPoint, true);
    EXPECT_EQ(main->currentLayer, SceneLayerType::CheckPoint);
    EXPECT_EQ(main->FindPart("Skill Controller"), nullptr) << "hidden parts are not found";
    EXPECT_NE(main->FindPart("CheckpointAlarm"), nullptr);
    main->SetActiveRoomProgress(true); // an inactive part is not found: nothing happens
    EXPECT_EQ(main->FindPart("Room Progress"), nullptr);
    // Also sets the current layer back to none, so a later change to any layer starts from nothing
    // shown.
    main->Deactive();
    EXPECT_EQ(main->currentLayer, SceneLayerType::None);
    EXPECT_EQ(main->FindPart("CheckpointAlarm"), nullptr);
    main->ChangeLayer(SceneLayerType::BattleRoom, true);
    EXPECT_NE(main->FindPart("Room Progress"), nullptr) << "a later change brings the new layer's parts";
    main->HideJoystck(); // no stick in this HUD: skipped
    main->ShowJoystick();
    main->RemoveOnSceneLoad();
    EXPECT_EQ(main->FindPart("Skill Controller"), nullptr) << "scene-bound parts are destroyed";
    main->ChangeLayer(SceneLayerType::BattleRoom, true);
    EXPECT_NE(main->FindPart("Skill Controller"), nullptr) << "and made again by the next show";
}

TEST_F(HudTest, WithoutTheLeftGroupTheRightButtonsCountFromZero) {
    StartDuel();
    UIPanelMain* main = hud->main();
    engine::GameObject* left = main->FindPart("Left SkillSlot");
    ASSERT_NE(left, nullptr);
    // Destroyed at once, because the bar is set up again on the next line, in the same frame, and
    // must no longer find the left group.
    engine::DestroyImmediate(left);
    // The duel has already been bound to the HUD, so this second set-up shows that the bar can be
    // laid out again with the groups that remain.
    main->SetupSkillController(&ShownPlayer());
    UISkillController* bar = hud->skillBar();
    ASSERT_EQ(bar->skillButtons.size(), 3u);
    EXPECT_EQ(bar->Button(0)->gameObject().transform().parent()->gameObject().name(), "Right SkillSlot");
    // With the left group gone, the first button of the right group takes slot 0, and the bar has
    // three buttons in all.
    EXPECT_EQ(bar->Button(0)->skill()->data->slot, 0);
}

// ---- pause ----

TEST_F(HudTest, ThePausePanelPausesAndEveryWayOutResumes) {
    UISystem& ui = *UISystem::instance();
    // Starts as true, so the final check fails if no move is ever announced.
    bool pausedAtMove = true;
    std::vector<std::string> moves;
    engine::EventBus& bus = engine::EventBus::Global();
    engine::EventSubscription lobby(bus, bus.AddListener<bool>("MoveLobby", [&](const bool&) {
        moves.push_back("lobby");
        pausedAtMove = GameTime::paused();
    }));
    engine::EventSubscription checkpoint(bus, bus.AddListener<bool>("MoveCheckpoint", [&](const bool&) {
        moves.push_back("checkpoint");
        // Combined with the earlier value rather than replacing it, so a lobby move announced
        // while paused still fails at the end. This relies on the lobby row coming before the
        // checkpoint row in the table.
        pausedAtMove = pausedAtMove || GameTime::paused();
    }));
    struct Way {
        const char* name;
        std::function<void(UIPanelPause&)> leave;
    };
    // Five ways out, each run on a freshly shown panel. Only the lobby and checkpoint buttons
    // announce a move.
    const Way ways[] = {
        {"resume button",
         [](UIPanelPause& p) {
             p.Resume();
         }},
        {"lobby button",
         [](UIPanelPause& p) {
             p.Exit();
         }},
        {"checkpoint button",
         [](UIPanelPause& p) {
             p.OnMoveCheckpoint();
         }},
        {"back key",
         [&](UIPanelPause&) {
             ui.Escape();
         }},
        {"manager hide",
         [&](UIPanelPause&) {
             ui.HidePanel(UIPanelPause::kName, true);
         }},
    };
    for (const Way& way : ways) {
        UIPanelPause* pause = ui.ShowPanel<UIPanelPause>(UIPanelPause::kName);
        ASSERT_NE(pause, nullptr);
        EXPECT_TRUE(GameTime::paused()) << way.name;
        EXPECT_EQ(engine::Time::timeScale(), 0.0f);
        way.leave(*pause);
        // Half a second of frames, enough for the hide to finish. The checks after it therefore
        // see the final state and not one in the middle of a tween.
        Steps(engine, 30); // a hide with tweens ends on its own
        EXPECT_FALSE(GameTime::paused()) << way.name;
        EXPECT_EQ(engine::Time::timeScale(), 1.0f) << way.name;
        EXPECT_FALSE(ui.IsActivePanel(UIPanelPause::kName)) << way.name;
    }
    // The exact list also shows that resume, the back key and a hide by the manager announce no
    // move.
    EXPECT_EQ(moves, (std::vector<std::string>{"lobby", "checkpoint"}));
    EXPECT_FALSE(pausedAtMove) << "game time runs again before the move is announced";
}

TEST_F(HudTest, ThePauseButtonWaitsForLoadsAndFades) {
    UISystem& ui = *UISystem::instance();
    UIButtonOpenPause& button = engine::GameObject::Create("Pause").AddComponent<UIButtonOpenPause>();
    Loading::isLoading = true;
    engine::EventBus::Global().Broadcast<>("ShowPause");
    EXPECT_FALSE(ui.IsActivePanel(UIPanelPause::kName)) << "not during a scene load";
    // The flag is a shared static. It is cleared before the click, which is expected to open the
    // panel, and later tests find it cleared too.
    Loading::isLoading = false;
    button.OnClick();
    EXPECT_TRUE(ui.IsActivePanel(UIPanelPause::kName));
    // Hidden again so that game time runs when the test ends.
    ui.HidePanel(UIPanelPause::kName, true);
    EXPECT_FALSE(GameTime::paused());
}

// ---- other overlays ----

TEST_F(HudTest, TheCountDownShowsEachNumberOnRealTimeThenHides) {
    UISystem& ui = *UISystem::instance();
    UIPanelCountdown* panel = ui.ShowPanel<UIPanelCountdown>("Panel CountDown");
    ASSERT_NE(panel, nullptr);
    std::vector<std::string> shown;
    panel->Play(3);
    GameTime::Pause(); // a paused game does not stop the numbers
    // 200 frames are about 3.3 seconds of real time, enough for three numbers of one second each.
    for (int i = 0; i < 200; ++i) {
        engine.Step(1.0f / 60.0f);
        // A number stays up for many frames, so it is noted only when the label is visible and its
        // text differs from the last one noted. That leaves one entry for each change.
        if (panel->labelNumber->gameObject().activeSelf() &&
            (shown.empty() || shown.back() != panel->labelNumber->text()))
            shown.push_back(panel->labelNumber->text());
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"3", "2", "1"}));
    EXPECT_FALSE(panel->labelNumber->gameObject().activeSelf());
    EXPECT_TRUE(ui.IsActivePanel("Panel CountDown")) << "the last second waits for game time";
    GameTime::Resume();
    // 80 frames are about 1.3 seconds, which covers the last second that had to wait for game
    // time.
    Steps(engine, 80);
    EXPECT_FALSE(ui.IsActivePanel("Panel CountDown"));
}

TEST_F(HudTest, TheAppearanceListensOnlyWhileShown) {
    UISystem& ui = *UISystem::instance();
    UIPanelAppearance* panel = ui.ShowPanel<UIPanelAppearance>("Panel Appearance");
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(panel->activeObject->activeSelf());
    engine::EventBus::Global().Broadcast<>("SkipAppearanceText");
    EXPECT_TRUE(panel->activeObject->activeSelf());
    ui.HidePanel("Panel Appearance", true);
    // The first event left the object on. It is switched off by hand, so that a reaction to the
    // second event would be seen.
    panel->activeObject->SetActive(false);
    engine::EventBus::Global().Broadcast<>("SkipAppearanceText");
    EXPECT_FALSE(panel->activeObject->activeSelf());
}

// ---- counters ----

TEST(HudCounters, ScoresAndExperience) {
    EXPECT_EQ(ScoreText(1234567), "1,234,567");
    EXPECT_EQ(ScoreText(999), "999");
    // A score of zero gives an empty text, not "0".
    EXPECT_EQ(ScoreText(0), "");
    struct Case {
        int level, exp, levelExp, nextExp;
        float fill;
    };
    // The fill is the part of the current level already covered: (150 - 100) / (200 - 100) = 0.5.
    // With 90 points the same sum gives -0.1 and is raised to 0, and with 300 it gives 2 and is
    // cut to 1.
    const Case cases[] = {
        {3, 150, 100, 200, 0.5f}, {999, 0, 100, 200, 1.0f}, // past the last level: full
        {5, 500, 500, 500, 1.0f}, {5, 500, 500, 400, 1.0f}, // no next threshold above: full, no division by 0
        {5, 90, 100, 200, 0.0f},  {5, 300, 100, 200, 1.0f}, // clamped
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(UIPlayerExp::ExpFill(c.level, c.exp, c.levelExp, c.nextExp), c.fill)
            << c.level << " " << c.exp;
}

TEST_F(HudTest, TheConsumableRowShowsTheFourLowestIds) {
    engine::GameObject& rowObject = engine::GameObject::Create("Row");
    UIConsumableList& row = rowObject.AddComponent<UIConsumableList>();
    ASSERT_EQ(row.consumableList.size(), 4u);
    // Five ids, out of order, for four cells: they are sorted and the highest one, 50005, is
    // dropped.
    row.Setup({50005, 50003, 50001, 50004, 50002});
    std::vector<int> shown;
    for (const auto& cell : row.consumableList)
        if (cell->gameObject().activeSelf())
            shown.push_back(cell->id);
    EXPECT_EQ(shown, (std::vector<int>{50001, 50002, 50003, 50004}));
    // Setting up with fewer ids has to hide the cells left over from the longer list.
    row.Setup({50003});
    EXPECT_TRUE(row.consumableList[0]->gameObject().activeSelf());
    EXPECT_FALSE(row.consumableList[1]->gameObject().activeSelf());
}

TEST_F(HudTest, TheBannerReplaysOnEachSetup) {
    UIPanelMain* main = hud->main();
    main->ChangeLayer(SceneLayerType::CheckPoint, true);
    UICheckpointAlarm* banner = main->FindPartComponent<UICheckpointAlarm>("CheckpointAlarm");
    ASSERT_NE(banner, nullptr);
    EXPECT_FALSE(banner->alarm_->activeSelf()) << "hidden on creation";
    int enables = 0;
    auto* tween = banner->alarm_->GetComponent<engine::UITweener>();
    ASSERT_NE(tween, nullptr);
    for (int i = 0; i < 2; ++i) {
        main->SetupCheckpointAlarm("Hub");
        // Counts a round only if the banner is on and its tween is in the first half right after
        // the set-up. The conditional applies to the whole expression, so a round adds either 1 or
        // 0.
        enables += banner->alarm_->activeSelf() && tween->tweenFactor() < 0.5f ? 1 : 0;
        // Two thirds of a second lets the tween move on before the next round asks for a restart.
        Steps(engine, 40);
    }
    EXPECT_EQ(enables, 2) << "each set-up plays the banner from its start";
    EXPECT_EQ(banner->label_->text(), "Hub");
}

} // namespace
} // namespace qorn::test

namespace qorn::test {
namespace {

TEST_F(HudTest, AnExplanationWaitsASecondOfGameTimeThenPauses) {
    UISystem& ui = *UISystem::instance();
    UIPanelTutorial* panel = ui.ShowPanel<UIPanelTutorial>("Panel Tutorial");
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(panel->tutorialExplantion->activeSelf()) << "hidden on creation";
    panel->SetupExplantion(0);
    // Half a second is still too early. The 32 frames that follow make 62 in all, just over one
    // second, so the page is up and the game is paused.
    Steps(engine, 30);
    EXPECT_FALSE(panel->tutorialExplantion->activeSelf());
    Steps(engine, 32);
    EXPECT_TRUE(panel->tutorialExplantion->activeSelf());
    EXPECT_TRUE(panel->explantionList[0]->activeSelf());
    EXPECT_TRUE(GameTime::paused());
    // Asked for while paused: shown only a second after game time resumes, over the earlier page.
    panel->SetupExplantion(9);
    // Two seconds of real time pass, but game time stands still, so the second request must not
    // have replaced the first page yet.
    Steps(engine, 120);
    EXPECT_TRUE(panel->explantionList[0]->activeSelf());
    bool ended = false;
    engine::EventSubscription end(
        engine::EventBus::Global(),
        engine::EventBus::Global().AddListener<>("TutorialSequenceEnd", [&] { ended = true; }));
    // Closing a page resumes game time and announces the end of the sequence. The waiting second
    // request now starts to count its second.
    panel->OnOK();
    EXPECT_TRUE(ended);
    EXPECT_FALSE(GameTime::paused());
    Steps(engine, 62);
    EXPECT_TRUE(panel->tutorialExplantion->activeSelf()) << "an index past the pages shows the empty frame";
    EXPECT_FALSE(panel->explantionList[0]->activeSelf());
    EXPECT_TRUE(GameTime::paused()) << "and still pauses";
    // Closes the empty frame as well, so that the test does not end with a paused game.
    panel->OnOK();
}

} // namespace
} // namespace qorn::test

namespace qorn::test {
namespace {

TEST_F(HudTest, RoomTitleAndTreasureCounterReadTheRun) {
    // The run's data is static. The dungeon and the treasure list are set up here and cleared
    // again on the last lines.
    GameInfo::dungeonId = 1001;
    GameInfo::treasureList.clear();
    UIPanelMain* main = hud->main();
    main->ChangeLayer(SceneLayerType::BattleRoom, true);
    main->SetupRoomProgress("");
    auto* title = main->FindPartComponent<UIRoomProgress>("Room Progress");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->labelRoomName->text(), engine::Localization::Main().Get("dungeon_name_1001"))
        << "an empty title names the current dungeon";
    main->SetupRoomProgress("Hall");
    EXPECT_EQ(title->labelRoomName->text(), "Hall");

    auto* counter = main->FindPartComponent<UITreasureCount>("Treasure Count");
    ASSERT_NE(counter, nullptr);
    // The total comes from the game data, so the test holds whatever number the shipped table
    // gives.
    const int treasures = GameData::instance().GetDungeonData(1001)->treasureCount;
    EXPECT_EQ(counter->label_count_->text(), "0/" + std::to_string(treasures));
    main->SetActiveTreasrueCount(true);
    counter->OnClick(); // nothing collected: no popup
    EXPECT_FALSE(UISystem::instance()->IsActivePanel("Panel RewardPopup"));
    GameInfo::treasureList.push_back(std::make_shared<ItemInfo>());
    // The list is a plain static, so the counter learns of the new entry through this event: with
    // one item the text goes from "0/N" to "1/N".
    engine::EventBus::Global().Broadcast<>("UpdateItem");
    EXPECT_EQ(counter->label_count_->text(), "1/" + std::to_string(treasures));
    GameInfo::treasureList.clear();
    GameInfo::dungeonId = 0;
}

TEST_F(HudTest, ASkillWithoutASlotNumberIsLeftOffTheBar) {
    StartDuel();
    auto odd = std::make_shared<SkillData>();
    odd->id = 999001;
    odd->name = "odd_skill";
    // A negative slot stands for a skill that has no place on the bar.
    odd->slot = -3;
    ShownPlayer().skillController->AddSkill(odd, 1);
    // The bar is set up again so that it takes in the skill just added to the controller.
    hud->main()->SetupSkillController(&ShownPlayer());
    // An empty button has no skill and is counted as id 0, so it can neither match nor be
    // dereferenced.
    for (const auto& button : hud->skillBar()->skillButtons)
        EXPECT_NE(button->skill() ? button->skill()->data->id : 0, 999001);
}

TEST_F(HudTest, AnExperienceChangeFloatsItsTextFromTheBarsPoolAndItGoesBackThere) {
    UIPanelMain* main = hud->main();
    main->ChangeLayer(SceneLayerType::CheckPoint, true);
    UIPlayerExp* bar = main->FindPartComponent<UIPlayerExp>("Exp Bar");
    ASSERT_NE(bar, nullptr);
    // Looked up by name only after the layer change, because the pool arrives together with the
    // bar.
    engine::SpawnPool* pool = engine::PoolManager::TryGet("SpawnExp");
    ASSERT_NE(pool, nullptr) << "the bar brings its pool";
    EXPECT_TRUE(pool->transform().IsChildOf(bar->transform()));
    const auto text = engine::Resources::LoadTemplate("UI/Text Exp");
    ASSERT_TRUE(text);

    GameInfo::exp = 30;
    bar->ChangeExp(10);
    ASSERT_EQ(pool->SpawnedCount(*text), 1);
    // One and a half seconds, long enough for the text to fade and return to the pool.
    Steps(engine, 90); // shown, then faded out
    EXPECT_EQ(pool->SpawnedCount(*text), 0);
    EXPECT_EQ(pool->DespawnedCount(*text), 1) << "kept by its own pool, not the UI pool";
    // Taking the kept text lowers the idle count from 1 to 0. A newly made text would leave it at
    // 1.
    bar->ChangeExp(40);
    EXPECT_EQ(pool->SpawnedCount(*text), 1);
    EXPECT_EQ(pool->DespawnedCount(*text), 0) << "the kept text is reused";
}

} // namespace
} // namespace qorn::test
