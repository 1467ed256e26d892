/*
 * Pins the arithmetic of the eight-field CharacterStats and the behaviour of the enum helpers with
 * exact expected values. The numeric tests tell apart three conversions: a number is truncated
 * before it is added, a product is rounded with halves going to even, and a result too large for
 * 32 bits either wraps or is held at the limit, depending on the operation. The enum tests cover
 * flag sets, directions and the mapping between names and values.
 */
#include "data/CharacterStats.h"
#include "data/QornEnum.h"

#include <gtest/gtest.h>

#include <limits>

namespace qorn {
namespace {

// Filling all eight fields alike lets one comparison show that an operator treats each field the
// same way.
CharacterStats All(int32_t value) {
    return CharacterStats(value, value, value, value, value, value, value, value);
}

TEST(CharacterStats, ElementWiseOperators) {
    CharacterStats a(1, 2, 3, 4, 5, 6, 7, 8);
    CharacterStats b(8, 7, 6, 5, 4, 3, 2, 1);
    EXPECT_EQ(a + b, All(9));
    EXPECT_EQ(a - b, CharacterStats(-7, -5, -3, -1, 1, 3, 5, 7));
    EXPECT_EQ(a * b, CharacterStats(8, 14, 18, 20, 20, 18, 14, 8));
    EXPECT_EQ(a, CharacterStats(1, 2, 3, 4, 5, 6, 7, 8)); // operands are left alone
    CharacterStats c = a;
    c.Clear();
    EXPECT_EQ(c, CharacterStats());
}

// Truncation goes towards zero, for negative numbers too: -1.99 counts as -1, so 10 + -1.99 is 9
// and 10 - -1.99 is 11. Rounding down would give 8 and 12.
TEST(CharacterStats, NumberIsTruncatedBeforeAddingOrSubtracting) {
    for (auto [number, added] : {std::pair(1.99f, 1), {2.9f, 2}, {-0.5f, 0}, {-1.99f, -1}, {0.0f, 0}}) {
        EXPECT_EQ(All(10) + number, All(10 + added)) << number;
        EXPECT_EQ(All(10) - number, All(10 - added)) << number;
    }
}

TEST(CharacterStats, ProductWithANumberRoundsHalvesToEven) {
    struct Case {
        int32_t field;
        float number;
        int32_t result;
    };
    // Halves go to the even neighbour: 2.5 becomes 2 and 3.5 becomes 4. The case 350 x 0.01 needs
    // the product taken as a float, which lands on 3.5 and gives 4; in double precision 0.01f
    // leaves it just under 3.5, which would give 3.
    for (Case c : {Case{5, 0.5f, 2},
                   {7, 0.5f, 4},
                   {1, 0.5f, 0},
                   {3, 0.5f, 2},
                   {-5, 0.5f, -2},
                   {-7, 0.5f, -4},
                   {10, 0.26f, 3},
                   {250, 0.01f, 2},
                   {350, 0.01f, 4},
                   {4, 1.5f, 6}}) {
        EXPECT_EQ((All(c.field) * c.number).hp, c.result) << c.field << " x " << c.number;
    }
}

TEST(CharacterStats, ExtremeValuesStayDefined) {
    CharacterStats big = All(std::numeric_limits<int32_t>::max());
    EXPECT_EQ((big + All(1)).hp, std::numeric_limits<int32_t>::min()); // 32-bit wrap, as the integers do
    // Unlike the integer sum above, a product beyond the range, here about 8.6e9, is held at the
    // maximum.
    EXPECT_EQ((big * 4.0f).hp, std::numeric_limits<int32_t>::max());
    EXPECT_EQ((All(0) + 1e20f).hp, std::numeric_limits<int32_t>::max()); // the number is held in range
}

TEST(QornEnum, HasIsASubsetTest) {
    using D = DamageType;
    // Has asks whether all bits of the second argument are in the first, so the empty set None is
    // contained in anything, and 4 does not contain 5 because bit 0 is missing.
    EXPECT_TRUE(QornEnum::Has(D::Hit | D::Physics, D::Hit));
    EXPECT_FALSE(QornEnum::Has(D::Hit, D::Hit | D::Physics));
    EXPECT_TRUE(QornEnum::Has(D::Fake, D::None));
    EXPECT_TRUE(QornEnum::Has(D::Fake, D::Fake));
    EXPECT_FALSE(QornEnum::Has(D::Fake, D::Fake | D::Hit));
    EXPECT_TRUE(QornEnum::Has(AttackType::Physics | AttackType::Fake, AttackType::Fake));
    EXPECT_TRUE(QornEnum::Has(5, 4));
    EXPECT_FALSE(QornEnum::Has(4, 5));
    EXPECT_EQ(QornEnum::Include(AttackType::None, AttackType::Penetration), AttackType::Penetration);
    EXPECT_EQ(QornEnum::Exclude(D::Hit | D::Critical, D::Critical), D::Hit);
    // Is demands equality, so an extra flag makes it false where Has would be true.
    EXPECT_TRUE(QornEnum::Is(D::Hit, D::Hit));
    EXPECT_FALSE(QornEnum::Is(D::Hit | D::Critical, D::Hit));
}

TEST(QornEnum, IndexAndOppositeDirection) {
    EXPECT_EQ(QornEnum::GetIndex(FieldClearType::Depth_3), 2);
    EXPECT_EQ(QornEnum::GetIndex(FieldClearType::Depth_2), 1);
    EXPECT_EQ(QornEnum::GetIndex(FieldClearType::Depth_1), 0);
    // With several flags set, the lowest one decides the index.
    EXPECT_EQ(QornEnum::GetIndex(FieldClearType::Depth_1 | FieldClearType::Depth_3), 0);
    EXPECT_EQ(QornEnum::ReserveDirection(EnterDirection::Left), EnterDirection::Right);
    EXPECT_EQ(QornEnum::ReserveDirection(EnterDirection::Top), EnterDirection::Bottom);
    EXPECT_EQ(QornEnum::ReserveDirection(EnterDirection::Right), EnterDirection::Left);
    EXPECT_EQ(QornEnum::ReserveDirection(EnterDirection::Bottom), EnterDirection::Top);
    EXPECT_EQ(QornEnum::ReserveDirection(EnterDirection::None), EnterDirection::None);
    // A value outside the enum is turned into None rather than passed through.
    EXPECT_EQ(QornEnum::ReserveDirection(static_cast<EnterDirection>(7)), EnterDirection::None);
}

TEST(EnumNames, NamesRoundTripAndUnnamedValuesPrintAsNumbers) {
    EXPECT_EQ(EnumName(CompleteType::ChampionPlayCount), "ChampionPlayCount");
    EXPECT_EQ(EnumFromName<CompleteType>("Slot03Count"), CompleteType::Slot03Count);
    EXPECT_EQ(static_cast<int>(CompleteType::Slot03Count), 16);
    EXPECT_EQ(EnumToString(static_cast<WeaponType>(9)), "9");
    // A combination of flags has no single name, so EnumName gives empty text; EnumToString is the
    // one that falls back to the number.
    EXPECT_EQ(EnumName(DamageType::Hit | DamageType::Physics), "");
    EXPECT_EQ(static_cast<int>(EnumFromName<AcquireCashType>("remove_ads").value()), 11);
}

} // namespace
} // namespace qorn
