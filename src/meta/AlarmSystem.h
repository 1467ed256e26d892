#pragma once

#include "engine/base/EventBus.h"

#include <array>
#include <cstdint>

namespace qorn {

// The red dots of the menus: one set of flags telling where something waits for the player, recomputed
// in one pass while the checkpoint hub or the lobby listens for item, currency, exp and mission changes.
class AlarmSystem {
public:
    enum class AlaramType : uint32_t {
        None = 0,
        UpgradeEquipment = 1,
        UpgradeAbility = 2,
        RewardMission = 4,
        RewardRanking = 8,
        RewardField = 16,
        GetNewWeapon = 32,
        GetNewAvatar = 64,
        StaminaProductPurchaseable = 128,
        ADProductPurchaseable = 256,
        DailyReward = 512,
    };
    static constexpr int32_t kStaminaProductId = 94001;

    AlarmSystem() = delete;

    // Refreshes the derived tables, recomputes every flag and broadcasts "UpdateAlarm".
    static void Update();
    static void AddListener();
    static void RemoveListener();
    // True when any of the asked bits is set.
    static bool GetAlarm(AlaramType type) { return (alarmFalg & static_cast<uint32_t>(type)) != 0; }
    static bool GetAlarm(uint32_t bits) { return (alarmFalg & bits) != 0; }

    static inline uint32_t alarmFalg = 0;

private:
    static inline std::array<engine::EventBus::ListenerId, 4> listeners_{};
    static inline bool listening_ = false;
};

constexpr uint32_t operator|(AlarmSystem::AlaramType a, AlarmSystem::AlaramType b) {
    return static_cast<uint32_t>(a) | static_cast<uint32_t>(b);
}

} // namespace qorn
