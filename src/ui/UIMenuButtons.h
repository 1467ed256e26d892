#pragma once

#include "engine/base/EventBus.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/UILabel.h"

#include <string>

namespace qorn {

// Buttons bound in panel templates: the checkpoint hub's menu, town, web page, social (the settings
// button is ui/UIButtonSettings.h).

class UICheckpointMenu : public engine::Component {
public:
    engine::Handle<engine::GameObject> buttonPackage;
    // Whether the store offers a special package now; the start-up binds it to the store (none: no
    // package).
    static inline bool (*hasSpecialPackage)() = nullptr;

    void Refresh();
    void OnMovePakageShopInLobby();
    void OnMoveChallengeInLobby();
    void OnMoveLobby();
    void OnShowEvent() {}

protected:
    void OnEnable() override;
    void OnDisable() override { listener_.Reset(); }

private:
    engine::EventSubscription listener_;
};

class UIButtonTown : public engine::Component {
public:
    void OnClick();
};

class UIButtonOpenURL : public engine::Component {
public:
    std::string url_;
    void OnClick();
};

class UISocialButtons : public engine::Component {
public:
    engine::Handle<engine::GameObject> googleAchievementUI;
    // The offline game has no social service: the view opens nothing.
    void ShowAchievementsUI() {}

protected:
    void OnEnable() override;
};

// The level marker of menu content; an entry with none of its parts is an NPC's.
class UIContentLevel : public engine::Component {
public:
    int id = 0;
    engine::Handle<engine::GameObject> open;
    engine::Handle<engine::GameObject> close;
    engine::Handle<engine::UILabel> labelLevel;
    bool isNPC = false;

protected:
    void Awake() override { isNPC = !open && !close && !labelLevel; }
    void OnEnable() override;
    void OnDisable() override { listener_.Reset(); }

private:
    engine::EventSubscription listener_;
};

void RegisterMenuButtons();

} // namespace qorn
