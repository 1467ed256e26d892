#pragma once

#include "ui/UIPanelBase.h"

namespace qorn {

// "Panel Connecting": shown while the game waits on a service; it hides itself once disableCount
// seconds of game time have passed (a paused game stops the count). Each activation counts afresh.
class UIPanelConnecting : public UIPanelBase {
public:
    bool autoDisable = true;
    float disableCount = 10.0f;

protected:
    void OnEnable() override;

private:
    engine::Sequence AutoDisable();
};

} // namespace qorn
