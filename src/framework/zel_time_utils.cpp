/*
 * Computes the current time as a base in ticks plus the real-time seconds passed since
 * CheckNowTime, and converts between Unix time, written dates and calendar fields. Reading the
 * current time or setting a net time goes through EnsureInit, so the clock is set on first use.
 * The change tests read a stored date as text, parse it, compare its day, week, month or year with
 * CurrentNetTime, and can write the new date back through SetDayTime. Format and ParseDate must
 * agree on the text form, since stored dates pass through both.
 */
#include "src/framework/zel_time_utils.hpp"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>

#include <fmt/format.h>

#include "engine/app/runtime.hpp"
#include "src/framework/zel_debug.hpp"
#include "src/framework/zel_dictionary_data.hpp"

namespace chrono = std::chrono;

// The eight hours are part of this base, so adding Unix ticks gives UTC+8 fields directly and
// subtracting it gives Unix ticks back.
const ZelDateTime ZelTimeUtils::mBeiJingTime =
    ZelDateTime(chrono::local_days(chrono::year(1970) / 1 / 1)) + chrono::hours(8);

namespace {

constexpr const char* kDayTime = "DayTime";

// A function-local static is built on the first call, so a caller need not care about
// initialisation order. While the function is empty, WallTicks uses the system clock.
std::function<int64_t()>& WallClock() {
    static std::function<int64_t()> f;
    return f;
}
std::function<double()>& RealClock() {
    static std::function<double()> f;
    return f;
}
bool& Initialised() {
    static bool b = false;
    return b;
}

int64_t WallTicks() {
    if (WallClock()) return WallClock()() * ZelTimeUtils::kTicksPerMillisecond;
    return chrono::duration_cast<ZelTicks>(chrono::system_clock::now().time_since_epoch()).count();
}

// Takes the replaced clock first, then the running engine's, then a steady clock counted from its
// first use. The origins differ, so only the difference of two readings has a meaning.
double RealSeconds() {
    if (RealClock()) return RealClock()();
    if (engine::Runtime::HasCurrent()) return engine::Runtime::Current().realTime();
    static const auto start = chrono::steady_clock::now();
    return chrono::duration<double>(chrono::steady_clock::now() - start).count();
}

// Has to run before a net time is stored: CheckNowTime clears IsNetTime, so a first initialisation
// after SetNetTime would discard the server time.
void EnsureInit() {
    if (!Initialised()) ZelTimeUtils::CheckNowTime();
}

int64_t BaseTicks() { return ZelTimeUtils::IsNetTime ? ZelTimeUtils::mNetTime : ZelTimeUtils::mStartTime; }

double ElapsedSeconds() { return RealSeconds() - ZelTimeUtils::m_CheckTimeSinceStart; }

ZelDictionaryData* DictionaryTable() {
    ZelDictionaryData* t = ZelDictionaryData::Instance();
    if (!t) ZelDebug::Error("ZelDictionaryData.Instance is null");
    return t;
}

// A missing table gives empty text, which the change tests take as "no date yet" and answer with
// true.
std::string Stored(std::string_view name) {
    ZelDictionaryData* t = DictionaryTable();
    return t ? t->GetValue(name, "") : std::string();
}

// On failure out becomes 0, so callers that ignore the result go on with the Unix epoch.
bool ParseInt64Text(std::string_view text, int64_t& out, const char* what) {
    if (ZelDictionaryData::ParseInt64(text, out)) return true;
    ZelDebug::Error(fmt::format("ZelTimeUtils: '{}' is not a number of {}", text, what));
    out = 0;
    return false;
}

// Fixed-width digits at text[pos, pos + n).
bool Digits(std::string_view text, size_t pos, size_t n, int& out) {
    // The range is checked before any character is read; out is written only when all n characters
    // are digits.
    if (pos + n > text.size()) return false;
    int v = 0;
    for (size_t i = pos; i < pos + n; ++i) {
        if (text[i] < '0' || text[i] > '9') return false;
        v = v * 10 + (text[i] - '0');
    }
    out = v;
    return true;
}

// Needs no lower bounds because Digits cannot yield a negative number. The calendar check refuses
// dates such as 2023-02-29.
bool Valid(int y, int mo, int d, int h, int mi, int s) {
    chrono::year_month_day ymd{chrono::year(y), chrono::month(static_cast<unsigned>(mo)),
                               chrono::day(static_cast<unsigned>(d))};
    return ymd.ok() && h < 24 && mi < 60 && s < 60;
}

// "yyyy-MM-dd[ HH:mm:ss[( |.)fff]]" with "-" or "/"; exactMillis demands the full " fff" form.
bool ParseDate(std::string_view t, ZelDateTime& out, bool exactMillis) {
    while (!exactMillis && !t.empty() && t.back() == ' ') t.remove_suffix(1);
    while (!exactMillis && !t.empty() && t.front() == ' ') t.remove_prefix(1);
    int y, mo, d, h = 0, mi = 0, s = 0, ms = 0;
    // The length test here is what makes the reads of t[4] and t[7] below valid.
    if (!Digits(t, 0, 4, y) || t.size() < 10 || !Digits(t, 5, 2, mo) || !Digits(t, 8, 2, d)) return false;
    const char sep = t[4];
    // Both separators must be the same, so "2024-01/05" is refused.
    if ((sep != '-' && sep != '/') || t[7] != sep) return false;
    size_t end = 10;
    if (t.size() > 10) {
        if (t[10] != ' ' || !Digits(t, 11, 2, h) || t.size() < 19 || t[13] != ':' || !Digits(t, 14, 2, mi) ||
            t[16] != ':' || !Digits(t, 17, 2, s))
            return false;
        end = 19;
        if (t.size() > 19) {
            if ((t[19] != ' ' && !(t[19] == '.' && !exactMillis)) || !Digits(t, 20, 3, ms)) return false;
            if (exactMillis && t[19] != ' ') return false;
            end = 23;
        }
    }
    // Refuses leftover characters: with four fraction digits the text has 24 characters while end
    // is 23.
    if (end != t.size()) return false;
    if (exactMillis && end != 23) return false;
    if (!Valid(y, mo, d, h, mi, s)) return false;
    out = ZelTimeUtils::MakeDate(y, mo, d, h, mi, s, ms);
    return true;
}

}  // namespace

ZelDateTime ZelTimeUtils::mToLocalTime() {
    std::time_t zero = 0;
    std::tm tm{};
    localtime_r(&zero, &tm);
    return MakeDate(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec);
}

// The new source is stored first so that CheckNowTime reads its start values from it. This also
// drops a net time set earlier.
void ZelTimeUtils::SetWallClock(std::function<int64_t()> unixMillisNow) {
    WallClock() = std::move(unixMillisNow);
    CheckNowTime();
}

void ZelTimeUtils::SetRealTimeClock(std::function<double()> secondsNow) {
    RealClock() = std::move(secondsNow);
    CheckNowTime();
}

// Reads both clocks together, so that elapsed time is zero at the moment mStartTime describes.
void ZelTimeUtils::CheckNowTime() {
    Initialised() = true;
    IsNetTime = false;
    mStartTime = WallTicks();
    m_CheckTimeSinceStart = RealSeconds();
}

// Expects seconds. A present-day millisecond value, about 1.7e12, times 10^7 would exceed the
// int64_t range; SetNetTimeMillis takes those.
void ZelTimeUtils::SetNetTime(int64_t netTimeSeconds) {
    EnsureInit();
    mNetTime = netTimeSeconds * kTicksPerSecond;
    IsNetTime = true;
}

void ZelTimeUtils::SetNetTimeMillis(int64_t netTimeMillis) {
    EnsureInit();
    mNetTime = netTimeMillis * kTicksPerMillisecond;
    IsNetTime = true;
}

// Base and elapsed time are each cut to whole milliseconds before adding: 12345678 ticks and 1.5 s
// give 1234 + 1500 = 2734.
int64_t ZelTimeUtils::CurrentTimeMillis() {
    EnsureInit();
    return BaseTicks() / kTicksPerMillisecond + static_cast<int64_t>(ElapsedSeconds() * 1000.0);
}

ZelDateTime ZelTimeUtils::CurrentNetTime() {
    EnsureInit();
    return mBeiJingTime + ZelTicks(BaseTicks()) +
           ZelTicks(static_cast<int64_t>(ElapsedSeconds() * static_cast<double>(kTicksPerSecond)));
}

std::string ZelTimeUtils::CurrentTime(bool showMillis) { return Format(CurrentNetTime(), showMillis); }

std::string ZelTimeUtils::CurrentTime(int64_t millis, bool showMillis) {
    return Format(GetDateTimeM(millis), showMillis);
}

ZelDateTime ZelTimeUtils::GetDateTime(int64_t sceond) { return mBeiJingTime + ZelTicks(sceond * kTicksPerSecond); }

// Text that is not a number is reported and gives mBeiJingTime.
ZelDateTime ZelTimeUtils::GetDateTime(std::string_view sceond) {
    int64_t s = 0;
    ParseInt64Text(sceond, s, "seconds");
    return GetDateTime(s);
}

ZelDateTime ZelTimeUtils::GetDateTimeM(int64_t millis) {
    return mBeiJingTime + ZelTicks(millis * kTicksPerMillisecond);
}

ZelDateTime ZelTimeUtils::GetDateTimeM(std::string_view millis) {
    int64_t ms = 0;
    ParseInt64Text(millis, ms, "milliseconds");
    return GetDateTimeM(ms);
}

// The division truncates toward zero, so 15000 ticks before the epoch give -1, not -2.
int64_t ZelTimeUtils::DateTimeToMillis(ZelDateTime dateTime) {
    return (dateTime - mBeiJingTime).count() / kTicksPerMillisecond;
}

ZelDateTime ZelTimeUtils::GetConvertIntDateTime(std::string_view dateTimeStr) {
    ZelDateTime t;
    if (dateTimeStr.empty() || !ParseDate(dateTimeStr, t, false)) return mBeiJingTime;
    return chrono::floor<chrono::seconds>(t);
}

double ZelTimeUtils::GetTimeSpan(std::string_view dateTimeStr) {
    ZelDateTime t;
    if (!ParseDate(dateTimeStr, t, true)) {
        ZelDebug::Error(
            fmt::format("ZelTimeUtils: '{}' is not a date of the form yyyy-MM-dd HH:mm:ss fff", dateTimeStr));
        return 0;
    }
    // Positive for a date in the past, and keeps fractions of a millisecond.
    return chrono::duration<double, std::milli>(CurrentNetTime() - t).count();
}

double ZelTimeUtils::GetTimeSpan(int64_t millis) { return static_cast<double>(CurrentTimeMillis() - millis); }

std::string ZelTimeUtils::GetDataTimeSpan(std::string_view dateTimeStr) {
    ZelDateTime t;
    if (!ParseDate(dateTimeStr, t, true)) {
        ZelDebug::Error(
            fmt::format("ZelTimeUtils: '{}' is not a date of the form yyyy-MM-dd HH:mm:ss fff", dateTimeStr));
        return "00:00:00";
    }
    int64_t ticks = (CurrentNetTime() - t).count();
    std::string sign;
    // The sign is taken off first, so the divisions and remainders below work on a positive count.
    if (ticks < 0) {
        sign = "-";
        ticks = -ticks;
    }
    const int64_t daysPart = ticks / (86400 * kTicksPerSecond);
    int64_t rest = ticks % (86400 * kTicksPerSecond);
    const int64_t h = rest / (3600 * kTicksPerSecond);
    rest %= 3600 * kTicksPerSecond;
    const int64_t m = rest / (60 * kTicksPerSecond);
    rest %= 60 * kTicksPerSecond;
    const int64_t s = rest / kTicksPerSecond;
    const int64_t frac = rest % kTicksPerSecond;
    std::string out = sign;
    // The day part and the fraction appear only when not zero: 93784.5 s gives
    // "1.02:03:04.5000000", and exactly one hour gives "01:00:00".
    if (daysPart) out += fmt::format("{}.", daysPart);
    out += fmt::format("{:02}:{:02}:{:02}", h, m, s);
    if (frac) out += fmt::format(".{:07}", frac);
    return out;
}

// The text is read as Unix seconds, not as a written date. The fields are not padded, as in
// "2024.1.5"; a type other than 1 gives empty text.
std::string ZelTimeUtils::GetShowTime(std::string_view dateTimeStr, int type) {
    if (type != 1) return {};
    ZelDateTime t = GetDateTime(dateTimeStr);
    return fmt::format("{}.{}.{}", Year(t), Month(t), Day(t));
}

std::string ZelTimeUtils::GetShowTime(int64_t dateTime, int type) {
    if (type != 1) return {};
    ZelDateTime t = GetDateTime(dateTime);
    return fmt::format("{}.{}.{}", Year(t), Month(t), Day(t));
}

bool ZelTimeUtils::IsToday(ZelDateTime time) { return IsSameDay(time, CurrentNetTime()); }

// Compares calendar days in UTC+8, so 23:59 and 00:01 two minutes later are different days.
bool ZelTimeUtils::IsSameDay(ZelDateTime time1, ZelDateTime time2) {
    return chrono::floor<chrono::days>(time1) == chrono::floor<chrono::days>(time2);
}

bool ZelTimeUtils::IsSameMonth(ZelDateTime dateTime1, ZelDateTime dateTime2) {
    return Year(dateTime1) == Year(dateTime2) && Month(dateTime1) == Month(dateTime2);
}

// True for times less than 48 hours apart in either order, which includes two times on the same
// day.
bool ZelTimeUtils::IsConsecutiveDay(ZelDateTime time1, ZelDateTime time2) {
    // Whole days of the difference, truncated toward zero.
    const int64_t wholeDays = (time1 - time2).count() / (86400 * kTicksPerSecond);
    return std::llabs(wholeDays) < 2;
}

bool ZelTimeUtils::IsSameWeek(ZelDateTime date1, ZelDateTime date2, int resetDay, int restHour) {
    const ZelDateTime early = date1 < date2 ? date1 : date2;
    const ZelDateTime late = date1 < date2 ? date2 : date1;
    // The reset moment in the Sunday-based week of the earlier date. With resetDay 1 and restHour
    // 5, Wednesday 2024-01-10 12:00 gives (1 - 3) * 24 + 5 = -43 hours from midnight, Monday 01-08
    // 05:00. That has passed, so the next reset is 01-15 05:00, and later dates before it share
    // the week.
    ZelDateTime reset =
        ZelDateTime(chrono::floor<chrono::days>(early)) + chrono::hours((resetDay - DayOfWeek(early)) * 24 + restHour);
    if (early > reset) reset += chrono::days(7);
    return reset > late;
}

int ZelTimeUtils::GetWeekIndexByYear(ZelDateTime dt) {
    const ZelDateTime first = MakeDate(Year(dt), 1, 1);
    const int a = DayOfWeek(first);
    // Total days as a fraction, rounded half away from zero (a date after noon counts as the next day).
    const double totalDays = chrono::duration<double, std::ratio<86400>>(dt - first).count();
    const int b = static_cast<int>(std::round(totalDays));
    const int c = DayOfWeek(dt);
    // Weeks run from Monday to Sunday and the first is 1. For Monday 2024-01-08 at midnight a = 1,
    // b = 7, c = 1, so (1 - 1 + 14) / 7 = 2. With b in whole days the dividend is a multiple of 7,
    // so the extra day from rounding after noon is lost in the division and leaves the index
    // unchanged.
    return ((a != 0 ? b + a - 7 : b) - (c != 0 ? c : 7) + 14) / 7;
}

bool ZelTimeUtils::IsFirstDay() { return Stored(kDayTime).empty(); }

bool ZelTimeUtils::IsNewDay(bool setDayTime) { return IsNewDay(kDayTime, setDayTime); }

bool ZelTimeUtils::IsNewDay(std::string_view name, bool setDayTime) {
    const std::string stored = Stored(name);
    // Stored text that does not parse becomes 1970-01-01, and so counts as an old day.
    const bool isNew = stored.empty() || !IsToday(GetConvertIntDateTime(stored));
    // Without setDayTime the answer stays true on later calls until the date is stored.
    if (isNew && setDayTime) SetDayTime(name);
    return isNew;
}

bool ZelTimeUtils::IsNewWeek(std::string_view name, bool setWeekTime) {
    const std::string stored = Stored(name);
    // Week indices start at 1, so -1 differs from every current week and a missing date counts as
    // a change.
    const int oldWeek = stored.empty() ? -1 : GetWeekIndexByYear(GetConvertIntDateTime(stored));
    const bool changed = oldWeek != GetWeekIndexByYear(CurrentNetTime());
    if (changed && setWeekTime) SetWeekTime(name);
    return changed;
}

bool ZelTimeUtils::IsNewMonth(std::string_view name, bool setMonthTime) {
    const std::string stored = Stored(name);
    // Months are 1 to 12, so -1 works as "no date" here too.
    const int oldMonth = stored.empty() ? -1 : Month(GetConvertIntDateTime(stored));
    const bool changed = oldMonth != Month(CurrentNetTime());
    if (changed && setMonthTime) SetMonthTime(name);
    return changed;
}

bool ZelTimeUtils::IsNewYear(std::string_view name, bool setYearTime) {
    const std::string stored = Stored(name);
    const int oldYear = stored.empty() ? -1 : Year(GetConvertIntDateTime(stored));
    const bool changed = oldYear != Year(CurrentNetTime());
    if (changed && setYearTime) SetYearTime(name);
    return changed;
}

void ZelTimeUtils::SetDayTime() { SetDayTime(kDayTime); }

// The week, month and year setters end here as well and store a full date. Tests that share a name
// therefore overwrite each other's date.
void ZelTimeUtils::SetDayTime(std::string_view name) {
    if (ZelDictionaryData* t = DictionaryTable()) t->SetValue(name, std::string_view(Format(CurrentNetTime(), false)));
}

// Does not check its fields; ParseDate calls Valid before it for that reason.
ZelDateTime ZelTimeUtils::MakeDate(int y, int mo, int d, int h, int mi, int s, int ms) {
    const chrono::local_days date{chrono::year(y) / chrono::month(static_cast<unsigned>(mo)) /
                                  chrono::day(static_cast<unsigned>(d))};
    return ZelDateTime(date) + chrono::hours(h) + chrono::minutes(mi) + chrono::seconds(s) + chrono::milliseconds(ms);
}

int ZelTimeUtils::Year(ZelDateTime t) {
    return static_cast<int>(chrono::year_month_day(chrono::floor<chrono::days>(t)).year());
}
int ZelTimeUtils::Month(ZelDateTime t) {
    return static_cast<int>(static_cast<unsigned>(chrono::year_month_day(chrono::floor<chrono::days>(t)).month()));
}
int ZelTimeUtils::Day(ZelDateTime t) {
    return static_cast<int>(static_cast<unsigned>(chrono::year_month_day(chrono::floor<chrono::days>(t)).day()));
}
// IsSameWeek and GetWeekIndexByYear depend on Sunday being 0.
int ZelTimeUtils::DayOfWeek(ZelDateTime t) {
    return static_cast<int>(chrono::weekday(chrono::floor<chrono::days>(t)).c_encoding());
}

std::string ZelTimeUtils::Format(ZelDateTime t, bool showMillis) {
    // Rounding down, not toward zero, keeps the time of day between 0 and 24 hours for dates
    // before 1970 too.
    const auto dp = chrono::floor<chrono::days>(t);
    const chrono::year_month_day ymd(dp);
    const chrono::hh_mm_ss<ZelTicks> hms(t - dp);
    std::string out = fmt::format("{:04}-{:02}-{:02} {:02}:{:02}:{:02}", static_cast<int>(ymd.year()),
                                  static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()),
                                  hms.hours().count(), hms.minutes().count(), hms.seconds().count());
    // Cuts to whole milliseconds, so 1234567 ticks print as " 123". The result has the exact form
    // GetTimeSpan accepts.
    if (showMillis) out += fmt::format(" {:03}", chrono::duration_cast<chrono::milliseconds>(hms.subseconds()).count());
    return out;
}
