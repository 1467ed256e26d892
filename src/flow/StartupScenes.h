#pragma once

#include "engine/base/EventBus.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Sequence.h"
#include "flow/GameEscape.h"
#include "foundation/SingletonBuilder.h"
#include "stages/AvatarSelect.h"
#include "ui/UIPanelBase.h"
#include "ui/UIPanelLogin.h"

#include <string>
#include <vector>

namespace qorn {

// One offered choice of the character creation: a weapon or avatar design id, and whether it is free
// to choose (a locked one waits for a rewarded video).
struct AvatarSetting {
    int id = 0;
    bool unlock = false;
};

// The start-up road's fixed waits (the movie, the logo's fades and hold, the gate's and log-in's
// fades) are skipped when set: for measuring the cold start.
struct StartupRoad {
    static inline bool skipFixedWaits = false;
    static float Wait(float seconds) { return skipFixedWaits ? 0.0f : seconds; }
};

// "Panel CI": the intro movie, then the logo faded in, held and faded out, then a direct load of the
// next scene (no scene switch).
class UIPanelCI : public UIPanelBase {
public:
    static constexpr const char* kMovie = "downloaded on play 2 horizontal.mp4";

    engine::Handle<engine::GameObject> ci; // the logo; may be missing
    std::string nextScene = "Login";

    void OnActive() override;

private:
    engine::Sequence Run();
    void LoadNext();
    bool started_ = false;
};

// A stored UI language the table does not have gives way to the device's language when the game
// offers it, else English (and that choice is stored). Called once the panel manager has set it.
void RepairLanguage();

// The logo scene: soft restart of the services, settings applied, the logo panel shown.
class CI : public engine::Component {
public:
    engine::Handle<Util::SingletonBuilder> builder;

protected:
    void Start() override;

private:
    engine::Sequence Run();
};

// The policy gate: goes on to the log-in scene once the player has agreed ("qorn_policy_agree").
class Policy : public engine::Component {
public:
    void OnPolicyAgree();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

private:
    engine::Sequence Run();
    engine::EventSubscription agree_;
};

// The log-in scene: loads the saved account and waits for the tap on "Panel Login". The back key
// closes what is open over the log-in (the settings, a message box), never the log-in itself.
class Login : public engine::Component, public UIPanelLoginListener {
public:
    engine::Handle<UIPanelLogin> panel_login_;

    void OnLogin() override;

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    engine::Sequence Run();
    // A box over the log-in names the file the settings store set aside when it was opened.
    static void SaySettingsSetAside();
};

// The character creation scene: the offered weapons and avatars, the preview hero they dress, and the
// panel that makes the hero. The back key has no rule here.
class CreateCharacter : public AvatarSelectBase {
public:
    std::vector<AvatarSetting> weaponIds;
    std::vector<AvatarSetting> avatarIds;
    int startWeaponIndex = 0;
    int startAvatarIndex = 0;

    // The position of the first unlocked entry; index is left as it was when there is none.
    static void SearchStartIndex(const std::vector<AvatarSetting>& settingArray, int& index);

    void SpawnUI() override;

protected:
    void Awake() override;
};

void RegisterStartupScenes();

} // namespace qorn
