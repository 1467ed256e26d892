#pragma once

// The stages of the play scenes. StageBase builds the scene's world object, the stage camera and the
// HUD and owns the back-key handler; GameStage adds the one local battle of the scene and the steps
// that bring the player and the opponent face to face before a duel (approach, appearance, charge).

#include "battle/LocalGame.h"
#include "data/CharacterData.h"
#include "engine/base/EventBus.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "flow/GameEscape.h"
#include "stages/StageHud.h"

#include <glm/vec3.hpp>

#include <memory>
#include <string_view>
#include <vector>

namespace qorn {

class ClientActor;
class ClientSimulator;
class DungeonRoom;
class PlayerCamera;
class ServerActor;

class StageBase : public engine::Component {
public:
    StageBase();
    ~StageBase() override;

    engine::Handle<ClientActor> clientPlayer;
    engine::Handle<engine::GameObject> background;
    engine::Handle<PlayerCamera> playerCamera;
    std::shared_ptr<StageHud> mainPanel;
    GameEscape escape;

    // The HUD made over "Panel Main" when a stage shows it; tests put their own in.
    static inline StageHudFactory hudFactory = &MakePanelMainHud;

    // Replaces the world object with a copy of the template at `path` (null when it is missing).
    virtual void SpawnBackground(std::string_view path);
    virtual void SpawnPlayer() {}
    virtual void SpawnUI();
    void SpawnPlayerCamera(int camViewType);
    void InitializeEscape(GameEscape::EscapeType type);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
};

class GameStage : public StageBase {
public:
    GameStage();
    ~GameStage() override;

    std::shared_ptr<ClientSimulator> presentation;
    std::unique_ptr<LocalGame> localGame;
    engine::Handle<ClientActor> clientEnemy;
    std::shared_ptr<ServerActor> serverPlayer;
    std::shared_ptr<ServerActor> serverEnemy;
    SceneLayerType saftyType = SceneLayerType::SafetyRoom;
    SceneLayerType battleType = SceneLayerType::BattleRoom;
    DungeonRoom* dungeonRoom = nullptr; // on the current background; cleared with it
    bool isPlayingAppearance = false;
    engine::SequenceHandle battleStartCoroutine, battleEventCoroutine, battleAppearCoroutine;

    static constexpr float kReadyDistance = 10.0f;
    static constexpr float kEngageDistance = 5.5f;
    static constexpr float kChargeStopDistance = 1.0f;
    static constexpr float kStartRage = 8000.0f;

    void SpawnBackground(std::string_view path) override;
    glm::vec3 battleMoveDirection() const;
    bool isInBattle() const { return isInBattle_; }
    void SetBattleState(bool state) { isInBattle_ = state; }
    void SkipAppearance() { isPlayingAppearance = false; }

    engine::Sequence PlayAppearance(MonsterDataPtr monsterData);
    engine::Sequence BattleStart(MonsterDataPtr monsterData);
    engine::Sequence BattleEvent(glm::vec3 moveDirection);
    virtual void OnStartBattle() {}

    // The player's pair in the battle from these stats: 8000 rage on both sides, tagged "Player".
    void CreatePlayer(const CharacterStats& stats);
    // The same with the consumables the player carries into the battle.
    void CreatePlayer(const CharacterStats& stats, const std::vector<int32_t>& consumables);
    // Stops the approach, charge and appearance that still run.
    void StopBattleSequences();
    // The revival of the player on "RequestRevival": the same duel goes on 1 s later.
    void Revival(bool isAD);
    // Adds to the run's figures what the duel's result holds beyond what was added for it before, so
    // that a duel finished again after a revival counts its time and damage once.
    void AddDuelFigures(const BattleResult& result);
    // Resets what was added for the current duel (a new duel starts its clock and results at zero).
    void ClearDuelFigures();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;
    // The engage's stop of the stick, the camera's reference direction and the stick's hiding.
    void EngageControls();
    // The HUD of a run over "Panel Main": the in-game and battle-count panels, the safety room's layer,
    // the hero's bar, the run's consumables and the camera drag; the movement stick when the hero walks
    // by it.
    void SpawnRunHud(bool withStick);
    // A room change under the screen fade: out, the unused assets dropped, the room built by `build`
    // with the camera frozen, the treasure pop-up of the room left hidden, then in. With standIdle the
    // simulated hero stands idle before the build.
    engine::Sequence RebuildRoomUnderFade(engine::Callback<> build, bool standIdle);
    // The HUD's battle set-up of an engage.
    void SetupBattleHud(const MonsterData& monsterData);
    // After a won duel: the camera back to its default view, the HUD to the safety room with the stick.
    void ShowSafetyAfterBattle();
    // Whether the presented player stands idle again (or is gone): the end of a battle's aftermath.
    bool PlayerStandsIdle() const;
    // After the approach's HUD set-up, before the run-in (not after an appearance).
    virtual void OnApproachHud() {}

    bool isInBattle_ = false;

private:
    engine::Sequence RestartBattle();
    engine::EventSubscription skipAppearance_;
    int addedDamage_ = 0;
};

} // namespace qorn
