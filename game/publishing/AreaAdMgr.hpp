#pragma once
// AreaAdMgr: the facts an advert policy is decided on. Is the player in one of three restricted
// cities (asked once of the address service), is it free time now (evenings, nights, weekends),
// and is today a working day by the built-in calendar of the 2024 public holidays and make-up
// working days. It only answers; whoever decides on adverts combines the answers.
//
// Every "now" is Beijing time (BeijingClock): the gate gives the same answers on a phone set
// to any time zone.
#include "engine/core/Component.hpp"
#include "game/publishing/BeijingClock.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace game {

/// The kinds of advert restriction (flags).
enum class BlackADType { TimeStemp = 1, freeTime = 2, Area = 4, WorkDay = 8 };

/// One day of the holiday calendar. Only `holiday` and `date` take part in a rule.
struct SpecialDay {
    bool holiday = false;  // a day off
    std::string name;
    int wage = 0;          // the day's wage multiple, 1 to 3
    bool after = false;    // a make-up working day after its holiday
    std::string date;      // "yyyy-MM-dd"
    int rest = 0;
};

struct SpecialDayList {
    std::vector<SpecialDay> specialDays;

    /// Reads {"specialDays": [...]}; a text that is not such JSON gives an empty list.
    static SpecialDayList Read(std::string_view json);
    /// The record of that date, or null.
    const SpecialDay* FindInfo(const DateTime& date) const;
    const SpecialDay* FindInfo(int64_t timestamp) const;
};

struct AddressData {
    std::string country;
    std::string province;
    std::string city;
    std::string ip;
    int64_t server_time = 0;
};

/// The address service's answer: {"code": 0, "data": {"city": "成都市", ...}}.
struct AddressResponseBody {
    int code = 0;
    AddressData data;

    /// Null when `json` is not a JSON object.
    static std::optional<AddressResponseBody> Read(std::string_view json);
};

class AreaAdMgr : public engine::Component {
    RIPOSTE_COMPONENT(AreaAdMgr)
public:
    /// The player's city is a restricted one. False until the service says so.
    bool 是禁区 = false;
    /// The address request has been started on this instance.
    bool 禁区判断 = false;
    /// This instance has built the calendar.
    bool gotSpecialDayInfo = false;

    /// The calendar built from `holidayMsg`; empty until the first RequestSpecialDay.
    static std::optional<SpecialDayList> specialDayList;
    /// The built-in calendar text: {"code":0,"holiday":{"01-01":{"holiday":true,...},...}}.
    static const std::string holidayMsg;
    /// Settings that no rule of the game reads, for whoever decides on adverts.
    static inline bool useRealTime = true;
    static inline int64_t cancelRestrictionTime = 863913600;  // 1997-05-18 08:00:00 Beijing
    /// The restricted cities, by their full names.
    static constexpr std::string_view kRestrictedCities[] = {"深圳市", "成都市", "南京市"};

    /// The gate of this world: the one the loaded scenes hold, or a new persistent "AreaAdMgr".
    static AreaAdMgr& Ins(engine::World& world);

    /// Where "now" comes from: Unix seconds. Tests set a clock of their own.
    static int64_t (*unixClock)();
    /// The Beijing-clock timestamp of now (Unix time); 0 counts as an unset clock.
    static int64_t bjNow() { return unixClock(); }
    /// The timestamp of a Beijing wall-clock time.
    static int64_t GetTimeStamp(const DateTime& beijing) { return BeijingClock::FromBeijing(beijing); }
    /// The Beijing wall-clock time of a timestamp.
    static DateTime GetDateTime(int64_t timeStamp) { return BeijingClock::ToBeijing(timeStamp); }

    /// Hours 0 to 6 and 20 to 23.
    static bool IsFreeTime(const DateTime& dateTime) { return dateTime.hour < 7 || dateTime.hour >= 20; }
    static bool IsFreeTime(int64_t timeStamp) { return IsFreeTime(GetDateTime(timeStamp)); }
    static bool IsWeekendIn(const DateTime& dateTime);
    static bool IsWeekendIn(int64_t timeStamp) { return IsWeekendIn(GetDateTime(timeStamp)); }
    /// Free time or weekend now (false while the clock is unset).
    static bool InFreeTime();
    /// Weekend now (false while the clock is unset).
    static bool IsWeekend();
    /// Working hours of a working day now: the calendar's record decides the day where it has
    /// one, the weekday otherwise (true while the clock is unset).
    bool IsWorkDay() const;

    /// Asks for the city, then builds the calendar.
    void CreateInstance();
    /// Starts the address request, once per instance. With no address host set, nobody is
    /// asked and the player counts as outside the restricted cities.
    void RequestAdress();
    /// Builds the calendar from `holidayMsg`, once per instance.
    void RequestSpecialDay();

    /// The gate's diagnostic hook: release builds write nothing through it.
    static void ELog(std::string_view content, const engine::GameObject* obj);

private:
    engine::Routine AskForCity();
    std::string addressUrl_;
};

}  // namespace game
