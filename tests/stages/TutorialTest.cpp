// The tutorial played headless on the shipped content: a new hero enters it from the start-up road and
// plays its rooms, its lessons (explanation pages and messages answered through their buttons) and its
// fight to the exit and the reward.

#include "stages/Tutorial.h"
#include "Game.h"
#include "battle/ClientActor.h"
#include "battle/ClientSimulator.h"
#include "battle/ServerActor.h"
#include "battle/ServerSimulator.h"
#include "data/GameData.h"
#include "engine/anim/Animation.h"
#include "engine/audio/AudioSource.h"
#include "engine/base/Paths.h"
#include "engine/base/Preferences.h"
#include "engine/core/ContentLog.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/platform/Presentation.h"
#include "engine/text/Localization.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UILabel.h"
#include "flow/StartupWatch.h"
#include "meta/ActionManager.h"
#include "meta/GameSave.h"
#include "stages/DungeonRoom.h"
#include "stages/Portals.h"
#include "stages/ScriptedFighter.h"
#include "state/GameInfo.h"
#include "support/PlayerStateFixture.h"
#include "ui/UIBattleOverlays.h"
#include "ui/UIPanelMessageBox.h"
#include "ui/UISystem.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include <string>
#include <vector>

namespace qorn::test {
namespace {

class TutorialTest : public ::testing::Test {
protected:
    TutorialTest() {
        engine::Preferences::Main().DeleteAll();
        GameData::ReplaceInstance(nullptr);
        engine = std::make_unique<engine::Engine>(QORN_SOURCE_ASSETS);
        EXPECT_FALSE(GameSave::ConfigureCipher(QORN_SOURCE_ASSETS, engine::SaveDir()).has_value());
        engine::AttachPresentation(*engine);
        RegisterGameComponents();
        StartupWatch& watch = StartupWatch::Install();
        watch.answerStartup = true;
        watch.stopWhenWaiting = true;
        loaded = engine::SceneManager::AddSceneLoaded(
            [this](engine::Scene& scene, engine::LoadSceneMode) { scenes.push_back(scene.name()); });
        EXPECT_TRUE(engine::SceneManager::LoadScene(kStartScene));
    }
    ~TutorialTest() override {
        engine::SceneManager::RemoveSceneLoaded(loaded);
        ResetPlayerState();
        engine->Shutdown();
        engine.reset();
        engine::Input::Instance().Reset();
        engine::Preferences::Main().DeleteAll();
        GameData::ReplaceInstance(nullptr);
    }

    // A new hero made at the creation scene, then on into the tutorial as the creation panel sends it
    // (or as a later log-in does, with the tutorial still to clear).
    void EnterAsNewHero(bool firstLogin = true) {
        for (int i = 0; i < 3600 && !engine->quitRequested(); ++i)
            engine->Step(1.0f / 60.0f);
        ASSERT_EQ(scenes.back(), "Create Character");
        ActionManager::instance().OnCreateCharacter("Aria", 11001, 21001, [] {});
        ActionManager::instance().GameStart(firstLogin);
        for (int i = 0; i < 600 && !stage(); ++i)
            Frames(1);
        ASSERT_TRUE(stage());
        ASSERT_EQ(scenes.back(), "Tutorial");
        Frames(60); // the loading fade
    }

    Tutorial* stage() const { return engine::FindObjectOfType<Tutorial>(); }
    UIPanelTutorial* panel() const { return stage()->tutorialPanel.Get(); }
    int step() const { return stage()->tutorial_stage_->eventIndex; }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            Tutorial* s = stage();
            if (fight && s && s->localGame->serverSimulator->isPlayBattle && s->serverPlayer &&
                s->serverEnemy)
                fighter.Play(*s->localGame->serverSimulator, *s->serverPlayer, *s->serverEnemy);
            engine->Step(1.0f / 60.0f);
        }
    }

    static bool Shown(const engine::Handle<engine::GameObject>& object) {
        return object && object->activeInHierarchy();
    }
    // A click of the pointer on the button's place on screen, through the UI camera; true when the
    // button took it (its panel moved on).
    bool Click(engine::UIButton& button) {
        const glm::vec2 at =
            engine::UICamera::mainCamera()->WorldToScreenPoint(button.transform().position());
        const engine::GameObject& panelPart = button.gameObject();
        engine::Input& input = engine::Input::Instance();
        input.TouchDown(0, at);
        Frames(1);
        input.TouchUp(0, at);
        Frames(2);
        return !panelPart.activeInHierarchy() || !button.transform().parent() ||
               !button.transform().parent()->gameObject().activeInHierarchy();
    }
    // Waits for the explanation page or the "next" message of the current step and presses its button.
    bool Answer() {
        for (int i = 0; i < 600; ++i) {
            UIPanelTutorial* p = panel();
            if (Shown(p->tutorialExplantion))
                return Click(*p->tutorialExplantion->GetComponentInChildren<engine::UIButton>());
            if (Shown(p->nextTutorial))
                return Click(*p->nextTutorial->GetComponent<engine::UIButton>());
            Frames(1);
        }
        return false;
    }
    PortalDungeonRoom* OpenNextPortal() const {
        for (const auto& portal : stage()->dungeonRoom->portals)
            if (portal && portal->gameObject().activeInHierarchy())
                return portal.Get();
        return nullptr;
    }
    engine::Collider& PlayerCollider() const {
        return *stage()->clientPlayer->GetComponent<engine::Collider>();
    }
    // Walks into the room's open next portal and waits out the room change.
    void TakeNextPortal() {
        PortalDungeonRoom* portal = OpenNextPortal();
        ASSERT_TRUE(portal) << "no next portal is open";
        portal->OnTriggerEnter(PlayerCollider());
        Frames(120);
    }
    // Walks toward the monster, as a stick would, until the battle runs.
    bool Approach() {
        for (int i = 0; i < 60 * 60; ++i) {
            Tutorial* s = stage();
            if (s->localGame->serverSimulator->isPlayBattle)
                return true;
            ClientActor* player = s->clientPlayer.Get();
            ClientActor* enemy = s->clientEnemy.Get();
            if (s->battleStartCoroutine.running() && player && enemy) {
                glm::vec3 to = enemy->transform().position() - player->transform().position();
                to.y = 0.0f;
                player->transform().SetPosition(player->transform().position() + glm::normalize(to) * 0.1f);
            }
            Frames(1);
        }
        return false;
    }
    // Fights until the battle is over and the stage has left it.
    bool FightToTheEnd() {
        for (int i = 0; i < 60 * 600 && stage()->isInBattle(); ++i)
            Frames(1);
        return !stage()->isInBattle();
    }

    // From the first room to the free battle (step 16), answering every lesson; the steps seen on the
    // way are kept in `seen`.
    void PlayToFreeBattle() {
        Tutorial& tutorial = *stage();
        seen.push_back(step());
        ASSERT_TRUE(Answer()); // page 8
        seen.push_back(step());
        EXPECT_TRUE(Shown(panel()->topMessage));
        TakeNextPortal(); // into the battle room
        seen.push_back(step());
        ASSERT_TRUE(tutorial.clientEnemy);
        EXPECT_TRUE(tutorial.isInBattle());
        ASSERT_TRUE(tutorial.dungeonRoom->audioSourceBattle);
        EXPECT_TRUE(tutorial.dungeonRoom->audioSourceBattle->isPlaying());
        EXPECT_FALSE(tutorial.dungeonRoom->audioSourceNonBattle) << "one music per room build: the battle's";
        EXPECT_EQ(OpenNextPortal(), nullptr) << "the battle room opens its way on only after the battle";

        ASSERT_TRUE(Approach());
        ASSERT_TRUE(tutorial.clientPlayer->skillController);
        for (const ClientSkillSlot& slot : tutorial.clientPlayer->skillController->slotList)
            EXPECT_FALSE(slot.isVisiable) << "every skill slot is hidden until the lessons show it";
        for (int i = 0; i < 60 * 10 && step() < 3; ++i)
            Frames(1);
        seen.push_back(step()); // the battle began: the lessons start
        while (step() < 16) {
            ASSERT_TRUE(Answer()) << "step " << step();
            seen.push_back(step());
            EXPECT_GT(tutorial.serverEnemy->hp(), 0) << "the monster stays alive through the lessons";
        }
    }
    // Presses a button of the message box shown; false when none is shown.
    bool PressMessageBox(engine::Handle<engine::GameObject> UIPanelMessageBox::*button) {
        auto* box = UISystem::instance()->FindPanel<UIPanelMessageBox>("Panel MessageBox");
        if (!box || !UISystem::instance()->IsActivePanel("Panel MessageBox") || !Shown(box->*button))
            return false;
        (box->*button)->GetComponent<engine::UIButton>()->OnClick();
        Frames(30);
        return true;
    }
    std::string TopMessage() const {
        return Shown(panel()->topMessage) ? std::string(panel()->labelTopMessage->text()) : std::string();
    }
    static std::string Text(std::string_view key) {
        return std::string(engine::Localization::Main().Get(key));
    }

    std::unique_ptr<engine::Engine> engine;
    std::vector<int> seen;
    std::vector<std::string> scenes;
    std::uint64_t loaded = 0;
    bool fight = true;
    engine::EventBus& bus = engine::EventBus::Global();
    ScriptedFighter fighter{bus};
};

TEST_F(TutorialTest, NewHeroPlaysEveryStepToTheReward) {
    EnterAsNewHero();
    Tutorial& tutorial = *stage();
    ASSERT_TRUE(panel()) << "the tutorial panel is shown";
    EXPECT_FALSE(UISystem::instance()->IsActivePanel("Panel MessageBox"))
        << "no leaving note on the first log-in";
    ASSERT_TRUE(tutorial.dungeonRoom);
    EXPECT_FALSE(tutorial.isInBattle());
    EXPECT_FALSE(tutorial.dungeonRoom->prevPortal &&
                 tutorial.dungeonRoom->prevPortal->gameObject().activeSelf());
    ASSERT_TRUE(tutorial.serverPlayer);
    EXPECT_FLOAT_EQ(tutorial.serverPlayer->ragePoint, 8000.0f) << "a full rage bar";

    PlayToFreeBattle();
    EXPECT_TRUE(tutorial.tutorial_stage_->battleOn);
    for (const ClientSkillSlot& slot : tutorial.clientPlayer->skillController->slotList)
        if (slot.skill) {
            EXPECT_TRUE(slot.isVisiable);
        }

    ASSERT_TRUE(FightToTheEnd());
    EXPECT_EQ(tutorial.serverEnemy->hp(), 0);
    seen.push_back(step());
    ASSERT_TRUE(Answer()); // page 7
    seen.push_back(step());
    const engine::Handle<ClientActor> fallen = tutorial.clientEnemy;
    TakeNextPortal();
    seen.push_back(step());
    EXPECT_EQ(tutorial.localGame->serverSimulator->GetActorListCount(), 1)
        << "the fallen monster left the battle with its room";
    EXPECT_FALSE(fallen && fallen->gameObject().activeInHierarchy()) << "and the scene";
    ASSERT_TRUE(Answer()); // page 9
    seen.push_back(step());
    EXPECT_EQ(TopMessage(), Text("tutorial_mission_13"));
    TakeNextPortal(); // the last room: its arrival only counts
    EXPECT_EQ(step(), 21);

    std::vector<int> order;
    for (int i = 0; i <= 20; ++i)
        order.push_back(i);
    EXPECT_EQ(seen, order);
    EXPECT_EQ(tutorial.tutorial_stage_->stepsRun(), 21);
    bus.Broadcast<>("TutorialSequenceEnd"); // past the last step: nothing more runs
    EXPECT_EQ(step(), 21);
    EXPECT_EQ(tutorial.tutorial_stage_->stepsRun(), 21);

    // The exit: cleared, saved and rewarded.
    ASSERT_TRUE(tutorial.dungeonRoom->checkpointSavePortal);
    ASSERT_TRUE(tutorial.dungeonRoom->checkpointSavePortal->activeSelf());
    const int32_t gold = GameInfo::GetCurrencyCount(CurrencyType::Gold);
    tutorial.dungeonRoom->checkpointSavePortal->GetComponent<PortalSave>()->OnTriggerEnter(PlayerCollider());
    Frames(120);
    EXPECT_TRUE(GameInfo::tutorialClear);
    EXPECT_FALSE(ActionManager::instance().tutorialRewardList.empty());
    EXPECT_GT(GameInfo::GetCurrencyCount(CurrencyType::Gold), gold);
    EXPECT_FALSE(UISystem::instance()->IsActivePanel("Panel BlockScreen"))
        << "the exit gives the screen back";
}

// The guard lessons' words name the side the player guards, as the stance selector shows it: the monster
// faces the hero, so its attack from its own right comes at the hero's left. Each "next" message is
// read while the lesson's monster swings.
TEST_F(TutorialTest, GuardLessonsNameTheSideThePlayerGuards) {
    EnterAsNewHero();
    Tutorial& tutorial = *stage();
    ASSERT_TRUE(Answer()); // page 8
    TakeNextPortal();
    ASSERT_TRUE(Approach());
    for (int i = 0; i < 60 * 10 && step() < 3; ++i)
        Frames(1);
    int lessons = 0;
    while (step() < 8) {
        for (int i = 0; i < 600 && !Shown(panel()->tutorialExplantion) && !Shown(panel()->nextTutorial); ++i)
            Frames(1);
        if (Shown(panel()->nextTutorial)) {
            const std::string words = panel()->labelNextTutorial->text();
            std::string swing;
            for (int i = 0; i < 60 * 20 && swing.empty(); ++i) {
                const std::string_view state = tutorial.serverEnemy->currentStateName();
                if (state == "attack_left" || state == "attack_right")
                    swing = std::string(state);
                Frames(1);
            }
            ASSERT_FALSE(swing.empty()) << "the monster swings during \"" << words << "\"";
            const std::string guard = swing == "attack_right" ? "left" : "right";
            const std::string other = guard == "left" ? "right" : "left";
            EXPECT_NE(words.find(guard), std::string::npos) << words << " (monster's " << swing << ")";
            EXPECT_EQ(words.find(other), std::string::npos) << words << " (monster's " << swing << ")";
            ++lessons;
        }
        ASSERT_TRUE(Answer()) << "step " << step();
    }
    EXPECT_EQ(lessons, 2);
    // No page reads as a stand-in.
    for (int page = 1; page <= 10; ++page) {
        const std::string key = "tutorial_explanation_" + std::to_string(page);
        EXPECT_EQ(Text(key).find("Tutorial page"), std::string::npos) << key;
    }
}

// A placeholder portal says where it leads, in the UI over its look, and its words go with its room.
TEST_F(TutorialTest, PortalsSayWhereTheyLead) {
    EnterAsNewHero();
    ASSERT_TRUE(Answer()); // page 8
    PortalDungeonRoom* portal = OpenNextPortal();
    ASSERT_TRUE(portal && portal->portalObject);
    auto* caption = portal->portalObject->GetComponent<PortalCaption>();
    ASSERT_NE(caption, nullptr);
    Frames(2);
    const engine::Handle<engine::UILabel> words = caption->label();
    ASSERT_TRUE(words);
    EXPECT_EQ(words->text(), Text("portal_next"));
    EXPECT_EQ(words->text(), "Next room");
    EXPECT_TRUE(words->gameObject().activeInHierarchy()) << "the portal ahead is in view";
    ASSERT_NE(words->panel(), nullptr) << "drawn by a UI panel";
    TakeNextPortal();
    Frames(2);
    EXPECT_FALSE(words) << "the words went with their room";
}

// A beaten monster stays down until its room goes: its fall holds, long after the clip's length.
TEST_F(TutorialTest, BeatenMonsterStaysDown) {
    EnterAsNewHero();
    PlayToFreeBattle();
    ASSERT_TRUE(FightToTheEnd());
    const engine::Handle<ClientActor> fallen = stage()->clientEnemy;
    ASSERT_TRUE(fallen);
    Frames(60 * 10);
    ASSERT_TRUE(fallen) << "the room is still there";
    const auto* animation = fallen->GetComponentInChildren<engine::Animation>();
    ASSERT_NE(animation, nullptr);
    bool down = false;
    for (const engine::AnimationState& state : animation->states())
        down = down || (state.enabled() && state.name().find("death") != std::string::npos);
    EXPECT_TRUE(down) << "the fall is still held";
}

// The free battle: one hint per band of the monster's health, each once; the player's heal; a lost
// battle puts the player back on their feet and starts the same battle again.
TEST_F(TutorialTest, FreeBattleHintsHealsAndALostBattleStartsAgain) {
    fight = false;
    EnterAsNewHero();
    PlayToFreeBattle();
    Tutorial& tutorial = *stage();
    ASSERT_TRUE(tutorial.localGame->serverSimulator->isPlayBattle);
    EXPECT_EQ(TopMessage(), Text("tutorial_mission_10"));
    auto enemyAt = [&](int percent) {
        const int hp = tutorial.serverEnemy->maxHp() * percent / 100;
        tutorial.serverEnemy->SetHp(hp);
        tutorial.clientEnemy->hp = hp;
        Frames(1);
        return TopMessage();
    };
    EXPECT_EQ(enemyAt(97), Text("tutorial_mission_10"));
    EXPECT_EQ(enemyAt(95), Text("left_delay_hint"));
    EXPECT_EQ(enemyAt(50), Text("series_attack_delay_hint"));
    panel()->topMessage->SetActive(false);
    EXPECT_EQ(enemyAt(99), "") << "each hint once";
    EXPECT_EQ(enemyAt(60), "");

    // The once-a-second heal: the player below half is healed to full; the monster no longer is.
    auto setHp = [](ServerActor& server, ClientActor& client, int percent) {
        server.SetHp(server.maxHp() * percent / 100);
        client.hp = server.hp();
    };
    setHp(*tutorial.serverPlayer, *tutorial.clientPlayer, 49);
    setHp(*tutorial.serverEnemy, *tutorial.clientEnemy, 40);
    Frames(70);
    EXPECT_GT(tutorial.serverPlayer->hp(), tutorial.serverPlayer->maxHp() * 9 / 10);
    EXPECT_LE(tutorial.serverEnemy->hp(), tutorial.serverEnemy->maxHp() * 40 / 100);

    tutorial.serverPlayer->SetHp(0);
    for (int i = 0; i < 60 * 10 && tutorial.restartedBattles() == 0; ++i)
        Frames(1);
    EXPECT_EQ(tutorial.restartedBattles(), 1);
    EXPECT_EQ(tutorial.serverPlayer->hp(), tutorial.serverPlayer->maxHp());
    Frames(70);
    EXPECT_TRUE(tutorial.localGame->serverSimulator->isPlayBattle) << "the same battle goes on";
    EXPECT_TRUE(tutorial.isInBattle());
    EXPECT_EQ(step(), 16);
}

// A later entry with the tutorial not cleared says how to leave it; leaving asks first, and NO keeps
// the tutorial going.
// The scene's call lists reach the stage's operations with their arguments: a portal of the scene
// sets the messages and registers and removes a state on both sides of the hero; arguments that do not
// fit an operation call nothing and are reported.
TEST_F(TutorialTest, SceneCallListsSetMessagesAndRegisterStates) {
    EnterAsNewHero();
    Tutorial& tutorial = *stage();
    std::vector<std::string> reports;
    auto previous = engine::ContentLog::SetSink([&reports](const engine::ContentIssue& issue) {
        reports.push_back(issue.path + ": " + issue.message);
    });
    const engine::Template portal("test/Call Portal", "test/Call Portal.template.json",
                                  nlohmann::json::parse(R"({
        "name": "Call Portal",
        "components": [{"type": "PortalTutorial",
            "onEnter": [{"method": "SetupTopMessage", "arguments": ["tutorial_mission_13"]},
                        {"method": "SetupNextTutorialMessage", "arguments": ["tutorial_mission_4"]},
                        {"method": "RegisterStatePlayer",
                         "arguments": ["call_list_state", "Battle.Monster.Sword.idle_tutorial_1"]}],
            "onExit": [{"method": "UnregisterStatePlayer", "arguments": ["call_list_state"]},
                       {"method": "SetupTopMessage", "arguments": [13]}]}]})"));
    // Placed under the stage: a call without a target finds the stage upwards.
    engine::GameObject* made = engine::Instantiate(portal, &tutorial.transform());
    ASSERT_NE(made, nullptr);
    auto* call = made->GetComponent<PortalTutorial>();
    ASSERT_NE(call, nullptr);

    call->OnEnter();
    EXPECT_EQ(TopMessage(), Text("tutorial_mission_13"));
    ASSERT_TRUE(Shown(panel()->nextTutorial));
    EXPECT_EQ(panel()->labelNextTutorial->text(), Text("tutorial_mission_4"));
    EXPECT_TRUE(tutorial.serverPlayer->stateMachine.ContainsState("call_list_state"));
    EXPECT_TRUE(tutorial.clientPlayer->stateMachine->ContainsState("call_list_state"));
    EXPECT_TRUE(reports.empty());

    call->OnExit();
    EXPECT_FALSE(tutorial.serverPlayer->stateMachine.ContainsState("call_list_state"));
    EXPECT_FALSE(tutorial.clientPlayer->stateMachine->ContainsState("call_list_state"));
    EXPECT_EQ(TopMessage(), Text("tutorial_mission_13")) << "a number is no text key";
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_NE(reports[0].find("SetupTopMessage"), std::string::npos) << reports[0];
    engine::ContentLog::SetSink(std::move(previous));
}

TEST_F(TutorialTest, ReturningHeroMayLeaveAfterAsking) {
    EnterAsNewHero(false);
    auto* box = UISystem::instance()->FindPanel<UIPanelMessageBox>("Panel MessageBox");
    ASSERT_TRUE(box);
    EXPECT_EQ(box->labelMessage->text(), Text("Tutorial_end_msg"));
    ASSERT_TRUE(PressMessageBox(&UIPanelMessageBox::buttonOK));
    EXPECT_EQ(step(), 0);

    bus.Broadcast<bool>("MoveLobby", true);
    Frames(1);
    EXPECT_EQ(box->labelMessage->text(), Text("tutorial_exit_msg"));
    ASSERT_TRUE(PressMessageBox(&UIPanelMessageBox::buttonNo));
    EXPECT_FALSE(GameInfo::tutorialClear);
    Frames(120);
    EXPECT_EQ(scenes.back(), "Tutorial");
    ASSERT_TRUE(Answer());
    EXPECT_EQ(step(), 1) << "the tutorial goes on";

    const int32_t gold = GameInfo::GetCurrencyCount(CurrencyType::Gold);
    bus.Broadcast<bool>("MoveCheckpoint", true);
    Frames(1);
    ASSERT_TRUE(PressMessageBox(&UIPanelMessageBox::buttonYes));
    EXPECT_TRUE(GameInfo::tutorialClear);
    EXPECT_EQ(GameInfo::GetCurrencyCount(CurrencyType::Gold), gold) << "leaving earns nothing";
    for (int i = 0; i < 600 && scenes.back() != "Checkpoint"; ++i)
        Frames(1);
    EXPECT_EQ(scenes.back(), "Checkpoint");
}

} // namespace
} // namespace qorn::test
