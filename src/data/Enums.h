/*
 * Defines the shared enumerations together with the name tables that EnumFromName, EnumName and
 * EnumToString search, so a value and its spelling can't drift apart. Each list macro is handed to
 * QORN_ENUM, which expands it twice. Lists that overlap are built from a common sublist, which
 * keeps their numbers equal: ArmorType and PartsType agree on 0 to 7, AttackType and DamageType on
 * the bits up to 16. Above those, the same number can mean different things: 32 is Fake in
 * AttackType but Critical in DamageType. The helper macros are undefined after the last list, so a
 * new enumeration has to go before that point.
 */
#pragma once

#include "data/EnumNames.h"

#include <cstdint>

namespace qorn {

// The enumerations that the design tables, the saved account and the battle share. Values are fixed:
// saved data stores names, but code compares numbers and some tables loop over ranges.

// Each enumeration is written once, as a list of V(name[, value]) lines that QORN_ENUM expands into
// both the enumeration and its name table (EnumNames<E>, declaration order). A value without a number
// follows the one before it, as in any enumeration.
#define QORN_ENUM_MEMBER(name, ...) name __VA_OPT__(= __VA_ARGS__),
// Turns V(Sword, 1) into EnumEntry<Self>{"Sword", Self::Sword}, with the number dropped, since the
// enumerator already carries it. The text is the identifier exactly as written, so renaming an
// enumerator also changes the name that tables and saved data must spell. Self is needed because
// this macro is not told which enumeration it serves; the alias inside EnumNames supplies it.
#define QORN_ENUM_ENTRY(name, ...) EnumEntry<Self>{#name, Self::name},
// LIST is the name of a list macro, called once with each helper above, so both expansions see the
// same lines in the same order. The trailing comma each helper leaves is legal in an enumerator
// list and in an array initialiser. The fixed int32_t base makes every 32-bit number a valid
// value, which the flag enumerations rely on: Physics | Dot is 9, a value with no entry, so
// EnumName gives empty text and EnumToString gives "9". The macro must be used inside namespace
// qorn, where EnumNames is declared.
#define QORN_ENUM(E, LIST)                                                                                   \
    enum class E : int32_t { LIST(QORN_ENUM_MEMBER) };                                                       \
    template <>                                                                                              \
    struct EnumNames<E> {                                                                                    \
        using Self = E;                                                                                      \
        static constexpr std::string_view typeName = #E;                                                     \
        static constexpr EnumEntry<E> entries[] = {LIST(QORN_ENUM_ENTRY)};                                   \
    };

// clang-format off
#define QORN_WEAPON_TYPE_VALUES(V) \
    V(None, 0) \
    V(Sword, 1) \
    V(Polearm, 2) \
    V(Axe, 3) \
    V(OnehandSword, 4) \
    V(Max, 5)
// The real weapons are 1 to 4; None and Max bound them, so a loop over the numbers starts at 1 and
// stops before Max. Both bounds are also in the name table, so EnumFromName accepts "None" and
// "Max", and a reader that wants a real weapon has to exclude them itself. Number order is not
// listing order: by number Polearm comes before Axe, while kWeaponTypes puts Axe first.
QORN_ENUM(WeaponType, QORN_WEAPON_TYPE_VALUES)

// The eight armour slots, which the equipment parts begin with.
#define QORN_ARMOR_SLOT_VALUES(V) \
    V(Headgear, 0) \
    V(Shoulders, 1) \
    V(Chest, 2) \
    V(Gloves, 3) \
    V(Bracer, 4) \
    V(Belt, 5) \
    V(Leggings, 6) \
    V(Boots, 7)

#define QORN_ARMOR_TYPE_VALUES(V) \
    QORN_ARMOR_SLOT_VALUES(V) \
    V(Max, 8)
QORN_ENUM(ArmorType, QORN_ARMOR_TYPE_VALUES)

#define QORN_PARTS_TYPE_VALUES(V) \
    QORN_ARMOR_SLOT_VALUES(V) \
    V(Avatar, 8) \
    V(Weapon, 9) \
    V(Max, 10)
QORN_ENUM(PartsType, QORN_PARTS_TYPE_VALUES)

#define QORN_ITEM_TYPE_VALUES(V) \
    V(None, 0) \
    V(Weapon, 1) \
    V(Armor, 2) \
    V(Avatar, 3) \
    V(Combinable, 4) \
    V(Consumable, 5) \
    V(Currency, 6) \
    V(Exp, 7) \
    V(Ability, 8) \
    V(Max, 9)
QORN_ENUM(ItemType, QORN_ITEM_TYPE_VALUES)

#define QORN_CURRENCY_TYPE_VALUES(V) \
    V(None, 0) \
    V(Gold, 1) \
    V(Cube, 2) \
    V(AdvancedTicket, 3) \
    V(Stamina, 4)
QORN_ENUM(CurrencyType, QORN_CURRENCY_TYPE_VALUES)

#define QORN_BUY_TYPE_VALUES(V) \
    V(None, 0) \
    V(Cash, 1) \
    V(Cube, 2) \
    V(Gold, 3) \
    V(Stamina, 4) \
    V(AdvancedTicket, 5) \
    V(AD, 6)
QORN_ENUM(BuyType, QORN_BUY_TYPE_VALUES)

#define QORN_PRODUCT_TYPE_VALUES(V) \
    V(None, 0) \
    V(Cube, 1) \
    V(Gold, 2) \
    V(Package, 3) \
    V(Avatar, 4) \
    V(Weapon, 5) \
    V(Stamina, 6) \
    V(CashPackage, 7)
QORN_ENUM(ProductType, QORN_PRODUCT_TYPE_VALUES)

// The real-money store products, by the store's product identifiers.
#define QORN_ACQUIRE_CASH_TYPE_VALUES(V) \
    V(None, -1) \
    V(cube_30, 0) \
    V(cube_100, 1) \
    V(cube_300, 2) \
    V(cube_500, 3) \
    V(cube_1000, 4) \
    V(cube_2000, 5) \
    V(package_starter, 6) \
    V(package_growth, 7) \
    V(package_premium, 8) \
    V(pass_weekly, 9) \
    V(pass_monthly, 10) \
    V(remove_ads, 11)
QORN_ENUM(AcquireCashType, QORN_ACQUIRE_CASH_TYPE_VALUES)

#define QORN_CONSUMABLE_TYPE_VALUES(V) \
    V(None, 0) \
    V(Attack, 1) \
    V(Defence, 2) \
    V(Healing, 3) \
    V(Experience, 4) \
    V(ClearTicket, 5) \
    V(Revive, 6)
QORN_ENUM(ConsumableType, QORN_CONSUMABLE_TYPE_VALUES)

#define QORN_EFFECT_TYPE_VALUES(V) \
    V(None, 0) \
    V(Buff, 1) \
    V(Debuff, 2)
QORN_ENUM(EffectType, QORN_EFFECT_TYPE_VALUES)

#define QORN_MISSION_TYPE_VALUES(V) \
    V(None, 0) \
    V(Daily, 1) \
    V(Weekly, 2)
QORN_ENUM(MissionType, QORN_MISSION_TYPE_VALUES)

// The mission and achievement counter kinds.
#define QORN_COMPLETE_TYPE_VALUES(V) \
    V(None, 0) \
    V(ConnectTime) \
    V(DailyMissionClearCount) \
    V(WeeklyMissionClearCount) \
    V(AdvancedPlayCount) \
    V(AdvancedTreasureBoxCount) \
    V(PVEClearCount) \
    V(PVEPlayCount) \
    V(ConsumableUseCount) \
    V(StageClear) \
    V(MonsterKillCount) \
    V(TreasureBoxCount) \
    V(DefenceCount) \
    V(CounterAttackCount) \
    V(Slot01Count) \
    V(Slot02Count) \
    V(Slot03Count) \
    V(Slot04Count) \
    V(GoldBuyCount) \
    V(StaminaBuyCount) \
    V(CubeUseCount) \
    V(GoldUseCount) \
    V(ViewAdCount) \
    V(AddAdvancedTicketCount) \
    V(LevelUp) \
    V(CharacterLevel) \
    V(RebornCount) \
    V(ArmsLevelUp) \
    V(ArmsGradeUp) \
    V(ArmsUpgrade) \
    V(ArmsEnhanceGrade) \
    V(ArmsEnhanceCount) \
    V(ArmsGradeMax) \
    V(ArmsLevelMax) \
    V(Grade1PartsCount) \
    V(Grade2PartsCount) \
    V(Grade3PartsCount) \
    V(Grade4PartsCount) \
    V(Grade5PartsCount) \
    V(AbilityStatsLevelUpCount) \
    V(AbilityStatsGradeUpCount) \
    V(AbilityStatsTypeCount) \
    V(BuyWeeklyFlat) \
    V(BuyMonthFlat) \
    V(InfinitePoint) \
    V(InfinitePlayCount) \
    V(ChampionPoint) \
    V(ChampionPlayCount)
QORN_ENUM(CompleteType, QORN_COMPLETE_TYPE_VALUES)
static_assert(static_cast<int32_t>(CompleteType::ChampionPlayCount) == 47);

// There is no None here, so zero is a real value. GameData::EnumParse falls back to zero for an
// unknown name unless asked for nothing, and would therefore answer Type1, which can't be told
// from a genuine "Type1". The same holds for the other lists whose zero is a real member, such as
// AcquireCashType, where None is -1 and zero is cube_30.
#define QORN_RANK_TYPE_VALUES(V) \
    V(Type1, 0) \
    V(Type2, 1) \
    V(Type3, 2)
// Lookup by name is exact, so "Type1" matches but "type1" and "0" do not. A number outside the
// list, such as 3, can still be held after a cast; it has no name, and EnumToString writes it as
// "3".
QORN_ENUM(RankType, QORN_RANK_TYPE_VALUES)

#define QORN_RANK_CONDITION_TYPE_VALUES(V) \
    V(Ranking, 0) \
    V(Percent, 1)
QORN_ENUM(RankConditionType, QORN_RANK_CONDITION_TYPE_VALUES)

#define QORN_UPGRADE_TYPE_VALUES(V) \
    V(None, 0) \
    V(Grade, 1) \
    V(Level, 2) \
    V(Enhance, 3)
QORN_ENUM(UpgradeType, QORN_UPGRADE_TYPE_VALUES)

#define QORN_TEAM_TYPE_VALUES(V) \
    V(None, 0) \
    V(Red, 1) \
    V(Blue, 2)
QORN_ENUM(TeamType, QORN_TEAM_TYPE_VALUES)

#define QORN_GAME_MODE_VALUES(V) \
    V(None, 0) \
    V(PVE, 1) \
    V(PVP, 2)
QORN_ENUM(GameMode, QORN_GAME_MODE_VALUES)

#define QORN_GIFT_REWARD_TYPE_VALUES(V) \
    V(Event, 0) \
    V(SystemCheck, 1) \
    V(Special, 2) \
    V(CrossPromotion, 3)
QORN_ENUM(GiftRewardType, QORN_GIFT_REWARD_TYPE_VALUES)

// The kind flags of a hit, which an attack and the damage it does share bit for bit.
#define QORN_HIT_KIND_VALUES(V) \
    V(None, 0) \
    V(Physics, 1) \
    V(Pure, 2) \
    V(Penetration, 4) \
    V(Dot, 8) \
    V(Interrupt, 16)

// Flags.
#define QORN_ATTACK_TYPE_VALUES(V) \
    QORN_HIT_KIND_VALUES(V) \
    V(Fake, 32)
QORN_ENUM(AttackType, QORN_ATTACK_TYPE_VALUES)

// Flags.
#define QORN_DAMAGE_TYPE_VALUES(V) \
    QORN_HIT_KIND_VALUES(V) \
    V(Critical, 32) \
    V(Hit, 64) \
    V(Miss, 128) \
    V(Invincible, 256) \
    V(Defence, 512) \
    V(PerfectDefence, 1024) \
    V(Fake, 2048)
QORN_ENUM(DamageType, QORN_DAMAGE_TYPE_VALUES)

// Flags: the depth of a field clear.
#define QORN_FIELD_CLEAR_TYPE_VALUES(V) \
    V(None, 0) \
    V(Depth_1, 1) \
    V(Depth_2, 2) \
    V(Depth_3, 4)
QORN_ENUM(FieldClearType, QORN_FIELD_CLEAR_TYPE_VALUES)

// Flags: the stars of a dungeon clear.
#define QORN_CLEAR_REWARD_CONDITION_TYPE_VALUES(V) \
    V(None, 0) \
    V(NormalClear, 1) \
    V(ClearinOneMinute, 2) \
    V(ClearinHpPercent, 4)
QORN_ENUM(ClearRewardConditionType, QORN_CLEAR_REWARD_CONDITION_TYPE_VALUES)

#define QORN_ENTER_DIRECTION_VALUES(V) \
    V(None, 0) \
    V(Left, 1) \
    V(Top, 2) \
    V(Right, 3) \
    V(Bottom, 4)
QORN_ENUM(EnterDirection, QORN_ENTER_DIRECTION_VALUES)
// clang-format on

#undef QORN_ENUM
#undef QORN_ENUM_ENTRY
#undef QORN_ENUM_MEMBER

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

// The four weapon kinds in the order the game lists them (tables, loading, screens).
inline constexpr WeaponType kWeaponTypes[] = {WeaponType::Sword, WeaponType::Axe, WeaponType::Polearm,
                                              WeaponType::OnehandSword};

// The eight armour types in slot order.
inline constexpr ArmorType kArmorTypes[] = {ArmorType::Headgear, ArmorType::Shoulders, ArmorType::Chest,
                                            ArmorType::Gloves,   ArmorType::Bracer,    ArmorType::Belt,
                                            ArmorType::Leggings, ArmorType::Boots};

// The design ids under which the currencies appear as items.
inline constexpr int32_t kCubeItemId = 91000;
// Currency.h pairs these ids with the currency and buy types, so
// CurrencyItemId(CurrencyType::Gold) gives 92000 and CurrencyOfItemId(92000) gives Gold. The four
// ids must stay distinct, because that search returns the first matching row, and non-zero,
// because zero is its answer for a currency with no row.
inline constexpr int32_t kGoldItemId = 92000;
// Go through the Currency.h table rather than casting between the enumerations: AdvancedTicket is
// 3 in CurrencyType but 5 in BuyType, so a cast of the currency would give BuyType::Gold.
inline constexpr int32_t kAdvancedTicketItemId = 93000;
inline constexpr int32_t kStaminaItemId = 94000;

} // namespace qorn
