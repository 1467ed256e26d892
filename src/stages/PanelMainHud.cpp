/*
 * Passes what a stage wants to show on its HUD to the main panel component, so stage code depends
 * only on the StageHud interface. MakePanelMainHud builds the adapter from the panel's transform.
 * Each override then asks the handle for the panel and does nothing when it is gone, so a stage
 * can keep calling after the panel was destroyed.
 */
#include "stages/PlayerCamera.h"
#include "stages/StageHud.h"
#include "ui/HudNames.h"
#include "ui/UIHudCounters.h"
#include "ui/UIPanelMain.h"

namespace qorn {

namespace {

// The stage's HUD calls on the game's main panel.
class PanelMainHud final : public StageHud {
public:
    // The reference guarantees a panel at construction only. Later calls go through the handle
    // again and must not cache the pointer it returns.
    explicit PanelMainHud(UIPanelMain& panel)
        : panel_(&panel) {}

    void ChangeLayer(SceneLayerType layer, bool skipTween) override {
        if (UIPanelMain* p = panel_.Get())
            p->ChangeLayer(layer, skipTween);
    }
    void Deactive() override { Call(&UIPanelMain::Deactive); }
    void SetupPlayer(ClientActor* actor) override {
        if (UIPanelMain* p = panel_.Get())
            p->SetupPlayer(actor);
    }
    void SetupPlayerState(const std::shared_ptr<ServerActor>& serverActor) override {
        if (UIPanelMain* p = panel_.Get())
            p->SetupPlayerState(serverActor);
    }
    void SetupSkillController(ClientActor* actor) override {
        if (UIPanelMain* p = panel_.Get())
            p->SetupSkillController(actor);
    }
    // The name and face sprite are views handed straight on without a copy, so the caller's text
    // must stay alive through the call.
    void SetupEnemy(std::string_view name, int level, std::string_view faceSprite,
                    ClientActor* actor) override {
        if (UIPanelMain* p = panel_.Get())
            p->SetupEnemy(name, level, faceSprite, actor);
    }
    void SetupConsumableList(const std::vector<std::int32_t>& list) override {
        if (UIPanelMain* p = panel_.Get())
            p->SetupConsumableList(list);
    }
    // Only the panel is checked here; a null actor or camera is passed on as it is.
    void SetupJoystick(ClientActor* actor, PlayerCamera* camera) override {
        if (UIPanelMain* p = panel_.Get())
            p->SetupJoystick(actor, camera);
    }
    void SetupCameraRotation(PlayerCamera* camera) override {
        if (UIPanelMain* p = panel_.Get())
            p->SetupCameraRotation(camera);
    }
    void SetupRoomProgress(std::string_view name) override {
        if (UIPanelMain* p = panel_.Get())
            p->SetupRoomProgress(name);
    }
    void SetupCheckpointAlarm(std::string_view name) override {
        if (UIPanelMain* p = panel_.Get())
            p->SetupCheckpointAlarm(name);
    }
    // The depth goes to a score part that is looked up by name on each call. When the lookup finds
    // none, the depth is dropped and not kept for later.
    void SetupArenaDepth(int depth) override {
        if (UIPanelMain* p = panel_.Get())
            if (UIArenaScore* score = p->FindPartComponent<UIArenaScore>(HudNames::kArenaScore))
                score->SetupDepth(depth);
    }
    void ShowJoystick() override { Call(&UIPanelMain::ShowJoystick); }
    void HideJoystck() override { Call(&UIPanelMain::HideJoystck); }
    void SetActiveChangeState(bool active) override {
        if (UIPanelMain* p = panel_.Get())
            p->SetActiveChangeState(active);
    }
    void SetActiveTreasrueCount(bool active) override {
        if (UIPanelMain* p = panel_.Get())
            p->SetActiveTreasrueCount(active);
    }
    void SetupPlayerStatus(std::string_view name, int level) override {
        if (UIPanelMain* p = panel_.Get())
            p->SetupPlayerStatus(name, level);
    }
    void SetActiveRoomProgress(bool active) override {
        if (UIPanelMain* p = panel_.Get())
            p->SetActiveRoomProgress(active);
    }

private:
    // Holds the null check for panel methods without arguments or result; those with arguments
    // repeat the check themselves.
    void Call(void (UIPanelMain::*call)()) {
        if (UIPanelMain* p = panel_.Get())
            (p->*call)();
    }
    engine::Handle<UIPanelMain> panel_; // the panel may go before the stage
};

} // namespace

// Returns null when the transform's object carries no UIPanelMain, so callers must test the result
// before using it.
std::shared_ptr<StageHud> MakePanelMainHud(engine::Transform& panel) {
    UIPanelMain* main = panel.gameObject().GetComponent<UIPanelMain>();
    return main ? std::make_shared<PanelMainHud>(*main) : nullptr;
}

} // namespace qorn
