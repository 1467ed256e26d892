#include "data/DateTime.h"

#include <gtest/gtest.h>

namespace qorn {
namespace {

using namespace std::chrono;

TEST(DateTimeTest, SavedFormRoundTripsToTheSecond) {
    const DateTime time = DateTime{local_days{year{2026} / 12 / 27}} + hours{7} + minutes{5} + seconds{9} +
                          microseconds{654321};
    EXPECT_EQ(FormatDateTime(time), "2026-12-27 07:05:09");
    EXPECT_EQ(ParseDateTime("2026-12-27 07:05:09"), floor<seconds>(time));
    // The minimum date-time is written like any other and comes back as itself.
    EXPECT_EQ(FormatDateTime(kMinDateTime), "0001-01-01 00:00:00");
    EXPECT_EQ(ParseDateTime(FormatDateTime(kMinDateTime)), kMinDateTime);
    // The text sorts as the times do.
    EXPECT_LT(FormatDateTime(time - seconds{1}), FormatDateTime(time));
}

TEST(DateTimeTest, TextThatIsNoDateIsRefusedOrReadAsTheMinimum) {
    for (const char* text : {"", "2026-12-27", "2026-12-27T07:05:09", "2026-02-30 00:00:00",
                             "2026-13-01 00:00:00", "2026-12-27 24:00:00", "0000-01-01 00:00:00",
                             "2026-12-27 07:05:09Z", "27/12/2026 07:05:09", "2026-1x-27 07:05:09"}) {
        EXPECT_FALSE(ParseDateTime(text)) << text;
        EXPECT_EQ(ParseDateTimeOrMin(text), kMinDateTime) << text;
    }
}

TEST(DateTimeTest, SystemTimeAndLocalTimeConvertBothWays) {
    const system_clock::time_point now = floor<seconds>(system_clock::now());
    EXPECT_EQ(ToSystemTime(ToLocalTime(now)), now);
    EXPECT_EQ(ToLocalTime(system_clock::time_point::min()), kMinDateTime);
    EXPECT_EQ(ToSystemTime(kMinDateTime), system_clock::time_point::min());
    // Beyond the system clock's span a date is held at its end rather than overflowing.
    EXPECT_EQ(ToSystemTime(*ParseDateTime("9999-12-31 23:59:59")), system_clock::time_point::max());
}

} // namespace
} // namespace qorn
