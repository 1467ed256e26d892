#pragma once

#include "engine/core/Component.h"

namespace qorn {

// A settings button, bound as "ShowPanel": the lobby's tabs are reset first (the settings cover the
// lobby's screens, which would stay open under them), then "Panel Settings" opens.
class UIButtonSettings : public engine::Component {
public:
    static constexpr const char* kPanel = "Panel Settings";
    void ShowPanel();
};

void RegisterButtonSettings();

} // namespace qorn
