#pragma once

#include <cstdint>

namespace qorn {

// A panel's kind: which slot of the panel manager it takes when shown.
enum class PanelType : std::int32_t { None = 0, Main = 1, Popup = 2, ToolTip = 3, MainLobby = 4, Max = 5 };

// A panel's lifetime across scene loads: None is destroyed, DontDestory is kept and deactivated.
enum class PanelManageType : std::int32_t { None = 0, DontDestory = 1 };

// The buttons of a message box.
enum class MessageBoxType : std::int32_t { OK = 0, OKCANCEL = 1, YESNO = 2, YESNOCANCEL = 3 };

} // namespace qorn
