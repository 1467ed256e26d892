#pragma once

#include "engine/base/Callback.h"
#include "engine/core/Component.h"
#include "engine/ui/UITween.h"
#include "ui/PanelTypes.h"

#include <vector>

namespace qorn {

// The base of every panel: a scene object created from "UI/<panel name>" that the panel manager shows
// and hides. Showing plays the panel's tweens of its group forward; hiding with tweens plays them back
// and deactivates the panel once every one has run back to its start. Derived panels that override
// LateUpdate or OnDisable call the base's.
class UIPanelBase : public engine::Component {
public:
    // The tweens of defaultGroup on the panel and its active descendants, collected on creation.
    std::vector<engine::Handle<engine::UITweener>> tweeners;
    int defaultGroup = 1;
    engine::Transform* cachedTransform = nullptr;
    PanelType type = PanelType::None;
    PanelManageType manageType = PanelManageType::None;
    bool blockScreenOn = true;
    // Set by OnDeactive, cleared by OnActive.
    bool isDeactiveCall = false;

    // Activates the panel, runs OnActive, stops a running hide (its completion never runs) and plays the
    // tweens forward.
    void Show();
    // Immediately: OnDeactive, deactivation, then the callback. Otherwise, on an active panel, the
    // tweens run back first; on an inactive one nothing happens and the callback is dropped.
    void Hide(engine::Callback<> callback, bool immediate);
    // Starts the hide sequence: the tweens run back, then the panel deactivates and calls back. It is
    // checked once now and then after each frame's updates; it allocates nothing.
    void Deactive(engine::Callback<> callback);
    // Whether the hide sequence is running (the panel then takes no touches).
    bool isHiding() const { return hiding_; }

    // The panel was shown; derived panels call the base first.
    virtual void OnActive();
    // The panel was hidden, or its scene is unloading; derived panels call the base first.
    virtual void OnDeactive();
    // Run by the panel manager's clean-up after each scene load on "Panel Main" only: the HUD lets go
    // of what belonged to the old scene. Nothing by default.
    virtual void RemoveOnSceneLoad() {}

protected:
    void Awake() override;
    void LateUpdate() override;
    // The panel takes no touches for these seconds of real time (what a tap changed settles first,
    // so a double click's second tap does not act on it).
    void HoldTouches(float seconds);
    // A hide stops with the panel's deactivation (by whomever); derived panels call the base.
    void OnDisable() override;
    // Gathers the tweens and caches the transform.
    void CollectTweens();

private:
    bool AnyTweenRunning() const;
    void SetTakesTouches(bool takes);
    void FinishHide();

    engine::Callback<> hideCallback_;
    bool hiding_ = false;
    double holdUntil_ = 0.0; // real time the touch hold ends, 0 without one
};

} // namespace qorn
