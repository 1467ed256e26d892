// Texts of numbers, times, ranks and prices, and the currency conversions.
#include "ui/Utility.h"

#include "data/Currency.h"
#include "data/GameData.h"
#include "data/RankScore.h"
#include "engine/base/Numbers.h"
#include "engine/text/Format.h"
#include "ui/UtilityLookup.h"

#include <algorithm>
#include <cmath>

namespace qorn {

using UtilityLookup::Text;
using UtilityLookup::TextFormat;

namespace {

// The parts of a span of seconds, each cut toward zero like a clock's fields.
struct TimeParts {
    int64_t days = 0;
    int64_t hours = 0;
    int64_t minutes = 0;
    int64_t seconds = 0;
    int64_t milliseconds = 0;
    double totalMinutes = 0.0;
};

// Example: 3725.5 seconds become 3725500 ms, which gives 1 hour, 2 minutes, 5 seconds and 500
// milliseconds, with 0 days. NaN and infinity give all zeros. A negative span makes its fields
// negative or zero: -61 gives -1 minute and -1 second.
TimeParts SplitSeconds(double seconds) {
    TimeParts parts;
    if (!std::isfinite(seconds)) {
        return parts;
    }
    // Spans are kept to the millisecond; a clamp keeps absurd inputs inside 64 bits.
    const double clamped = std::clamp(seconds, -9.0e12, 9.0e12);
    // Rounding happens once, before the split, so the fields agree with each other: 59.9996
    // seconds become 60000 ms and show as 1 minute 0 seconds, not as 59 seconds. The clamped limit
    // gives 9.0e15 ms, well inside int64_t.
    const int64_t ms = std::llround(clamped * 1000.0);
    parts.milliseconds = ms % 1000;
    parts.seconds = ms / 1000 % 60;
    parts.minutes = ms / 60000 % 60;
    parts.hours = ms / 3600000 % 24;
    parts.days = ms / 86400000;
    // Unlike the minutes field, this does not wrap at 60 and keeps its fraction.
    parts.totalMinutes = static_cast<double>(ms) / 60000.0;
    return parts;
}

} // namespace

std::string Utility::GetLevelText(int32_t level) {
    return "Lv" + std::to_string(level);
}

std::string Utility::GetEnhanceText(int32_t enhance) {
    return "+" + std::to_string(enhance);
}

int32_t Utility::GetCurrencyIDFromType(CurrencyType type) {
    return CurrencyItemId(type);
}

CurrencyType Utility::GetCurrencyType(int32_t id) {
    return CurrencyOfItemId(id);
}

CurrencyType Utility::GetCurrencyType(BuyType type) {
    return CurrencyOfBuyType(type);
}

// ---- times ----

std::string Utility::ConverTimeStore(double seconds) {
    const TimeParts parts = SplitSeconds(seconds);
    // Anything short of a full day, including zero, negative and non-finite spans, shows the
    // "under 1 day" text. Longer spans are cut to whole days: 90000 seconds show as 1.
    if (parts.days <= 0) {
        return TextFormat("time_day_under", 1);
    }
    return TextFormat("time_day", parts.days);
}

std::string Utility::ConvertTimeString(int32_t seconds) {
    const TimeParts parts = SplitSeconds(seconds);
    // Minutes wrap at 60 and hours are not shown, so this suits spans below one hour: 125 gives
    // "02:05", while 3600 would give "00:00".
    return engine::Format("{0:00}:{1:00}", parts.minutes, parts.seconds);
}

std::string Utility::ConverBattleTimeString(float seconds) {
    const TimeParts parts = SplitSeconds(seconds);
    // The third field counts hundredths of a second, hence the factor 0.1: 340 ms appear as 34.
    return engine::Format("{0:00}:{1:00}:{2:00}", parts.minutes, parts.seconds,
                          static_cast<double>(parts.milliseconds) * 0.1);
}

std::string Utility::ConvertTimeScore(double seconds, bool totalMin) {
    const TimeParts parts = SplitSeconds(seconds);
    std::string out;
    // With totalMin the hours are folded into the minutes: 3725 seconds give 62 minutes, against 2
    // without it. The 5 seconds are the same in both cases.
    const int64_t minutes = totalMin ? static_cast<int64_t>(parts.totalMinutes) : parts.minutes;
    if (minutes > 0) {
        out += TextFormat("time_m", minutes);
        out += ' ';
    }
    // Zero seconds are still written, so a span of exactly two minutes shows both parts and a span
    // of 0 does not come out blank.
    if (parts.seconds >= 0) {
        out += TextFormat("time_s", parts.seconds);
    }
    return out;
}

int32_t Utility::ConvertDayOfWeek(int32_t dayOfWeek) {
    // Shifts the week's start by one day: 0 becomes 6, 1 becomes 0 and 6 becomes 5. That turns
    // numbering with Sunday as 0 into numbering with Monday as 0. Negative input is treated like
    // 0.
    return dayOfWeek <= 0 ? 6 : dayOfWeek - 1;
}

std::string Utility::GetRankRemainSeasonTime(double seconds) {
    const TimeParts parts = SplitSeconds(seconds);
    std::string out;
    if (parts.days > 0) {
        out += TextFormat("time_day", parts.days);
    }
    // Hours and minutes appear together as soon as one of them is above zero, so 90000 seconds
    // show 1 day, 1 hour and 0 minutes. Exactly 86400 seconds show the day alone.
    if (parts.hours > 0 || parts.minutes > 0) {
        out +=
            engine::Format("{0} {1}", TextFormat("time_h", parts.hours), TextFormat("time_m", parts.minutes));
    }
    // Seconds are a fallback for the last minute, when no larger unit was written; 30 seconds left
    // show as 30 seconds.
    if (out.empty()) {
        out = TextFormat("time_s", parts.seconds);
    }
    return TextFormat("ranking_end_time", out);
}

// ---- ranks and records ----

std::string Utility::GetRankText(int32_t rank) {
    return TextFormat("rank_number", rank);
}

float Utility::GetPercent(int32_t count, int32_t maxCount) {
    // Guards the division and keeps the result from going below zero. There is no upper cap: 3 of
    // 2 gives 150.
    if (count <= 0 || maxCount <= 0) {
        return 0.0f;
    }
    return static_cast<float>(count) / static_cast<float>(maxCount) * 100.0f;
}

int32_t Utility::GetPercentInt(int32_t count, int32_t maxCount) {
    if (count <= 0 || maxCount <= 0) {
        return 0;
    }
    // Worked example: 1 of 8 is 12.5 and becomes 12, while 3 of 8 is 37.5 and becomes 38.
    const double percent = static_cast<double>(count) / static_cast<double>(maxCount) * 100.0;
    return static_cast<int32_t>(std::nearbyint(percent)); // the default rounding mode: halves to even
}

std::string Utility::GetRankAndPercentText(int32_t rank, int32_t count) {
    // A negative rank is shown as 0, and GetPercentInt also answers 0 for it. Rank 3 of 50 shows
    // 6%.
    return engine::Format("{0} ({1}%)", GetRankText(std::max(0, rank)), GetPercentInt(rank, count));
}

int64_t Utility::GetDungeonScoreToRankScore(int32_t id, int32_t dungeonScore) {
    return PackRankScore(id, dungeonScore);
}

std::array<int64_t, 2> Utility::GetRankScoreToDungeonScore(int64_t rankScore) {
    const UnpackedRankScore unpacked = UnpackRankScore(rankScore);
    // The order is fixed: the dungeon id at index 0, its score at index 1.
    return {unpacked.dungeonId, unpacked.dungeonScore};
}

std::string Utility::GetRankScoreText(RankType rankType, int64_t score) {
    // A score of zero or less counts as no record and gives an empty text; this also keeps such
    // values out of the unpacking below.
    if (score <= 0) {
        return {};
    }
    switch (rankType) {
    // Type1 scores hold a dungeon id and a dungeon score packed in one number and must be unpacked
    // before display. The scores of Type2 and Type3 are shown as they are.
    case RankType::Type1: {
        const UnpackedRankScore unpacked = UnpackRankScore(score);
        return engine::Format("{0} / {1}", GetDungeonName(unpacked.dungeonId),
                              TextFormat("area_record", unpacked.dungeonScore));
    }
    case RankType::Type2:
    case RankType::Type3:
        return TextFormat("challenge_record", score);
    default:
        return {};
    }
}

std::string Utility::GetRankConditionName(RankConditionType conditionType, int32_t conditionValue) {
    switch (conditionType) {
    case RankConditionType::Ranking:
        return TextFormat("rank_reward_type", conditionValue);
    case RankConditionType::Percent:
        return TextFormat("percent_reward_type", conditionValue);
    default:
        return {};
    }
}

// ---- prices and counts ----

std::string Utility::GetPurchasePriceName(int32_t productID) {
    ProductDataPtr product = GameData::instance().GetProductData(productID);
    if (!product) {
        return {};
    }
    return GetPurchasePriceName(product->buyType, product->price);
}

std::string Utility::GetPurchasePriceName(BuyType type, int32_t value) {
    // The value matters only in the default case; the AD and Cash texts ignore it.
    switch (type) {
    case BuyType::AD:
        return Text("ad_reward");
    case BuyType::Cash:
        // Real-money products have no price here: the offline store grants them at once.
        return Text("price_cash");
    default:
        return std::to_string(value);
    }
}

// An empty name means there is no icon to show. That holds for None, for Cash and for a buy type
// that maps to no currency.
std::string Utility::GetPurchasePriceSpriteName(BuyType type) {
    switch (type) {
    case BuyType::AD:
        return "AD_free";
    case BuyType::None:
    case BuyType::Cash:
        return {};
    default: {
        const CurrencyType currency = CurrencyOfBuyType(type);
        return currency == CurrencyType::None ? std::string() : GetCurrencyIcon(currency);
    }
    }
}

std::string Utility::GetPurchaseName(int32_t count, std::string_view name) {
    // The number pattern groups thousands, so 12000 is written as "12,000" before the name.
    return engine::Format("{0:#,#} {1}", count, name);
}

std::string Utility::GetCurrencyPurchaseName(CurrencyType type, int32_t count) {
    return GetPurchaseName(count, GetCurrencyName(type));
}

std::string Utility::GetOwnedItemCountText(int32_t count) {
    return TextFormat("combinable_count", count);
}

std::string Utility::GetPurchaseCountText(int32_t count) {
    return engine::Format("{0} {1}", TextFormat("count", count), Text("purchase"));
}

// Reads the number after the last blank: "Slot 12" gives 12. A name without a blank gives -1 even
// if it is all digits, and so does a last word that does not parse.
int32_t Utility::NameToInt(std::string_view name) {
    const std::size_t blank = name.rfind(' ');
    if (blank == std::string_view::npos) {
        return -1;
    }
    return engine::ParseInt(name.substr(blank + 1)).value_or(-1);
}

} // namespace qorn
