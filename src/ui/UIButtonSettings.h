#pragma once

#include "engine/core/Component.h"

namespace qorn {

// A settings button: its click opens "Panel Settings".
class UIButtonSettings : public engine::Component {
public:
    static constexpr const char* kPanel = "Panel Settings";
    void OnClick();
};

void RegisterButtonSettings();

} // namespace qorn
