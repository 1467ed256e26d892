#pragma once

// The HUD of a duel without a stage (the test arena's window, the HUD tests and benchmarks): a UI root
// with its camera, the game's HUD bound to the duel's two fighters, and the skill requests of the HUD
// handed to the duel's own battle.

#include "engine/base/EventBus.h"
#include "engine/core/Object.h"

#include <memory>

namespace engine {
class GameObject;
}

namespace qorn {

class ArenaDuel;
class ClientSimulator;
struct MonsterData;
class PlayerCamera;
class UIActorStatus;
class UIChangeState;
class UIRagePoint;
class UISkillController;
class UICameraRotation;
class UIPanelMain;

class ArenaHud {
public:
    // Shows the game's main HUD through the panel manager (made from "UI/UISystem" when none exists);
    // binds nothing yet.
    ArenaHud();
    ArenaHud(const ArenaHud&) = delete;
    ArenaHud& operator=(const ArenaHud&) = delete;
    ~ArenaHud();

    // Binds the HUD to the duel's player (remote id 0) and monster (1) as a stage does at battle start.
    // `record` names the monster on its plate.
    void Bind(ArenaDuel& duel, ClientSimulator& presentation, PlayerCamera* camera,
              const MonsterData* record = nullptr);

    // The duel's battle clock reaches the HUD's clock through the game's bus.
    void ShowBattleTime(float seconds);

    engine::GameObject* panel() const { return panel_.Get(); }
    UIPanelMain* main() const;
    UISkillController* skillBar() const;
    UIChangeState* stanceSelector() const;
    UIActorStatus* playerStatus() const;
    UIActorStatus* enemyStatus() const;
    UIRagePoint* ragePoint() const;
    UICameraRotation* cameraRotation() const;

private:
    engine::Handle<engine::GameObject> panel_;
    engine::EventSubscription requests_;
    engine::EventBus::Key battleTime_;
};

} // namespace qorn
