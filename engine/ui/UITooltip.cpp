/*
 * Fades a group of widgets in and out around one text label, and reveals another label's text step
 * by step. Static calls reach the tooltip through the shared pointer current, which enabling and
 * disabling maintain. SetText sets the words, the place and a target alpha; Update then moves the
 * real alpha towards that target frame by frame. The typewriter works from a saved copy of the
 * whole text and cuts it anew from the start at each step.
 */
#include "engine/ui/UITooltip.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/text/Unicode.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIWidget.h"

namespace engine {

namespace {

// Takes the text between the brackets: "-" or six or eight hex digits count, so "[ff0000]" is a
// token while "[OK]" is revealed letter by letter.
bool IsMarkup(std::string_view inner) {
    if (inner == "-") {
        return true;
    }
    return (inner.size() == 6 || inner.size() == 8) && std::all_of(inner.begin(), inner.end(), [](char c) {
               return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
           });
}

} // namespace

UITooltip* UITooltip::current = nullptr;

void UITooltip::Show(std::string_view tooltipText) {
    if (current != nullptr) {
        current->SetText(tooltipText);
    }
}

void UITooltip::SetText(std::string_view tooltipText) {
    UILabel* label = text.Get();
    if (label == nullptr || tooltipText.empty()) {
        // A label that exists keeps its old words here, so they stay readable during the fade-out.
        targetAlpha_ = 0.0f;
        return;
    }
    label->SetText(tooltipText);
    targetAlpha_ = 1.0f;
    UICamera* camera =
        uiCamera.Get() != nullptr ? uiCamera.Get() : UICamera::FindCameraForLayer(gameObject().layer());
    if (camera != nullptr) {
        const glm::vec3 at = camera->ScreenToWorldPoint(UICamera::lastTouchPosition);
        transform().SetPosition({at.x, at.y, transform().position().z});
    }
}

void UITooltip::Awake() {
    // Collected once, inactive objects included; widgets added later do not fade with the rest.
    for (UIWidget* widget : gameObject().GetComponentsInChildren<UIWidget>(true)) {
        widgets_.emplace_back(widget);
    }
    if (!uiCamera) {
        uiCamera = Handle<UICamera>(UICamera::FindCameraForLayer(gameObject().layer()));
    }
    SetAlpha(0.0f);
}

void UITooltip::OnEnable() {
    current = this;
}

void UITooltip::OnDisable() {
    // A tooltip enabled later may have taken over, and it must stay reachable.
    if (current == this) {
        current = nullptr;
    }
}

void UITooltip::Update() {
    if (currentAlpha_ == targetAlpha_) {
        return;
    }
    // At 10 per second a frame of 0.016 s moves 0.16. From 0.9 the min stops at exactly 1, so the
    // equality test above ends the fade.
    const float step = appearSpeed * Time::unscaledDeltaTime();
    currentAlpha_ = targetAlpha_ > currentAlpha_ ? std::min(targetAlpha_, currentAlpha_ + step)
                                                 : std::max(targetAlpha_, currentAlpha_ - step);
    SetAlpha(currentAlpha_);
}

void UITooltip::SetAlpha(float alpha) {
    currentAlpha_ = alpha;
    for (const auto& handle : widgets_) {
        if (UIWidget* widget = handle.Get()) {
            widget->SetAlpha(alpha);
        }
    }
}

void UITypewriterEffect::Awake() {
    if (const auto* label = GetComponent<UILabel>()) {
        fullText_ = label->text();
    }
}

void UITypewriterEffect::ResetToBeginning() {
    // Mid-reveal the label shows a part: keep the whole text taken before.
    if (const auto* label = GetComponent<UILabel>(); label != nullptr && !active_) {
        fullText_ = label->text();
    }
    elapsed_ = 0.0f;
    // Set before Show, which clears it again at once when the text is empty.
    active_ = true;
    Show(0);
}

void UITypewriterEffect::Finish() {
    if (!active_) {
        return;
    }
    active_ = false;
    if (auto* label = GetComponent<UILabel>()) {
        label->SetText(fullText_);
    }
}

void UITypewriterEffect::Update() {
    if (!active_) {
        return;
    }
    elapsed_ += Time::unscaledDeltaTime();
    // At 20 characters per second, 0.26 s gives 5. A negative speed counts as 0, because a
    // negative float has no valid conversion to size_t.
    const auto wanted = static_cast<std::size_t>(std::floor(elapsed_ * std::max(charsPerSecond, 0.0f)));
    if (wanted != shown_) {
        Show(wanted);
    }
}

void UITypewriterEffect::Show(std::size_t characters) {
    shown_ = characters;
    auto* label = GetComponent<UILabel>();
    if (label == nullptr) {
        return;
    }
    // Walk the text: markup tokens are copied whole and count as nothing.
    std::size_t i = 0;
    std::size_t counted = 0;
    while (i < fullText_.size() && counted < characters) {
        if (fullText_[i] == '[') {
            const std::size_t close = fullText_.find(']', i);
            if (close != std::string::npos &&
                IsMarkup(std::string_view(fullText_).substr(i + 1, close - i - 1))) {
                i = close + 1;
                continue;
            }
        }
        // The loop relies on this to move i past one whole code point, so that the cut falls
        // between characters.
        DecodeUtf8At(fullText_, i);
        ++counted;
    }
    label->SetText(std::string_view(fullText_).substr(0, i));
    if (i >= fullText_.size()) {
        active_ = false;
    }
}

} // namespace engine
