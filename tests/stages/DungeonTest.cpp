// A dungeon of the shipped pack played headless: rooms, duels, portals, treasure and the exit.

#include "StageFixture.h"

#include "engine/core/Layers.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/Rendering.h"
#include "engine/text/Localization.h"
#include "engine/ui/UILabel.h"
#include "stages/PlayerCamera.h"
#include "ui/UIBattleOverlays.h"
#include "ui/UISystem.h"

#include <algorithm>

#include "foundation/GameHelper.h"
#include "foundation/ResourceSystem.h"
#include "stages/Interactables.h"

#include <algorithm>

namespace qorn::test {
namespace {

TreasureBox* BoxOf(const Dungeon& stage) {
    return stage.currentRecord && stage.currentRecord->box
               ? stage.currentRecord->box->GetComponent<TreasureBox>()
               : nullptr;
}

// Dungeon 1001: entry (duel, Top) -> hall (duel, Left and Right) -> treasure room (no duel, box, hint,
// Top) -> boss (duel, box, last room).
TEST_F(StageTest, DungeonPlaysToItsExit) {
    Enter(1001);
    ASSERT_TRUE(stage->dungeonRoom);
    ASSERT_TRUE(stage->clientEnemy);
    EXPECT_EQ(stage->clientEnemy->gameObject().tag(), "Enemy");
    EXPECT_EQ(stage->clientPlayer->gameObject().tag(), "Player");
    EXPECT_FALSE(stage->dungeonRoom->prevPortal) << "the first room has no way back";
    EXPECT_TRUE(stage->battleStartCoroutine.running());
    ASSERT_TRUE(WinRoom());
    EXPECT_EQ(GameInfo::dungeonResultInfo->monsterKill, 1);
    EXPECT_GT(GameInfo::dungeonResultInfo->time, 0.0f);
    EXPECT_TRUE(hud->Has("SetupEnemy"));

    // The room change drops the references to what the objects helpers made and that is gone.
    ResourceSystem::RegisterReference("Background/gone", nullptr);
    Take(NextPortal(EnterDirection::Top));
    EXPECT_EQ(GameInfo::dungeonRoomId, 10012);
    EXPECT_EQ(GameInfo::dungeonDepth, 1);
    EXPECT_TRUE(std::none_of(
        ResourceSystem::weakList.begin(), ResourceSystem::weakList.end(),
        [](const ResourceSystem::WeakEntry& entry) { return entry.first == "Background/gone"; }));
    EXPECT_FLOAT_EQ(stage->dungeonRoom->transform().position().z, 50.0f);
    // Entered from below: the room row links nothing there, so the idle bottom portal leads back.
    ASSERT_TRUE(stage->dungeonRoom->prevPortal);
    EXPECT_EQ(stage->dungeonRoom->prevPortal->direction, EnterDirection::Bottom);
    EXPECT_TRUE(stage->dungeonRoom->prevPortal->gameObject().activeSelf())
        << "the way back shows during the approach";
    for (int i = 0; i < 60 * 60 && !stage->localGame->serverSimulator->isPlayBattle; ++i)
        FightRoom(1);
    ASSERT_TRUE(stage->localGame->serverSimulator->isPlayBattle);
    EXPECT_FALSE(stage->dungeonRoom->prevPortal->gameObject().activeSelf())
        << "no way back while the duel runs";
    ASSERT_TRUE(WinRoom());
    EXPECT_TRUE(stage->dungeonRoom->prevPortal->gameObject().activeSelf()) << "the win shows the way back";

    Take(NextPortal(EnterDirection::Left));
    EXPECT_EQ(GameInfo::dungeonRoomId, 10013);
    EXPECT_FALSE(stage->isInBattle());
    TreasureBox* box = BoxOf(*stage);
    ASSERT_TRUE(box);
    box->OnTriggerEnter(PlayerCollider());
    EXPECT_TRUE(box->opened());
    EXPECT_EQ(GameInfo::treasureList.size(), 1u);
    box->OnTriggerEnter(PlayerCollider());
    EXPECT_EQ(GameInfo::treasureList.size(), 1u) << "an opened box stays open";
    EXPECT_TRUE(stage->currentRecord->hint);

    // Once back to the cleared hall: no duel, the fallen opponent lies there, its portals show.
    Take(stage->dungeonRoom->prevPortal.Get());
    EXPECT_EQ(GameInfo::dungeonRoomId, 10012);
    EXPECT_EQ(GameInfo::dungeonDepth, 1);
    EXPECT_FALSE(stage->isInBattle());
    EXPECT_FALSE(stage->battleStartCoroutine.running());
    EXPECT_FALSE(stage->currentRecord->isBattlePossible());
    PortalDungeonRoom* left = NextPortal(EnterDirection::Left);
    ASSERT_TRUE(left);
    EXPECT_TRUE(left->portalObject);
    EXPECT_EQ(left->portalObject->name(), "Portal_Visited") << "the portal to a visited room looks visited";
    // Standing in front of the portal to the room just left.
    glm::vec3 at = stage->clientPlayer->transform().position();
    EXPECT_NEAR(glm::distance(at, left->GetSpawnPosition()), 0.0f, 1e-3f);

    Take(NextPortal(EnterDirection::Right));
    EXPECT_EQ(GameInfo::dungeonRoomId, 10014);
    EXPECT_EQ(GameInfo::dungeonDepth, 2);
    ASSERT_TRUE(WinRoom());
    EXPECT_EQ(GameInfo::dungeonResultInfo->monsterKill, 3);
    ASSERT_TRUE(BoxOf(*stage));
    BoxOf(*stage)->OnTriggerEnter(PlayerCollider());
    EXPECT_EQ(GameInfo::treasureList.size(), 2u);

    ASSERT_TRUE(stage->dungeonRoom->checkpointSavePortal);
    ASSERT_TRUE(stage->dungeonRoom->checkpointSavePortal->activeSelf()) << "the last room shows its exit";
    auto* exit = stage->dungeonRoom->checkpointSavePortal->GetComponent<PortalSave>();
    ASSERT_TRUE(exit);
    const int runTime = static_cast<int>(GameInfo::dungeonResultInfo->time);
    const int32_t goldBefore = GameInfo::GetCurrencyCount(CurrencyType::Gold);
    exit->OnTriggerEnter(PlayerCollider());
    Frames(50);
    EXPECT_TRUE(stage->victories.empty()) << "the exit opens after its 1 s wait";
    Frames(20);
    ASSERT_EQ(stage->victories.size(), 1u);
    EXPECT_EQ(stage->victories[0].dungeonId, 1001);
    EXPECT_EQ(stage->victories[0].time, runTime);
    EXPECT_EQ(stage->victories[0].treasures, 2u);
    // The win is the player action's: gold granted, the run's figures cleared, the next dungeon set.
    EXPECT_GT(GameInfo::GetCurrencyCount(CurrencyType::Gold), goldBefore);
    EXPECT_EQ(GameInfo::dungeonResultInfo->time, 0);
    EXPECT_EQ(GameInfo::dungeonId, 1002);
}

// Another room left in the scene (a hub, a room of an earlier run) has the same marker and portal
// tags: the run's room places the fighters and shows the exit from its own markers only.
TEST_F(StageTest, ARoomReadsOnlyItsOwnMarkers) {
    engine::GameObject* stray =
        GameHelper::Instantiate("Background/Room_F1_Boss", glm::vec3(0.0f, 0.0f, 500.0f), engine::kIdentity);
    ASSERT_TRUE(stray);
    Enter(1001);
    ASSERT_TRUE(stage->dungeonRoom && stage->clientEnemy);
    const engine::GameObject& room = stage->dungeonRoom->gameObject();
    const engine::GameObject* enemyMarker = room.FindChild("Spawn Enemy");
    ASSERT_TRUE(enemyMarker);
    EXPECT_NEAR(
        glm::distance(stage->clientEnemy->transform().position(), enemyMarker->transform().position()), 0.0f,
        1e-3f);
    EXPECT_LT(glm::distance(stage->clientPlayer->transform().position(), room.transform().position()), 50.0f);
    ASSERT_TRUE(stage->dungeonRoom->checkpointSavePortal);
    EXPECT_TRUE(stage->dungeonRoom->checkpointSavePortal->transform().IsChildOf(room.transform()));
    EXPECT_TRUE(stray->FindChild("Exit Portal")->activeSelf()) << "the other room's exit is left alone";
    ASSERT_TRUE(WinRoom()) << "the hero reaches the room's own opponent";
}

// The treasure room's hint marker, reached as a player does: the hero walks onto it and the hint panel
// reads the room's hint; walking off hides it.
TEST_F(StageTest, WalkingOntoTheHintMarkerShowsTheRoomsHint) {
    Enter(1001);
    ASSERT_TRUE(WinRoom());
    Take(NextPortal(EnterDirection::Top));
    ASSERT_TRUE(WinRoom());
    Take(NextPortal(EnterDirection::Left));
    ASSERT_EQ(GameInfo::dungeonRoomId, 10013);
    ASSERT_TRUE(stage->currentRecord->hint);
    const glm::vec3 marker = stage->currentRecord->hint->transform().position();
    UISystem* ui = UISystem::instance();
    ASSERT_TRUE(ui);
    ClientActor& hero = *stage->clientPlayer;
    const auto shown = [ui] {
        engine::Transform* panel = ui->FindPanel("Panel Hint");
        return panel && panel->gameObject().activeInHierarchy() ? panel : nullptr;
    };
    for (int i = 0; i < 60 * 10 && !shown(); ++i) {
        StickToward(hero, marker);
        Frames(1);
    }
    engine::Transform* panel = shown();
    ASSERT_TRUE(panel) << "the hero stands on the marker";
    const engine::UILabel* text = panel->gameObject().GetComponent<UIPanelHint>()->label.Get();
    ASSERT_TRUE(text);
    const std::string_view expected = engine::Localization::Main().Get("hint_dungeon_1001");
    EXPECT_EQ(text->text(), expected);
    EXPECT_NE(expected, "hint_dungeon_1001") << "the localisation table holds the room's hint";
    EXPECT_NE(text->text().find("Brute"), std::string::npos) << "it names what waits ahead: " << text->text();

    const glm::vec3 away = marker + glm::normalize(hero.transform().position() - marker) * 6.0f;
    for (int i = 0; i < 60 * 5 && shown(); ++i) {
        StickToward(hero, away);
        Frames(1);
    }
    EXPECT_FALSE(shown()) << "walking off hides it";
}

// What the stage camera hands the backend, frame by frame.
class ViewRecorder final : public engine::RenderBackend {
public:
    const engine::Camera* camera = nullptr;
    std::vector<const engine::Renderer*> drawn; // the camera's view of the last frame
    void BeginFrame(int, int) override { drawn.clear(); }
    void DrawView(const engine::RenderView& view) override {
        if (view.camera == camera)
            drawn.assign(view.renderers.begin(), view.renderers.end());
    }
    void EndFrame() override {}
    int Count(const engine::GameObject& root) const {
        return static_cast<int>(std::count_if(drawn.begin(), drawn.end(), [&](const engine::Renderer* r) {
            return r->transform().IsChildOf(root.transform());
        }));
    }
};

// The hero's death in a shipped room: for a second the camera draws the fighters without the room's
// scenery (every shape of the room is on "Background"), then the room comes back.
TEST_F(StageTest, ThePlayersDeathHidesTheRoomsSceneryForASecond) {
    fight = false; // the hero stands idle and falls
    Enter(1001);
    auto owned = std::make_unique<ViewRecorder>();
    ViewRecorder& views = *owned;
    engine::Rendering::Instance().SetBackend(std::move(owned));
    views.camera = stage->playerCamera->GetComponent<engine::Camera>();
    const engine::GameObject& room = stage->dungeonRoom->gameObject();
    const engine::GameObject& hero = stage->clientPlayer->gameObject();
    const engine::GameObject& monster = stage->clientEnemy->gameObject();
    for (const engine::Renderer* shape : room.GetComponentsInChildren<engine::Renderer>(true))
        EXPECT_EQ(engine::Layers::LayerToName(shape->gameObject().layer()), "Background")
            << shape->gameObject().name();
    Frames(1);
    const int scenery = views.Count(room);
    EXPECT_GT(scenery, 4) << "the floor and the walls";
    EXPECT_GT(views.Count(hero), 0);

    int frames = 0;
    for (; frames < 60 * 300 && stage->playerCamera->Draws("Background"); ++frames) {
        if (!stage->localGame->serverSimulator->isPlayBattle && stage->clientEnemy)
            StickToward(*stage->clientPlayer, stage->clientEnemy->transform().position());
        Frames(1);
    }
    ASSERT_FALSE(stage->playerCamera->Draws("Background")) << "the hero fell within " << frames << " frames";
    Frames(1);
    EXPECT_EQ(views.Count(room), 0) << "no scenery drawn";
    EXPECT_GT(views.Count(hero), 0) << "the fallen hero still shows";
    EXPECT_GT(views.Count(monster), 0) << "and its opponent";
    int hidden = 1;
    for (; hidden < 240 && views.Count(room) == 0; ++hidden)
        Frames(1);
    EXPECT_EQ(views.Count(room), scenery) << "the room is back";
    // A second of game time; the battle's end slows it down, so it takes longer on the clock.
    EXPECT_GE(hidden, 60);
    engine::Rendering::Instance().SetBackend(nullptr);
}

} // namespace
} // namespace qorn::test
