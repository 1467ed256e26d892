#pragma once

#include "data/EnumNames.h"

#include <cstdint>

namespace qorn {

// The enumerations that the design tables, the saved account and the battle share. Values are fixed:
// saved data stores names, but code compares numbers and some tables loop over ranges.

enum class WeaponType : int32_t { None = 0, Sword = 1, Polearm = 2, Axe = 3, OnehandSword = 4, Max = 5 };

enum class ArmorType : int32_t {
    Headgear = 0,
    Shoulders = 1,
    Chest = 2,
    Gloves = 3,
    Bracer = 4,
    Belt = 5,
    Leggings = 6,
    Boots = 7,
    Max = 8
};

enum class PartsType : int32_t {
    Headgear = 0,
    Shoulders = 1,
    Chest = 2,
    Gloves = 3,
    Bracer = 4,
    Belt = 5,
    Leggings = 6,
    Boots = 7,
    Avatar = 8,
    Weapon = 9,
    Max = 10
};

enum class ItemType : int32_t {
    None = 0,
    Weapon = 1,
    Armor = 2,
    Avatar = 3,
    Combinable = 4,
    Consumable = 5,
    Currency = 6,
    Exp = 7,
    Ability = 8,
    Max = 9
};

enum class CurrencyType : int32_t { None = 0, Gold = 1, Cube = 2, AdvancedTicket = 3, Stamina = 4 };

enum class BuyType : int32_t {
    None = 0,
    Cash = 1,
    Cube = 2,
    Gold = 3,
    Stamina = 4,
    AdvancedTicket = 5,
    AD = 6
};

enum class ProductType : int32_t {
    None = 0,
    Cube = 1,
    Gold = 2,
    Package = 3,
    Avatar = 4,
    Weapon = 5,
    Stamina = 6,
    CashPackage = 7
};

// The real-money store products, by the store's product identifiers.
enum class AcquireCashType : int32_t {
    None = -1,
    cube_30 = 0,
    cube_100 = 1,
    cube_300 = 2,
    cube_500 = 3,
    cube_1000 = 4,
    cube_2000 = 5,
    package_starter = 6,
    package_growth = 7,
    package_premium = 8,
    pass_weekly = 9,
    pass_monthly = 10,
    remove_ads = 11
};

enum class ConsumableType : int32_t {
    None = 0,
    Attack = 1,
    Defence = 2,
    Healing = 3,
    Experience = 4,
    ClearTicket = 5,
    Revive = 6
};

enum class EffectType : int32_t { None = 0, Buff = 1, Debuff = 2 };

enum class MissionType : int32_t { None = 0, Daily = 1, Weekly = 2 };

// The mission and achievement counter kinds.
enum class CompleteType : int32_t {
    None = 0,
    ConnectTime,
    DailyMissionClearCount,
    WeeklyMissionClearCount,
    AdvancedPlayCount,
    AdvancedTreasureBoxCount,
    PVEClearCount,
    PVEPlayCount,
    ConsumableUseCount,
    StageClear,
    MonsterKillCount,
    TreasureBoxCount,
    DefenceCount,
    CounterAttackCount,
    Slot01Count,
    Slot02Count,
    Slot03Count,
    Slot04Count,
    GoldBuyCount,
    StaminaBuyCount,
    CubeUseCount,
    GoldUseCount,
    ViewAdCount,
    AddAdvancedTicketCount,
    LevelUp,
    CharacterLevel,
    RebornCount,
    ArmsLevelUp,
    ArmsGradeUp,
    ArmsUpgrade,
    ArmsEnhanceGrade,
    ArmsEnhanceCount,
    ArmsGradeMax,
    ArmsLevelMax,
    Grade1PartsCount,
    Grade2PartsCount,
    Grade3PartsCount,
    Grade4PartsCount,
    Grade5PartsCount,
    AbilityStatsLevelUpCount,
    AbilityStatsGradeUpCount,
    AbilityStatsTypeCount,
    BuyWeeklyFlat,
    BuyMonthFlat,
    InfinitePoint,
    InfinitePlayCount,
    ChampionPoint,
    ChampionPlayCount
};
static_assert(static_cast<int32_t>(CompleteType::ChampionPlayCount) == 47);

enum class RankType : int32_t { Type1 = 0, Type2 = 1, Type3 = 2 };

enum class RankConditionType : int32_t { Ranking = 0, Percent = 1 };

enum class UpgradeType : int32_t { None = 0, Grade = 1, Level = 2, Enhance = 3 };

enum class TeamType : int32_t { None = 0, Red = 1, Blue = 2 };

enum class GameMode : int32_t { None = 0, PVE = 1, PVP = 2 };

enum class GiftRewardType : int32_t { Event = 0, SystemCheck = 1, Special = 2, CrossPromotion = 3 };

// Flags.
enum class AttackType : int32_t {
    None = 0,
    Physics = 1,
    Pure = 2,
    Penetration = 4,
    Dot = 8,
    Interrupt = 16,
    Fake = 32
};

// Flags.
enum class DamageType : int32_t {
    None = 0,
    Physics = 1,
    Pure = 2,
    Penetration = 4,
    Dot = 8,
    Interrupt = 16,
    Critical = 32,
    Hit = 64,
    Miss = 128,
    Invincible = 256,
    Defence = 512,
    PerfectDefence = 1024,
    Fake = 2048
};

// Flags: the depth of a field clear.
enum class FieldClearType : int32_t { None = 0, Depth_1 = 1, Depth_2 = 2, Depth_3 = 4 };

// Flags: the stars of a dungeon clear.
enum class ClearRewardConditionType : int32_t {
    None = 0,
    NormalClear = 1,
    ClearinOneMinute = 2,
    ClearinHpPercent = 4
};

enum class EnterDirection : int32_t { None = 0, Left = 1, Top = 2, Right = 3, Bottom = 4 };

// Bit operators for the flag enumerations.
#define QORN_FLAG_OPERATORS(E)                                                                               \
    constexpr E operator|(E a, E b) {                                                                        \
        return static_cast<E>(static_cast<int32_t>(a) | static_cast<int32_t>(b));                            \
    }                                                                                                        \
    constexpr E operator&(E a, E b) {                                                                        \
        return static_cast<E>(static_cast<int32_t>(a) & static_cast<int32_t>(b));                            \
    }                                                                                                        \
    constexpr E operator~(E a) {                                                                             \
        return static_cast<E>(~static_cast<int32_t>(a));                                                     \
    }                                                                                                        \
    constexpr E& operator|=(E& a, E b) {                                                                     \
        return a = a | b;                                                                                    \
    }                                                                                                        \
    constexpr E& operator&=(E& a, E b) {                                                                     \
        return a = a & b;                                                                                    \
    }

QORN_FLAG_OPERATORS(AttackType)
QORN_FLAG_OPERATORS(DamageType)
QORN_FLAG_OPERATORS(FieldClearType)
QORN_FLAG_OPERATORS(ClearRewardConditionType)

#undef QORN_FLAG_OPERATORS

// ---- name tables -------------------------------------------------------------------------------------

#define QORN_ENUM_NAMES(E, ...)                                                                              \
    template <>                                                                                              \
    struct EnumNames<E> {                                                                                    \
        static constexpr std::string_view typeName = #E;                                                     \
        static constexpr EnumEntry<E> entries[] = {__VA_ARGS__};                                             \
    };

// clang-format off
#define QORN_N(name) EnumEntry<Self>{#name, Self::name}

#define Self WeaponType
QORN_ENUM_NAMES(WeaponType, QORN_N(None), QORN_N(Sword), QORN_N(Polearm), QORN_N(Axe), QORN_N(OnehandSword), QORN_N(Max))
#undef Self
#define Self ArmorType
QORN_ENUM_NAMES(ArmorType, QORN_N(Headgear), QORN_N(Shoulders), QORN_N(Chest), QORN_N(Gloves), QORN_N(Bracer),
                QORN_N(Belt), QORN_N(Leggings), QORN_N(Boots), QORN_N(Max))
#undef Self
#define Self PartsType
QORN_ENUM_NAMES(PartsType, QORN_N(Headgear), QORN_N(Shoulders), QORN_N(Chest), QORN_N(Gloves), QORN_N(Bracer),
                QORN_N(Belt), QORN_N(Leggings), QORN_N(Boots), QORN_N(Avatar), QORN_N(Weapon), QORN_N(Max))
#undef Self
#define Self ItemType
QORN_ENUM_NAMES(ItemType, QORN_N(None), QORN_N(Weapon), QORN_N(Armor), QORN_N(Avatar), QORN_N(Combinable),
                QORN_N(Consumable), QORN_N(Currency), QORN_N(Exp), QORN_N(Ability), QORN_N(Max))
#undef Self
#define Self CurrencyType
QORN_ENUM_NAMES(CurrencyType, QORN_N(None), QORN_N(Gold), QORN_N(Cube), QORN_N(AdvancedTicket), QORN_N(Stamina))
#undef Self
#define Self BuyType
QORN_ENUM_NAMES(BuyType, QORN_N(None), QORN_N(Cash), QORN_N(Cube), QORN_N(Gold), QORN_N(Stamina),
                QORN_N(AdvancedTicket), QORN_N(AD))
#undef Self
#define Self ProductType
QORN_ENUM_NAMES(ProductType, QORN_N(None), QORN_N(Cube), QORN_N(Gold), QORN_N(Package), QORN_N(Avatar),
                QORN_N(Weapon), QORN_N(Stamina), QORN_N(CashPackage))
#undef Self
#define Self AcquireCashType
QORN_ENUM_NAMES(AcquireCashType, QORN_N(None), QORN_N(cube_30), QORN_N(cube_100), QORN_N(cube_300), QORN_N(cube_500),
                QORN_N(cube_1000), QORN_N(cube_2000), QORN_N(package_starter), QORN_N(package_growth),
                QORN_N(package_premium), QORN_N(pass_weekly), QORN_N(pass_monthly), QORN_N(remove_ads))
#undef Self
#define Self ConsumableType
QORN_ENUM_NAMES(ConsumableType, QORN_N(None), QORN_N(Attack), QORN_N(Defence), QORN_N(Healing), QORN_N(Experience),
                QORN_N(ClearTicket), QORN_N(Revive))
#undef Self
#define Self EffectType
QORN_ENUM_NAMES(EffectType, QORN_N(None), QORN_N(Buff), QORN_N(Debuff))
#undef Self
#define Self MissionType
QORN_ENUM_NAMES(MissionType, QORN_N(None), QORN_N(Daily), QORN_N(Weekly))
#undef Self
#define Self CompleteType
QORN_ENUM_NAMES(CompleteType, QORN_N(None), QORN_N(ConnectTime), QORN_N(DailyMissionClearCount),
                QORN_N(WeeklyMissionClearCount), QORN_N(AdvancedPlayCount), QORN_N(AdvancedTreasureBoxCount),
                QORN_N(PVEClearCount), QORN_N(PVEPlayCount), QORN_N(ConsumableUseCount), QORN_N(StageClear),
                QORN_N(MonsterKillCount), QORN_N(TreasureBoxCount), QORN_N(DefenceCount), QORN_N(CounterAttackCount),
                QORN_N(Slot01Count), QORN_N(Slot02Count), QORN_N(Slot03Count), QORN_N(Slot04Count),
                QORN_N(GoldBuyCount), QORN_N(StaminaBuyCount), QORN_N(CubeUseCount), QORN_N(GoldUseCount),
                QORN_N(ViewAdCount), QORN_N(AddAdvancedTicketCount), QORN_N(LevelUp), QORN_N(CharacterLevel),
                QORN_N(RebornCount), QORN_N(ArmsLevelUp), QORN_N(ArmsGradeUp), QORN_N(ArmsUpgrade),
                QORN_N(ArmsEnhanceGrade), QORN_N(ArmsEnhanceCount), QORN_N(ArmsGradeMax), QORN_N(ArmsLevelMax),
                QORN_N(Grade1PartsCount), QORN_N(Grade2PartsCount), QORN_N(Grade3PartsCount),
                QORN_N(Grade4PartsCount), QORN_N(Grade5PartsCount), QORN_N(AbilityStatsLevelUpCount),
                QORN_N(AbilityStatsGradeUpCount), QORN_N(AbilityStatsTypeCount), QORN_N(BuyWeeklyFlat),
                QORN_N(BuyMonthFlat), QORN_N(InfinitePoint), QORN_N(InfinitePlayCount), QORN_N(ChampionPoint),
                QORN_N(ChampionPlayCount))
#undef Self
#define Self RankType
QORN_ENUM_NAMES(RankType, QORN_N(Type1), QORN_N(Type2), QORN_N(Type3))
#undef Self
#define Self RankConditionType
QORN_ENUM_NAMES(RankConditionType, QORN_N(Ranking), QORN_N(Percent))
#undef Self
#define Self UpgradeType
QORN_ENUM_NAMES(UpgradeType, QORN_N(None), QORN_N(Grade), QORN_N(Level), QORN_N(Enhance))
#undef Self
#define Self TeamType
QORN_ENUM_NAMES(TeamType, QORN_N(None), QORN_N(Red), QORN_N(Blue))
#undef Self
#define Self GameMode
QORN_ENUM_NAMES(GameMode, QORN_N(None), QORN_N(PVE), QORN_N(PVP))
#undef Self
#define Self GiftRewardType
QORN_ENUM_NAMES(GiftRewardType, QORN_N(Event), QORN_N(SystemCheck), QORN_N(Special), QORN_N(CrossPromotion))
#undef Self
#define Self AttackType
QORN_ENUM_NAMES(AttackType, QORN_N(None), QORN_N(Physics), QORN_N(Pure), QORN_N(Penetration), QORN_N(Dot),
                QORN_N(Interrupt), QORN_N(Fake))
#undef Self
#define Self DamageType
QORN_ENUM_NAMES(DamageType, QORN_N(None), QORN_N(Physics), QORN_N(Pure), QORN_N(Penetration), QORN_N(Dot),
                QORN_N(Interrupt), QORN_N(Critical), QORN_N(Hit), QORN_N(Miss), QORN_N(Invincible), QORN_N(Defence),
                QORN_N(PerfectDefence), QORN_N(Fake))
#undef Self
#define Self FieldClearType
QORN_ENUM_NAMES(FieldClearType, QORN_N(None), QORN_N(Depth_1), QORN_N(Depth_2), QORN_N(Depth_3))
#undef Self
#define Self ClearRewardConditionType
QORN_ENUM_NAMES(ClearRewardConditionType, QORN_N(None), QORN_N(NormalClear), QORN_N(ClearinOneMinute),
                QORN_N(ClearinHpPercent))
#undef Self
#define Self EnterDirection
QORN_ENUM_NAMES(EnterDirection, QORN_N(None), QORN_N(Left), QORN_N(Top), QORN_N(Right), QORN_N(Bottom))
#undef Self
// clang-format on

#undef QORN_N
#undef QORN_ENUM_NAMES

// The four weapon kinds in the order the game lists them (tables, loading, screens).
inline constexpr WeaponType kWeaponTypes[] = {WeaponType::Sword, WeaponType::Axe, WeaponType::Polearm,
                                              WeaponType::OnehandSword};

// The eight armour types in slot order.
inline constexpr ArmorType kArmorTypes[] = {ArmorType::Headgear, ArmorType::Shoulders, ArmorType::Chest,
                                            ArmorType::Gloves,   ArmorType::Bracer,    ArmorType::Belt,
                                            ArmorType::Leggings, ArmorType::Boots};

// The design ids under which the currencies appear as items.
inline constexpr int32_t kCubeItemId = 91000;
inline constexpr int32_t kGoldItemId = 92000;
inline constexpr int32_t kAdvancedTicketItemId = 93000;
inline constexpr int32_t kStaminaItemId = 94000;

} // namespace qorn
