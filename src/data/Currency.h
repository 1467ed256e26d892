#pragma once

#include "data/Enums.h"

#include <cstdint>

namespace qorn {

// How each currency appears elsewhere: the buy type that pays with it and its item id. One row per
// currency; every mapping between the three reads this table.
struct CurrencyRow {
    CurrencyType currency;
    BuyType buyType;
    int32_t itemId;
};

inline constexpr CurrencyRow kCurrencyRows[] = {
    {CurrencyType::Gold, BuyType::Gold, kGoldItemId},
    {CurrencyType::Cube, BuyType::Cube, kCubeItemId},
    {CurrencyType::AdvancedTicket, BuyType::AdvancedTicket, kAdvancedTicketItemId},
    {CurrencyType::Stamina, BuyType::Stamina, kStaminaItemId},
};

// 0 for a value with no row (None).
constexpr int32_t CurrencyItemId(CurrencyType type) {
    for (const CurrencyRow& row : kCurrencyRows) {
        if (row.currency == type) {
            return row.itemId;
        }
    }
    return 0;
}

// None for an id that is no currency.
constexpr CurrencyType CurrencyOfItemId(int32_t id) {
    for (const CurrencyRow& row : kCurrencyRows) {
        if (row.itemId == id) {
            return row.currency;
        }
    }
    return CurrencyType::None;
}

// None for the buy types that spend no currency (None, Cash, AD).
constexpr CurrencyType CurrencyOfBuyType(BuyType type) {
    for (const CurrencyRow& row : kCurrencyRows) {
        if (row.buyType == type) {
            return row.currency;
        }
    }
    return CurrencyType::None;
}

} // namespace qorn
