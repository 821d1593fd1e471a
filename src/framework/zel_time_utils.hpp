#pragma once
// The framework's wall clock. Unix milliseconds, and dates written in UTC+8:
// every date here is a ZelDateTime whose calendar fields read as the UTC+8
// wall clock (mBeiJingTime, 1970-01-01 08:00, is the Unix epoch). The clock is
// set once (CheckNowTime, on first use) from the wall clock and then advanced
// with the engine's real-time clock; SetNetTime switches it to a server time.
// Both clocks can be replaced for tests. Day, week, month and year change
// tests keep their last dates in the ZelDictionaryData table; without that
// table they report an error, treat the stored date as empty and store
// nothing. Main thread only.
#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

using ZelTicks = std::chrono::duration<int64_t, std::ratio<1, 10000000>>;  // 100 ns
using ZelDateTime = std::chrono::local_time<ZelTicks>;

class ZelTimeUtils {
public:
    static constexpr int64_t kTicksPerMillisecond = 10000;
    static constexpr int64_t kTicksPerSecond = 10000000;

    static const ZelDateTime mBeiJingTime;
    static ZelDateTime mToLocalTime();               // the Unix epoch on this machine's local clock
    static inline int64_t mStartTime = 0;            // ticks since the Unix epoch, UTC, at CheckNowTime
    static inline int64_t mNetTime = 0;              // ticks, from SetNetTime
    static inline double m_CheckTimeSinceStart = 0;  // real-time clock seconds at CheckNowTime
    static inline bool IsNetTime = false;

    // Replaces the wall clock (Unix milliseconds) or the real-time clock
    // (seconds since start); an empty function restores the real one. Both
    // re-set the clock (CheckNowTime).
    static void SetWallClock(std::function<int64_t()> unixMillisNow);
    static void SetRealTimeClock(std::function<double()> secondsNow);

    static void CheckNowTime();
    static void SetNetTime(int64_t netTimeSeconds);
    static void SetNetTimeMillis(int64_t netTimeMillis);
    static int64_t CurrentTimeMillis();
    static ZelDateTime CurrentNetTime();
    static std::string CurrentTime(bool showMillis);
    static std::string CurrentTime(int64_t millis, bool showMillis);

    static ZelDateTime GetDateTime(int64_t sceond);
    static ZelDateTime GetDateTime(std::string_view sceond);
    static ZelDateTime GetDateTimeM(int64_t millis);
    static ZelDateTime GetDateTimeM(std::string_view millis);
    static ZelDateTime MillisToDateTime(int64_t millis) { return GetDateTimeM(millis); }
    static int64_t DateTimeToMillis(ZelDateTime dateTime);
    static int64_t DateTime2SJC(ZelDateTime dateTime) { return DateTimeToMillis(dateTime); }
    // Reads "yyyy-MM-dd HH:mm:ss" (with optional " fff" or ".fff"), "yyyy-MM-dd"
    // and the same with "/"; truncated to whole seconds; mBeiJingTime when the
    // text is empty or does not parse.
    static ZelDateTime GetConvertIntDateTime(std::string_view dateTimeStr);
    // Milliseconds from the date, written exactly "yyyy-MM-dd HH:mm:ss fff", to
    // CurrentNetTime; 0 (reported) when it does not parse.
    static double GetTimeSpan(std::string_view dateTimeStr);
    static double GetTimeSpan(int64_t millis);
    // The same span as "[-][d.]hh:mm:ss[.fffffff]".
    static std::string GetDataTimeSpan(std::string_view dateTimeStr);
    static std::string GetShowTime(std::string_view dateTimeStr, int type);
    static std::string GetShowTime(int64_t dateTime, int type);

    static bool IsToday(ZelDateTime time);
    static bool IsSameDay(ZelDateTime time1, ZelDateTime time2);
    static bool IsSameMonth(ZelDateTime dateTime1, ZelDateTime dateTime2);
    static bool IsConsecutiveDay(ZelDateTime time1, ZelDateTime time2);
    // resetDay: day of the week, Sunday = 0 … Saturday = 6; restHour: hour of the reset.
    static bool IsSameWeek(ZelDateTime date1, ZelDateTime date2, int resetDay, int restHour);
    static int GetWeekIndexByYear(ZelDateTime dt);

    static bool IsFirstDay();
    static bool IsNewDay(bool setDayTime);
    static bool IsNewDay(const char*) = delete;  // a name needs the second argument
    static bool IsNewDay(std::string_view name, bool setDayTime);
    static bool IsNewWeek(std::string_view name, bool setWeekTime);
    static bool IsNewMonth(std::string_view name, bool setMonthTime);
    static bool IsNewYear(std::string_view name, bool setYearTime);
    static void SetDayTime();
    static void SetDayTime(std::string_view name);
    static void SetWeekTime(std::string_view name) { SetDayTime(name); }
    static void SetMonthTime(std::string_view name) { SetDayTime(name); }
    static void SetYearTime(std::string_view name) { SetDayTime(name); }

    // Calendar helpers on ZelDateTime.
    static ZelDateTime MakeDate(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
                                int millisecond = 0);
    static int Year(ZelDateTime t);
    static int Month(ZelDateTime t);
    static int Day(ZelDateTime t);
    static int DayOfWeek(ZelDateTime t);  // Sunday = 0
    // "yyyy-MM-dd HH:mm:ss", with " fff" when showMillis.
    static std::string Format(ZelDateTime t, bool showMillis);
};
