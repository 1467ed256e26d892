#pragma once

#include <array>
#include <charconv>
#include <string>
#include <string_view>

namespace qorn::HudNames {

// Events the HUD broadcasts or hears.
inline constexpr std::string_view kRequestReserveSkill = "RequestReserveSkill";
inline constexpr std::string_view kUpdateBattleTime = "UpdateBattleTime";
inline constexpr std::string_view kShowPause = "ShowPause";
inline constexpr std::string_view kMoveLobby = "MoveLobby";
inline constexpr std::string_view kMoveCheckpoint = "MoveCheckpoint";
inline constexpr std::string_view kPlayCameraBlur = "PlayCameraBlur";

// Templates the HUD spawns from the UI pool ("UI/" + name).
inline constexpr std::string_view kEffectIcon = "Effect";

// Panels.
inline constexpr std::string_view kPanelMain = "Panel Main";
inline constexpr std::string_view kPanelPause = "Panel Pause";

// Named parts of the main HUD.
inline constexpr std::string_view kPlayerStatus = "Player Status";
inline constexpr std::string_view kEnemyStatus = "Enemy Status";
inline constexpr std::string_view kChangeState = "Change State";
inline constexpr std::string_view kSkillController = "Skill Controller";
inline constexpr std::string_view kLeftSkillSlot = "Left SkillSlot";
inline constexpr std::string_view kRightSkillSlot = "Right SkillSlot";
inline constexpr std::string_view kCameraRotation = "Camera Rotation";
inline constexpr std::string_view kArenaScore = "Arena Score";

// Decimal text in a caller's buffer: no allocation for the numbers the HUD shows each frame.
inline std::string_view Decimal(int value, std::array<char, 16>& buffer) {
    const auto end = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value).ptr;
    return {buffer.data(), static_cast<std::size_t>(end - buffer.data())};
}

// "skill_" + the 1-based button number.
inline std::string SkillIcon(int number) {
    std::array<char, 16> digits;
    return std::string("skill_").append(Decimal(number, digits));
}

} // namespace qorn::HudNames
