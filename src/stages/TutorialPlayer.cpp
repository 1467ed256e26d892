/*
 * Drives a headless run frame by frame, calling the panels' buttons, the portals' triggers and the
 * fighter directly. Update picks a routine by the current scene's name: the hero is made first,
 * then the tutorial is played up to its exit, and the hub ends the run. Within the tutorial, open
 * pages come before fighting, fighting before walking, and walking before portals. The script's
 * step index tells when a lesson has gone quiet, and heroAsked_, exitTaken_ and ended_ keep
 * one-time actions from repeating.
 */
#include "stages/TutorialPlayer.h"

#include "battle/ClientActor.h"
#include "battle/ClientSimulator.h"
#include "battle/ServerActor.h"
#include "battle/ServerSimulator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIInput.h"
#include "flow/SceneLoad.h"
#include "flow/ScreenFade.h"
#include "flow/UIPanelCreateCharacter.h"
#include "meta/ActionManager.h"
#include "stages/DungeonRoom.h"
#include "stages/Tutorial.h"
#include "state/GameInfo.h"
#include "ui/UIBattleOverlays.h"
#include "ui/UISystem.h"

#include <glm/geometric.hpp>

#include <cstdio>

namespace qorn {

namespace {

constexpr float kWalkStep = 0.1f;

bool Shown(const engine::Handle<engine::GameObject>& object) {
    return object && object->activeInHierarchy();
}

// Tells whether a button was found and pressed. A null object, or one without a button, gives
// false, which lets the caller go on with other play in the same frame.
bool Click(engine::GameObject* object) {
    engine::UIButton* button = object ? object->GetComponentInChildren<engine::UIButton>() : nullptr;
    if (!button)
        return false;
    button->OnClick();
    return true;
}

bool SceneReady() {
    return !Loading::isLoading && ScreenFade::isVisible() && !SceneLoad::instance().busy();
}

} // namespace

TutorialPlayer::TutorialPlayer()
    : fighter_(engine::EventBus::Global()) {}

TutorialPlayer& TutorialPlayer::Install() {
    engine::GameObject& object = engine::GameObject::Create("_TutorialPlayer");
    // The run crosses several scenes, so the object has to outlive each scene change.
    engine::DontDestroyOnLoad(object);
    return object.AddComponent<TutorialPlayer>();
}

void TutorialPlayer::Update() {
    if (ended_)
        return;
    const std::string& scene = SceneLoad::instance().sceneName();
    if (scene == Scenes::kCreateCharacter) {
        if (SceneReady())
            CreateHero();
    } else if (scene == Scenes::kTutorial) {
        if (Tutorial* stage = engine::FindObjectOfType<Tutorial>())
            PlayTutorial(*stage);
    } else if (scene == Scenes::kCheckpoint && SceneReady()) {
        // Set before Quit so that a further Update returns at once and neither prints nor quits
        // again.
        ended_ = true;
        std::printf("qorn: waiting for the player in \"%s\"\n", scene.c_str());
        engine::Engine::Current().Quit();
    }
}

void TutorialPlayer::CreateHero() {
    UISystem* ui = UISystem::instance();
    auto* panel = ui ? ui->FindPanel<UIPanelCreateCharacter>(UIPanelCreateCharacter::kName) : nullptr;
    if (heroAsked_ || !panel || !ui->IsActivePanel(UIPanelCreateCharacter::kName) || !panel->nameInput)
        return;
    // Set only after the checks above pass: a panel that isn't ready is tried again next frame, a
    // ready one is filled in once.
    heroAsked_ = true;
    // The first avatar and weapon as offered, a name, and confirm.
    panel->OnNext();
    panel->OnNext();
    panel->nameInput->SetValue("Aria");
    panel->OnNext();
}

void TutorialPlayer::PlayTutorial(Tutorial& stage) {
    const int step = stage.tutorial_stage_->eventIndex;
    if (step != lastStep_) {
        // lastStep_ starts at -1, so step 0 counts as a change too. Index 21, the script's end,
        // restarts the quiet count but isn't added to the steps seen.
        lastStep_ = step;
        quietFrames_ = 0;
        if (step < Battle::TutorialStage::kEventCount) {
            ++stepsSeen_;
            std::printf("qorn: tutorial step %d\n", step);
        }
    } else {
        ++quietFrames_;
    }
    // -1 means not cleared yet. Once at 0 the count grows every frame, and the equality test holds
    // only at 90, so the move to the hub is asked for at most once.
    if (clearedFrames_ >= 0) {
        // The clear's result panel is the player's to close; without one the run goes on to the hub
        // the way its close does.
        if (++clearedFrames_ == kQuietFrames && SceneLoad::instance().sceneName() == Scenes::kTutorial)
            SceneLoad::instance().MoveCheckpoint();
        return;
    }
    if (GameInfo::tutorialClear && exitTaken_) {
        clearedFrames_ = 0;
        std::printf("qorn: tutorial cleared after %d steps, reward of %zu items\n", stepsSeen_,
                    ActionManager::instance().tutorialRewardList.size());
        return;
    }
    if (!SceneReady() || AnswerPanel(stage))
        return;
    ServerSimulator& simulation = *stage.localGame->serverSimulator;
    if (simulation.isPlayBattle && stage.serverPlayer && stage.serverEnemy) {
        fighter_.Play(simulation, *stage.serverPlayer, *stage.serverEnemy);
        return;
    }
    if (stage.battleStartCoroutine.running()) {
        Walk(stage);
        return;
    }
    // Between lessons: on through the open way once the current step has nothing more to show.
    if (stage.isInBattle() || quietFrames_ < kQuietFrames || !stage.dungeonRoom || !stage.clientPlayer)
        return;
    engine::Collider* body = stage.clientPlayer->GetComponent<engine::Collider>();
    if (!body)
        return;
    // The first active portal is entered and the quiet count restarts, so the same step has to
    // stay quiet for another 90 frames before a portal is tried again.
    for (const auto& portal : stage.dungeonRoom->portals)
        if (portal && portal->gameObject().activeInHierarchy()) {
            portal->OnTriggerEnter(*body);
            quietFrames_ = 0;
            return;
        }
    engine::GameObject* exit = stage.dungeonRoom->checkpointSavePortal.Get();
    if (!exitTaken_ && exit && exit->activeInHierarchy())
        if (auto* save = exit->GetComponent<PortalSave>()) {
            exitTaken_ = true;
            save->OnTriggerEnter(*body);
        }
}

bool TutorialPlayer::AnswerPanel(Tutorial& stage) {
    UIPanelTutorial* panel = stage.tutorialPanel.Get();
    if (!panel)
        return false;
    if (Shown(panel->tutorialExplantion))
        return Click(panel->tutorialExplantion.Get());
    if (Shown(panel->nextTutorial))
        return Click(panel->nextTutorial.Get());
    return false;
}

void TutorialPlayer::Walk(Tutorial& stage) {
    ClientActor* player = stage.clientPlayer.Get();
    ClientActor* enemy = stage.clientEnemy.Get();
    if (!player || !enemy)
        return;
    // The height difference is dropped so the walk stays level. An offset of (3, 2, 4) becomes (3,
    // 0, 4) with length 5, and the player moves by (0.06, 0, 0.08). A zero offset is skipped
    // because it can't be normalized.
    glm::vec3 to = enemy->transform().position() - player->transform().position();
    to.y = 0.0f;
    if (glm::length(to) > 0.0f)
        player->transform().SetPosition(player->transform().position() + glm::normalize(to) * kWalkStep);
}

} // namespace qorn
