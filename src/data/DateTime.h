#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace qorn {

// A wall-clock time of the device's local time, with no zone, in microseconds. The meta systems and the
// saved account work in it; microseconds keep comparisons between times of one run exact while the
// saved text holds whole seconds.
using DateTime = std::chrono::local_time<std::chrono::microseconds>;

// The minimum date-time, 0001-01-01 00:00:00, which stands for "never".
inline constexpr DateTime kMinDateTime{std::chrono::local_days{std::chrono::year{1} / 1 / 1}};

// The current local time (or the test clock's, while one is set).
DateTime LocalNow();
// A clock that answers in place of the device's; nullptr gives the device's back.
using LocalClock = DateTime (*)();
void SetLocalClock(LocalClock clock);

// The saved form of a date: "YYYY-MM-DD HH:MM:SS", to the second (sub-seconds dropped), the same in
// every locale. Years 1 to 9999.
std::string FormatDateTime(DateTime time);
// The saved form back; nothing for text that is not one (a field out of range included).
std::optional<DateTime> ParseDateTime(std::string_view text);
// The lenient reading: text that is not a date gives the minimum date-time.
DateTime ParseDateTimeOrMin(std::string_view text);

// Calendar parts of a local time. Local times carry no zone, so a day is always 24 hours long here and
// "midnight" and "the next day" stay right across daylight-saving changes.
int DayOfMonth(DateTime time);         // 1..31
int HourOfDay(DateTime time);          // 0..23
int MondayFirstWeekday(DateTime time); // Monday 0 .. Sunday 6
DateTime LocalMidnight(DateTime time); // 00:00 of the time's date
DateTime NextDay(DateTime time);       // 00:00 of the date after the time's

// Between the system clock and local time (the minimum date-time and the clock's minimum stand for
// each other).
DateTime ToLocalTime(std::chrono::system_clock::time_point time);
std::chrono::system_clock::time_point ToSystemTime(DateTime time);

} // namespace qorn
