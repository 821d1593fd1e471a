/*
 * Checks the game's calendar clock, which shows UTC+8 and decides when a new day, week, month or
 * year begins. ClockTest replaces both time sources: the wall clock gives the starting moment and
 * the real-time clock moves it forward, so tests add to realSeconds to let time pass and call
 * SetWall to jump. The new-period checks compare the current time with a stamp kept in the
 * dictionary table, which itself lives in the settings store. That is why SetUp installs the
 * clocks, then the store, then the table.
 */
#include <fmt/format.h>
#include <gtest/gtest.h>

#include "engine/core/game_object.hpp"
#include "src/framework/setting_component.hpp"
#include "src/framework/zel_dictionary_data.hpp"
#include "src/framework/zel_time_utils.hpp"
#include "tests/framework/storage_fixture.hpp"

namespace {

// Unix milliseconds of a UTC date.
int64_t UtcMillis(int y, int mo, int d, int h, int mi, int s, int ms = 0) {
    using namespace std::chrono;
    // sys_days counts days in UTC, so the machine's own time zone has no influence on the result.
    auto t = sys_days(year(y) / month(static_cast<unsigned>(mo)) / day(static_cast<unsigned>(d))) + hours(h) +
             minutes(mi) + seconds(s) + milliseconds(ms);
    return duration_cast<milliseconds>(t.time_since_epoch()).count();
}

// A wall clock and a real-time clock the test moves by hand.
class ClockTest : public StorageFixture {
protected:
    void SetUp() override {
        // Installed before SetWall, so that the starting moment is paired with the test's
        // real-time value and not with the system's.
        ZelTimeUtils::SetRealTimeClock([this] { return realSeconds; });
        SetWall(UtcMillis(2024, 5, 1, 3, 4, 5, 678));
        store = engine::GameObject::Create("GameFramework")->AddComponent<SettingComponent>();
        ZelDictionaryData::CreateInStore(*store);
        ASSERT_NE(ZelDictionaryData::Instance(), nullptr);
    }
    void TearDown() override {
        // Both clocks are static and their lambdas capture this fixture, so they must be removed
        // before it is destroyed.
        ZelTimeUtils::SetWallClock(nullptr);
        ZelTimeUtils::SetRealTimeClock(nullptr);
    }
    // Sets the wall clock and re-reads it, as a restart of the application would.
    void SetWall(int64_t ms) {
        // Stored before the clock is installed, so that the re-read picks up the new value.
        wallMillis = ms;
        ZelTimeUtils::SetWallClock([this] { return wallMillis; });
    }
    std::string Stored(const char* key) {
        const ZelDictionary* d = ZelDictionaryData::Instance()->GetDictionary(key);
        return d ? d->mValue : "<none>";
    }
    int64_t wallMillis = 0;
    double realSeconds = 100.0;
    SettingComponent* store = nullptr;
};

using Z = ZelTimeUtils;

}  // namespace

TEST_F(ClockTest, CurrentTimeIsTheUtcPlus8WallClock) {
    EXPECT_EQ(Z::CurrentTime(true), "2024-05-01 11:04:05 678");
    EXPECT_EQ(Z::CurrentTime(false), "2024-05-01 11:04:05");
    EXPECT_EQ(Z::CurrentTimeMillis(), UtcMillis(2024, 5, 1, 3, 4, 5, 678));
    // The clock then runs on the real-time clock, not on the wall clock.
    realSeconds += 1.5;
    // The wall clock jumps an hour and must be ignored: 5.678 s plus 1.5 s of real time gives the
    // 7.178 s expected below.
    wallMillis += 3600 * 1000;
    EXPECT_EQ(Z::CurrentTimeMillis(), UtcMillis(2024, 5, 1, 3, 4, 7, 178));
    EXPECT_EQ(Z::CurrentTime(true), "2024-05-01 11:04:07 178");
    // SetNetTime takes seconds, hence the division.
    Z::SetNetTime(UtcMillis(2030, 1, 1, 0, 0, 0) / 1000);
    EXPECT_TRUE(Z::IsNetTime);
    // The server time advances from the moment the clock was last set: 1.5 s ago.
    EXPECT_EQ(Z::CurrentTime(false), "2030-01-01 08:00:01");
}

TEST_F(ClockTest, ConversionsAroundTheEpoch) {
    EXPECT_EQ(Z::Format(Z::GetConvertIntDateTime(""), false), "1970-01-01 08:00:00");
    // Text that is no date, and a date with month 13, both give the base time mBeiJingTime instead
    // of an error.
    EXPECT_EQ(Z::GetConvertIntDateTime("garbage"), Z::mBeiJingTime);
    EXPECT_EQ(Z::GetConvertIntDateTime("2024-13-01 00:00:00"), Z::mBeiJingTime);
    // The milliseconds are accepted in the text but dropped from the result.
    EXPECT_EQ(Z::Format(Z::GetConvertIntDateTime("2024-05-01 11:04:05 678"), true), "2024-05-01 11:04:05 000");
    EXPECT_EQ(Z::Format(Z::GetConvertIntDateTime("2024/05/01"), false), "2024-05-01 00:00:00");
    EXPECT_EQ(Z::CurrentTime(0, false), "1970-01-01 08:00:00");
    EXPECT_EQ(Z::DateTimeToMillis(Z::GetDateTimeM(int64_t{1234567})), 1234567);
    EXPECT_EQ(Z::DateTime2SJC(Z::GetDateTime(int64_t{86400})), 86400000);
    EXPECT_EQ(Z::GetDateTimeM(std::string_view("1000")), Z::GetDateTime(int64_t{1}));
    // 1714532645 is 03:04:05 UTC on 1 May 2024; month and day are shown without leading zeros.
    EXPECT_EQ(Z::GetShowTime("1714532645", 1), "2024.5.1");
    EXPECT_EQ(Z::GetShowTime(int64_t{1714532645}, 2), "");
    EXPECT_DOUBLE_EQ(Z::GetTimeSpan("2024-05-01 11:04:04 678"), 1000.0);
    EXPECT_DOUBLE_EQ(Z::GetTimeSpan(Z::CurrentTimeMillis() - 250), 250.0);
    // From 29 April 10:00 to 1 May 11:04:05.678 is 2 days, 1 hour, 4 minutes and 5.678 seconds,
    // written with seven decimals. A whole-second span, as in the next check, has no decimals, and
    // a later date gives a minus sign.
    EXPECT_EQ(Z::GetDataTimeSpan("2024-04-29 10:00:00 000"), "2.01:04:05.6780000");
    EXPECT_EQ(Z::GetDataTimeSpan("2024-05-01 11:04:06 678"), "-00:00:01");
    EXPECT_DOUBLE_EQ(Z::GetTimeSpan("2024-05-01 11:04:04"), 0.0);  // needs the milliseconds
    EXPECT_TRUE(AnyErrorContains("yyyy-MM-dd HH:mm:ss fff"));
}

TEST_F(ClockTest, CalendarComparisons) {
    auto d = [](int y, int mo, int da, int h = 0) { return Z::MakeDate(y, mo, da, h); };
    EXPECT_TRUE(Z::IsSameMonth(d(2024, 3, 3), d(2024, 3, 28)));
    EXPECT_FALSE(Z::IsSameMonth(d(2024, 3, 3), d(2024, 4, 3)));
    EXPECT_FALSE(Z::IsSameMonth(d(2024, 3, 3), d(2023, 3, 3)));
    EXPECT_TRUE(Z::IsSameDay(d(2024, 3, 3, 0), d(2024, 3, 3, 23)));
    EXPECT_FALSE(Z::IsSameDay(d(2024, 3, 3, 23), d(2024, 3, 4, 0)));
    EXPECT_TRUE(Z::IsToday(d(2024, 5, 1, 23)));
    // Only the calendar dates count: these times are 47 hours apart but lie on neighbouring days.
    EXPECT_TRUE(Z::IsConsecutiveDay(d(2024, 3, 3), d(2024, 3, 4, 23)));
    EXPECT_FALSE(Z::IsConsecutiveDay(d(2024, 3, 6), d(2024, 3, 4)));
    // Weeks that reset on Monday 00:00.
    EXPECT_FALSE(Z::IsSameWeek(d(2024, 1, 7, 23), d(2024, 1, 8, 1), 1, 0));
    // The later date comes first here, so the order of the arguments does not matter.
    EXPECT_TRUE(Z::IsSameWeek(d(2024, 1, 10), d(2024, 1, 8, 1), 1, 0));
    EXPECT_TRUE(Z::IsSameWeek(d(2024, 1, 8, 1), d(2024, 1, 14, 23), 1, 0));
    EXPECT_FALSE(Z::IsSameWeek(d(2024, 1, 8, 1), d(2024, 1, 15, 0), 1, 0));
}

TEST_F(ClockTest, WeekIndexOfTheYear) {
    // Weeks start on Monday and the first may be short: 1 January 2023 is a Sunday and fills week
    // 1 alone, so the next day is already in week 2. 31 December 2024 is day 366 of a year
    // starting on a Monday; 52 full weeks cover 364 days, which leaves it in week 53.
    const struct {
        int y, mo, d, h;
        int week;
    } cases[] = {
        {2024, 1, 1, 0, 1},     // Monday, the year starts on a Monday
        {2024, 1, 7, 0, 1},     // Sunday
        {2024, 1, 7, 23, 1},    // Sunday evening: the day count rounds up, the week does not change
        {2024, 1, 8, 0, 2},     // Monday
        {2023, 1, 1, 0, 1},     // Sunday, the year starts on a Sunday
        {2023, 1, 2, 0, 2},     // Monday
        {2024, 12, 31, 0, 53},  // Tuesday of the last week
    };
    for (auto c : cases) {
        SCOPED_TRACE(fmt::format("{}-{}-{} {}h", c.y, c.mo, c.d, c.h));
        EXPECT_EQ(Z::GetWeekIndexByYear(Z::MakeDate(c.y, c.mo, c.d, c.h)), c.week);
    }
}

TEST_F(ClockTest, NewDayOnAFreshTableThenNotAgainTheSameDay) {
    EXPECT_TRUE(Z::IsFirstDay());
    // Passing true stores the current time, which is why the same questions are answered with
    // false two lines further on.
    EXPECT_TRUE(Z::IsNewDay(true));
    EXPECT_EQ(Stored("DayTime"), "2024-05-01 11:04:05");
    EXPECT_FALSE(Z::IsFirstDay());
    EXPECT_FALSE(Z::IsNewDay(true));
    EXPECT_TRUE(Z::IsNewDay("other", false));
    EXPECT_EQ(Stored("other"), "") << "asked without storing: only the empty default was added";
}

// The day and the week change at midnight in UTC+8, which is 16:00 UTC.
TEST_F(ClockTest, DayAndWeekChangeAtUtcPlus8Midnight) {
    SetWall(UtcMillis(2024, 1, 7, 15, 59, 59));  // Sunday 23:59:59 in UTC+8
    // These four calls store Sunday 23:59:59 as the reference for the checks after midnight.
    EXPECT_TRUE(Z::IsNewDay("day", true));
    EXPECT_TRUE(Z::IsNewWeek("week", true));
    EXPECT_TRUE(Z::IsNewMonth("month", true));
    EXPECT_TRUE(Z::IsNewYear("year", true));
    EXPECT_EQ(Stored("week"), "2024-01-07 23:59:59");
    realSeconds += 0.5;
    EXPECT_FALSE(Z::IsNewDay("day", false));
    EXPECT_FALSE(Z::IsNewWeek("week", false));
    realSeconds += 0.5;  // Monday 00:00:00 in UTC+8; still Sunday 16:00 in UTC
    EXPECT_EQ(Z::CurrentTime(false), "2024-01-08 00:00:00");
    // Passing false keeps the old stamp, while the week check below passes true and so gets false
    // when asked again.
    EXPECT_TRUE(Z::IsNewDay("day", false));
    EXPECT_TRUE(Z::IsNewWeek("week", true));
    EXPECT_FALSE(Z::IsNewWeek("week", true));
    EXPECT_FALSE(Z::IsNewMonth("month", false));
    EXPECT_FALSE(Z::IsNewYear("year", false));

    SetWall(UtcMillis(2024, 1, 31, 16, 0, 0));  // 1 February 00:00 in UTC+8
    EXPECT_TRUE(Z::IsNewMonth("month", true));
    EXPECT_EQ(Stored("month"), "2024-02-01 00:00:00");
    SetWall(UtcMillis(2024, 12, 31, 16, 0, 0));  // New Year in UTC+8
    // The stored year stamp is still from January 2024, and the clock now shows 1 January 2025.
    EXPECT_TRUE(Z::IsNewYear("year", false));
    EXPECT_TRUE(Z::IsNewMonth("month", false)) << "January after February: the month number changed";
}

TEST_F(StorageFixture, DayChangesWithoutATableAreReportedAndStoreNothing) {
    engine::GameObject::Create("GameFramework")->AddComponent<SettingComponent>();
    // Without a table there is no earlier stamp to compare with, so the day counts as new; the
    // second call says so again because the first could store nothing.
    EXPECT_TRUE(ZelTimeUtils::IsNewDay(true));
    EXPECT_TRUE(ZelTimeUtils::IsNewDay(true));
    EXPECT_TRUE(AnyErrorContains("ZelDictionaryData.Instance is null"));
}
