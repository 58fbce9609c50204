#pragma once
// The Beijing clock of the advert gate: a timestamp is Unix time (seconds since 1970-01-01
// 00:00:00 UTC, which a Beijing wall clock shows as 08:00:00), and a date is the wall clock of
// Beijing (UTC+8 all year, no daylight saving) at that moment. The device's own time zone plays
// no part, so a phone set to any zone gets the same answers as one set to Beijing time.
#include <cstdint>

namespace game {

/// A wall-clock time: calendar fields only, no zone.
struct DateTime {
    int year = 1970;
    int month = 1;  // 1 … 12
    int day = 1;    // 1 … 31
    int hour = 0;
    int minute = 0;
    int second = 0;

    /// 0 Sunday … 6 Saturday.
    int DayOfWeek() const;
    bool operator==(const DateTime&) const = default;
};

struct BeijingClock {
    static constexpr int64_t kOffsetSeconds = 8 * 3600;

    /// The Beijing wall clock at Unix time `timestamp`.
    static DateTime ToBeijing(int64_t timestamp);
    /// The Unix time at which Beijing's wall clock shows `beijing`.
    static int64_t FromBeijing(const DateTime& beijing);
    /// Days from 1970-01-01 to the date (proleptic Gregorian), and back.
    static int64_t DaysFromCivil(int year, int month, int day);
    static DateTime CivilFromDays(int64_t days);
};

}  // namespace game
