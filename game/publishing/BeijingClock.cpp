/*
 * Converts between Unix seconds and Beijing wall-clock fields with integer arithmetic alone, going
 * through a count of days since 1970-01-01. ToBeijing adds the offset, splits off whole days and
 * lets CivilFromDays fill in the date; FromBeijing goes back through DaysFromCivil. Fields are not
 * range-checked on the way.
 */
#include "game/publishing/BeijingClock.hpp"

namespace game {

namespace {

// C++ division truncates toward zero; this rounds down, so that second -1 belongs to day -1 and
// not to day 0.
int64_t FloorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0)) ? 1 : 0); }

}  // namespace

// Howard Hinnant's day-count algorithms: exact for every Gregorian date, before 1970 too.
int64_t BeijingClock::DaysFromCivil(int year, int month, int day) {
    // Years are counted from March, which puts the leap day last: 1970-01-01 has y 1969, mp 10 and
    // doy 306, and comes out as day 0.
    const int64_t y = static_cast<int64_t>(year) - (month <= 2 ? 1 : 0);
    const int64_t era = FloorDiv(y, 400);
    const int64_t yoe = y - era * 400;
    const int64_t mp = (month + 9) % 12;  // March is 0
    const int64_t doy = (153 * mp + 2) / 5 + day - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

DateTime BeijingClock::CivilFromDays(int64_t days) {
    const int64_t z = days + 719468;
    const int64_t era = FloorDiv(z, 146097);
    const int64_t doe = z - era * 146097;
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    DateTime d;
    d.day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    d.month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    d.year = static_cast<int>(yoe + era * 400 + (d.month <= 2 ? 1 : 0));
    return d;
}

DateTime BeijingClock::ToBeijing(int64_t timestamp) {
    const int64_t local = timestamp + kOffsetSeconds;
    const int64_t days = FloorDiv(local, 86400);
    // Stays within 0 to 86399 before 1970 too: a local time of -1 is day -1, second 86399, or
    // 23:59:59.
    const int64_t secs = local - days * 86400;
    DateTime d = CivilFromDays(days);
    d.hour = static_cast<int>(secs / 3600);
    d.minute = static_cast<int>(secs / 60 % 60);
    d.second = static_cast<int>(secs % 60);
    return d;
}

int64_t BeijingClock::FromBeijing(const DateTime& b) {
    return DaysFromCivil(b.year, b.month, b.day) * 86400 + b.hour * 3600 + b.minute * 60 + b.second - kOffsetSeconds;
}

int DateTime::DayOfWeek() const {
    const int64_t days = BeijingClock::DaysFromCivil(year, month, day);
    // The remainder can be -6 to 6, so 11 (4 plus a full week) keeps the sum positive: day -1
    // gives 10 % 7 = 3, a Wednesday.
    return static_cast<int>((days % 7 + 11) % 7);  // 1970-01-01 was a Thursday (4)
}

}  // namespace game
