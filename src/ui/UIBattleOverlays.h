#pragma once

#include "data/CharacterData.h"
#include "engine/base/EventBus.h"
#include "engine/core/Object.h"
#include "engine/core/Sequence.h"
#include "engine/ui/UILabel.h"
#include "ui/UIPanelBase.h"

#include <string>
#include <string_view>
#include <vector>

namespace qorn {

// The panels the stages lay over the play.

// Keeps game time paused while it is open. Every way out resumes it first: the buttons, the back key
// and any other hide (resuming twice is harmless).
class UIPanelPause : public UIPanelBase {
public:
    static constexpr std::string_view kName = "Panel Pause";
    void OnActive() override;
    void OnDeactive() override;
    void Resume();
    void Exit();
    void OnMoveCheckpoint();
};

// The HUD's pause button; "ShowPause" presses it too. Nothing happens during a scene load or a fade.
class UIButtonOpenPause : public engine::Component {
public:
    void OnClick();

protected:
    void OnEnable() override;
    void OnDisable() override { listener_.Reset(); }

private:
    engine::EventSubscription listener_;
};

class UIPanelCountdown : public UIPanelBase {
public:
    engine::Handle<engine::GameObject> root;
    engine::Handle<engine::UILabel> labelNumber;
    void OnEnable() override;
    // The numbers count down on real time (a paused game does not stop them), then the panel hides a
    // second of game time later.
    engine::Sequence Countdown(int count);
    void Play(int count) { StartCoroutine(Countdown(count)); }
};

class UIPanelAppearance : public UIPanelBase {
public:
    engine::Handle<engine::UILabel> labelName;
    engine::Handle<engine::GameObject> activeObject;
    void OnActive() override;
    void OnDeactive() override;
    void Setup(const MonsterData& data);
    void ShowText();
    void Skip();

private:
    engine::EventSubscription listener_;
};

class UIPanelHint : public UIPanelBase {
public:
    engine::Handle<engine::UILabel> label;
    void Setup(std::string_view localKey);
};

class UIPanelTutorial : public UIPanelBase {
public:
    engine::Handle<engine::GameObject> topMessage;
    engine::Handle<engine::UILabel> labelTopMessage;
    engine::Handle<engine::GameObject> nextTutorial;
    engine::Handle<engine::UILabel> labelNextTutorial;
    engine::Handle<engine::GameObject> tutorialExplantion;
    std::vector<engine::Handle<engine::GameObject>> explantionList;
    engine::Handle<engine::GameObject> currentExplantion;

    void SetupTopMessage(std::string_view text);
    void SetupNextTutorial(std::string_view text);
    void SetupExplantion(int index);
    void OnNextTutorial();
    void OnOK();

protected:
    void Awake() override;

private:
    engine::Sequence Explantion(int index);
};

class UIPanelGameEscape : public UIPanelBase {
public:
    void OnEscape();
    void OnClose();
};

class UIButtonEscape : public engine::Component {
public:
    void OnEscape();
};

void RegisterBattleOverlays();

} // namespace qorn
