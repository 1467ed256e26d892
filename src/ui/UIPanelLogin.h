#pragma once

#include "engine/core/Object.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "ui/UIPanelBase.h"

namespace qorn {

// Told when the player taps to log in (the log-in scene).
class UIPanelLoginListener {
public:
    virtual ~UIPanelLoginListener() = default;
    virtual void OnLogin() = 0;
};

// "Panel Login": waits for a tap and hands it to the log-in scene.
class UIPanelLogin : public UIPanelBase {
public:
    engine::Handle<engine::GameObject> buttonLogin;
    engine::Handle<engine::UILabel> labelState;

    // Stores the listener, shows "tap_to_connect" and the log-in button.
    void Setup(UIPanelLoginListener* listener);
    // The log-in button: tells the listener, when there is one.
    void Login();
    bool hasListener() const { return listener_ != nullptr; }
    // The listener is going away (its scene ends): the panel no longer tells it.
    void ForgetListener(const UIPanelLoginListener* listener) {
        if (listener_ == listener)
            listener_ = nullptr;
    }

private:
    UIPanelLoginListener* listener_ = nullptr; // the scene component; cleared when the panel hides
    void OnDeactive() override;
};

// "Panel Policy": the player agrees to the terms of service and the privacy policy, one button each;
// once both are pressed the panel broadcasts "PolicyAgree".
class UIPanelPolicy : public UIPanelBase {
public:
    engine::Handle<engine::UIButton> buttonService;
    engine::Handle<engine::UIButton> buttonPrivate;

    void OnCheckService();
    void OnCheckPrivate();
    void AgreeCheck();
    // Sets both buttons' enabled state.
    void OnButtonReset(bool reset);

private:
    bool agreed_ = false;
};

void RegisterStartupPanels();

} // namespace qorn
