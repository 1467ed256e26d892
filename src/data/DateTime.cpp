/*
 * Supplies the current local time, splits it into calendar parts, turns it to and from fixed-width
 * text, and converts it to and from the system clock. Only the two clock conversions ask the C
 * library for a zone offset; the calendar and text functions do plain arithmetic on zone-less
 * values. LocalNow goes through ToLocalTime unless a replacement clock is held in the file-wide
 * pointer, in which case that clock's answer is returned as it is.
 */
#include "data/DateTime.h"

#include <cstdio>
#include <ctime>

namespace qorn {

namespace {

using std::chrono::microseconds;
using std::chrono::seconds;

LocalClock testClock = nullptr;

// The offset of local time from UTC at a moment, by the C library's zone rules.
seconds UtcOffsetAt(std::time_t when) {
    std::tm local{};
    // When the C library can't break the moment down, the offset counts as zero, so local time
    // then equals UTC.
    if (!localtime_r(&when, &local)) {
        return seconds{0};
    }
    return seconds{local.tm_gmtoff};
}

// Does no bounds check, so the caller must ensure that at + count stays within the text;
// ParseDateTime's length test of 19 does this. Signs and spaces fail like any other non-digit.
bool ReadDigits(std::string_view text, std::size_t at, std::size_t count, int& value) {
    value = 0;
    for (std::size_t i = at; i < at + count; ++i) {
        if (text[i] < '0' || text[i] > '9') {
            return false;
        }
        value = value * 10 + (text[i] - '0');
    }
    return true;
}

} // namespace

DateTime LocalNow() {
    if (testClock) {
        return testClock();
    }
    return ToLocalTime(std::chrono::system_clock::now());
}

void SetLocalClock(LocalClock clock) {
    testClock = clock;
}

int DayOfMonth(DateTime time) {
    std::chrono::year_month_day date{std::chrono::floor<std::chrono::days>(time)};
    return static_cast<int>(static_cast<unsigned>(date.day()));
}

int HourOfDay(DateTime time) {
    return static_cast<int>(std::chrono::floor<std::chrono::hours>(time - LocalMidnight(time)).count());
}

int MondayFirstWeekday(DateTime time) {
    std::chrono::weekday day{std::chrono::floor<std::chrono::days>(time)};
    // The library counts Sunday as 0, so the shift by 6 modulo 7 takes Monday 1 to 0 and Sunday 0
    // to 6.
    return static_cast<int>((day.c_encoding() + 6) % 7);
}

DateTime LocalMidnight(DateTime time) {
    return DateTime{std::chrono::floor<std::chrono::days>(time)};
}

DateTime NextDay(DateTime time) {
    return LocalMidnight(time) + std::chrono::days{1};
}

std::string FormatDateTime(DateTime time) {
    auto day = std::chrono::floor<std::chrono::days>(time);
    std::chrono::year_month_day date{day};
    // Since day was rounded down, time - day is never negative, even before 1970, and the clock
    // fields stay in range.
    std::chrono::hh_mm_ss clock{std::chrono::floor<seconds>(time - day)};
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02u-%02u %02d:%02d:%02d", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                  static_cast<int>(clock.hours().count()), static_cast<int>(clock.minutes().count()),
                  static_cast<int>(clock.seconds().count()));
    return text;
}

std::optional<DateTime> ParseDateTime(std::string_view text) {
    // 0123456789012345678
    // YYYY-MM-DD HH:MM:SS
    if (text.size() != 19 || text[4] != '-' || text[7] != '-' || text[10] != ' ' || text[13] != ':' ||
        text[16] != ':') {
        return std::nullopt;
    }
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    if (!ReadDigits(text, 0, 4, year) || !ReadDigits(text, 5, 2, month) || !ReadDigits(text, 8, 2, day) ||
        !ReadDigits(text, 11, 2, hour) || !ReadDigits(text, 14, 2, minute) ||
        !ReadDigits(text, 17, 2, second)) {
        return std::nullopt;
    }
    std::chrono::year_month_day date{std::chrono::year{year},
                                     std::chrono::month{static_cast<unsigned>(month)},
                                     std::chrono::day{static_cast<unsigned>(day)}};
    // A year of 0000 passes ok(), hence the separate test; ok() rejects month 13 or February 30.
    // Digits alone can't give a negative number, so the clock fields need only upper limits.
    if (year < 1 || !date.ok() || hour > 23 || minute > 59 || second > 59) {
        return std::nullopt;
    }
    return DateTime{std::chrono::local_days{date}} + std::chrono::hours{hour} + std::chrono::minutes{minute} +
           seconds{second};
}

DateTime ParseDateTimeOrMin(std::string_view text) {
    return ParseDateTime(text).value_or(kMinDateTime);
}

DateTime ToLocalTime(std::chrono::system_clock::time_point time) {
    // Caught before any arithmetic, because the clock's minimum would otherwise come out as an
    // ordinary date instead of kMinDateTime.
    if (time == std::chrono::system_clock::time_point::min()) {
        return kMinDateTime;
    }
    auto utc = std::chrono::time_point_cast<microseconds>(time);
    std::time_t whole = std::chrono::system_clock::to_time_t(time);
    return DateTime{utc.time_since_epoch() + UtcOffsetAt(whole)};
}

std::chrono::system_clock::time_point ToSystemTime(DateTime time) {
    using Clock = std::chrono::system_clock;
    if (time <= kMinDateTime) {
        return Clock::time_point::min();
    }
    // The system clock spans a few centuries around 1970; a saved date beyond that is held at its end.
    constexpr auto earliest =
        std::chrono::duration_cast<microseconds>(Clock::duration::min()) + std::chrono::hours{48};
    // The 48 hours at each end exceed any real zone offset, so subtracting one below can't push
    // the result out of the clock's range.
    constexpr auto latest =
        std::chrono::duration_cast<microseconds>(Clock::duration::max()) - std::chrono::hours{48};
    if (time.time_since_epoch() <= earliest) {
        return Clock::time_point::min();
    }
    if (time.time_since_epoch() >= latest) {
        return Clock::time_point::max();
    }
    // The offset that holds at that local time: first guess it from the local time read as UTC, then
    // correct once (enough across a daylight-saving change).
    microseconds local = time.time_since_epoch();
    std::time_t guess = std::chrono::duration_cast<seconds>(local).count();
    microseconds utc = local - UtcOffsetAt(guess);
    // Take a zone that moves from +1 to +2 hours at 01:00 UTC, and local 01:30. The guess reads it
    // as 01:30 UTC, finds +2 and gives 23:30 the day before; the offset there is +1, so this line
    // gives 00:30 UTC, which is right.
    utc = local - UtcOffsetAt(std::chrono::duration_cast<seconds>(utc).count());
    return Clock::time_point{std::chrono::duration_cast<Clock::duration>(utc)};
}

} // namespace qorn
