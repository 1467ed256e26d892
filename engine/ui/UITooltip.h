#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/UICamera.h"

namespace engine {

class UILabel;
class UIWidget;

// The single tooltip: a text (and whatever widgets are around it) shown at the last touch, fading in
// when it gets a text and out when the text is empty. Derived tooltips place themselves otherwise by
// overriding SetText.
class UITooltip : public Component {
public:
    Handle<UICamera> uiCamera;
    Handle<UILabel> text;
    // Alpha per second of unscaled time while fading.
    float appearSpeed = 10.0f;

    // The tooltip that Show and Hide act on: the one enabled last.
    static UITooltip* current;
    static void Show(std::string_view tooltipText);
    static void Hide() { Show({}); }

    virtual void SetText(std::string_view tooltipText);
    bool isVisible() const { return targetAlpha_ > 0.0f; }
    float currentAlpha() const { return currentAlpha_; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    // Sets the alpha of every widget of the tooltip.
    void SetAlpha(float alpha);

    float targetAlpha_ = 0.0f;
    float currentAlpha_ = 0.0f;
    std::vector<Handle<UIWidget>> widgets_;
};

// Reveals its label's text a few characters at a time (charsPerSecond, on unscaled time), keeping
// colour markup whole. Enabling it does not restart it; ResetToBeginning does, Finish shows all at
// once.
class UITypewriterEffect : public Component {
public:
    float charsPerSecond = 20.0f;

    void ResetToBeginning();
    void Finish();
    bool isActive() const { return active_; }

protected:
    void Awake() override;
    void Update() override;

private:
    void Show(std::size_t characters);

    std::string fullText_;
    float elapsed_ = 0.0f;
    std::size_t shown_ = 0;
    bool active_ = false;
};

} // namespace engine
