/*
 * Answers two questions about the player: whether the city is on the restricted list, and whether
 * the present moment counts as working time. CreateInstance starts both lookups. The city comes
 * from a web request that finishes later in a coroutine and sets 是禁区, while the calendar is cut
 * out of the built-in holidayMsg at once and kept in the static specialDayList. The time checks
 * take their moment from bjNow, treat 0 as an unknown time, and combine free hours and weekends;
 * IsWorkDay also consults the day records.
 */
#include "game/publishing/AreaAdMgr.hpp"

#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"
#include "engine/net/WebRequestSystem.hpp"
#include "engine/reflect/Reflect.hpp"
#include "game/publishing/MyHelper.hpp"
#include "game/publishing/PublishingSettings.hpp"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <memory>
#include <regex>

namespace game {

namespace {

int64_t SystemUnixSeconds() {
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

// Fills `out` from `j[key]` when it holds a value of the right kind; leaves it alone otherwise.
template <class T>
void Take(const nlohmann::json& j, const char* key, T& out) {
    // The kind is checked before get, which would throw on a mismatch. A missing key, a null or a
    // number such as 1.0 for an integer field therefore keeps the default of the target; the
    // record for 09-16, for example, has no "rest".
    auto it = j.find(key);
    if (it == j.end()) return;
    if constexpr (std::is_same_v<T, bool>) {
        if (it->is_boolean()) out = it->template get<bool>();
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (it->is_string()) out = it->template get<std::string>();
    } else {
        if (it->is_number_integer()) out = it->template get<T>();
    }
}

}  // namespace

RIPOSTE_REFLECT(AreaAdMgr, t) {
    t.Field("是禁区", &AreaAdMgr::是禁区);
    t.Operation("CreateInstance", &AreaAdMgr::CreateInstance);
    t.Operation("RequestAdress", &AreaAdMgr::RequestAdress);
    t.Operation("RequestSpecialDay", &AreaAdMgr::RequestSpecialDay);
}

int64_t (*AreaAdMgr::unixClock)() = &SystemUnixSeconds;
// Empty until RequestSpecialDay has run. Until then IsWorkDay goes by hours and weekends alone.
std::optional<SpecialDayList> AreaAdMgr::specialDayList;

// The 2024 public holidays and make-up working days of the mainland calendar, as the holiday
// service publishes them: one flat record per day, keyed by its month and day.
const std::string AreaAdMgr::holidayMsg = R"json({"code":0,"holiday":{
"01-01":{"holiday":true,"date":"2024-01-01","name":"元旦","wage":3,"rest":1},
"02-04":{"holiday":false,"name":"春节前补班","wage":1,"after":false,"target":"春节","date":"2024-02-04","rest":29},
"02-10":{"holiday":true,"date":"2024-02-10","name":"初一","wage":3,"rest":35},
"02-11":{"holiday":true,"name":"初二","wage":3,"date":"2024-02-11","rest":1},
"02-12":{"holiday":true,"date":"2024-02-12","name":"初三","wage":3,"rest":1},
"02-13":{"holiday":true,"name":"初四","wage":2,"date":"2024-02-13","rest":1},
"02-14":{"holiday":true,"date":"2024-02-14","name":"初五","wage":2,"rest":1},
"02-15":{"holiday":true,"name":"初六","wage":2,"date":"2024-02-15","rest":1},
"02-16":{"holiday":true,"date":"2024-02-16","name":"初七","wage":2,"rest":1},
"02-17":{"holiday":true,"name":"初八","wage":2,"date":"2024-02-17","rest":1},
"02-18":{"holiday":false,"name":"春节后补班","wage":1,"after":true,"target":"春节","date":"2024-02-18","rest":1},
"04-04":{"holiday":true,"name":"清明节","wage":3,"date":"2024-04-04","rest":9},
"04-05":{"holiday":true,"date":"2024-04-05","name":"清明节","wage":2,"rest":1},
"04-06":{"holiday":true,"name":"清明节","wage":2,"date":"2024-04-06","rest":1},
"04-07":{"holiday":false,"name":"清明节后补班","wage":1,"after":true,"target":"清明节","date":"2024-04-07","rest":1},
"04-28":{"holiday":false,"name":"劳动节前补班","wage":1,"after":false,"target":"劳动节","date":"2024-04-28","rest":21},
"05-01":{"holiday":true,"date":"2024-05-01","name":"劳动节","wage":3,"rest":24},
"05-02":{"holiday":true,"name":"劳动节","wage":2,"date":"2024-05-02","rest":1},
"05-03":{"holiday":true,"date":"2024-05-03","name":"劳动节","wage":3,"rest":1},
"05-04":{"holiday":true,"name":"劳动节","wage":3,"date":"2024-05-04","rest":1},
"05-05":{"holiday":true,"date":"2024-05-05","name":"劳动节","wage":3,"rest":1},
"05-11":{"holiday":false,"name":"劳动节后补班","wage":1,"after":true,"target":"劳动节","date":"2024-05-11","rest":5},
"06-08":{"holiday":true,"date":"2024-06-08","name":"端午节","wage":2,"rest":1},
"06-09":{"holiday":true,"name":"端午节","wage":2,"date":"2024-06-09","rest":1},
"06-10":{"holiday":true,"date":"2024-06-10","name":"端午节","wage":3,"rest":1},
"09-14":{"holiday":false,"name":"中秋节前补班","wage":1,"after":false,"target":"中秋节","date":"2024-09-14","rest":90},
"09-15":{"holiday":true,"date":"2024-09-15","name":"中秋节","wage":2,"rest":91},
"09-16":{"holiday":true,"name":"中秋节","wage":2,"date":"2024-09-16"},
"09-17":{"holiday":true,"date":"2024-09-17","name":"中秋节","wage":3},
"09-29":{"holiday":false,"name":"国庆节前补班","wage":1,"after":false,"target":"国庆节","date":"2024-09-29","rest":11},
"10-01":{"holiday":true,"date":"2024-10-01","name":"国庆节","wage":3,"rest":13},
"10-02":{"holiday":true,"name":"国庆节","wage":3,"date":"2024-10-02","rest":1},
"10-03":{"holiday":true,"date":"2024-10-03","name":"国庆节","wage":3,"rest":1},
"10-04":{"holiday":true,"name":"国庆节","wage":2,"date":"2024-10-04"},
"10-05":{"holiday":true,"date":"2024-10-05","name":"国庆节","wage":2,"rest":1},
"10-06":{"holiday":true,"name":"国庆节","wage":2,"date":"2024-10-06","rest":1},
"10-07":{"holiday":true,"date":"2024-10-07","name":"国庆节","wage":2,"rest":1},
"10-12":{"holiday":false,"name":"国庆节后补班","wage":1,"after":true,"target":"国庆节","date":"2024-10-12"}
}})json";

SpecialDayList SpecialDayList::Read(std::string_view json) {
    SpecialDayList list;
    // The last argument turns exceptions off. Broken text yields a discarded value, which is not
    // an object, so the caller gets an empty list.
    const nlohmann::json j = nlohmann::json::parse(json, nullptr, false);
    if (!j.is_object()) return list;
    auto days = j.find("specialDays");
    if (days == j.end() || !days->is_array()) return list;
    for (const nlohmann::json& d : *days) {
        if (!d.is_object()) continue;
        SpecialDay day;
        Take(d, "holiday", day.holiday);
        Take(d, "name", day.name);
        Take(d, "wage", day.wage);
        Take(d, "after", day.after);
        Take(d, "date", day.date);
        Take(d, "rest", day.rest);
        list.specialDays.push_back(std::move(day));
    }
    return list;
}

// Builds the same zero-padded text as the records hold: year 2024, month 2, day 4 becomes
// "2024-02-04". The first equal date wins, and null means an ordinary day. The pointer leads into
// the list, so it must not be kept once the list is replaced.
const SpecialDay* SpecialDayList::FindInfo(const DateTime& date) const {
    const std::string key = fmt::format("{}-{:02}-{:02}", date.year, date.month, date.day);
    auto it = std::find_if(specialDays.begin(), specialDays.end(), [&](const SpecialDay& d) { return d.date == key; });
    return it == specialDays.end() ? nullptr : &*it;
}

const SpecialDay* SpecialDayList::FindInfo(int64_t timestamp) const { return FindInfo(AreaAdMgr::GetDateTime(timestamp)); }

// Only text that is not a JSON object gives nullopt. An object without a usable "data" part still
// returns a body with its default fields, so a caller that needs the city or the code has to look
// at the value itself.
std::optional<AddressResponseBody> AddressResponseBody::Read(std::string_view json) {
    const nlohmann::json j = nlohmann::json::parse(json, nullptr, false);
    if (!j.is_object()) return std::nullopt;
    AddressResponseBody body;
    Take(j, "code", body.code);
    auto data = j.find("data");
    if (data != j.end() && data->is_object()) {
        Take(*data, "country", body.data.country);
        Take(*data, "province", body.data.province);
        Take(*data, "city", body.data.city);
        Take(*data, "ip", body.data.ip);
        Take(*data, "server_time", body.data.server_time);
    }
    return body;
}

AreaAdMgr& AreaAdMgr::Ins(engine::World& world) { return MyHelper::Create<AreaAdMgr>(world); }

// Relies on DayOfWeek counting from Sunday as 0 to Saturday as 6.
bool AreaAdMgr::IsWeekendIn(const DateTime& dateTime) {
    const int weekday = dateTime.DayOfWeek();
    return weekday == 0 || weekday == 6;
}

// Either a free hour or a weekend is enough. Day records are not consulted, so a make-up working
// day on a Sunday still counts as free here. An unknown time counts as not free.
bool AreaAdMgr::InFreeTime() {
    const int64_t now = bjNow();
    if (now == 0) return false;
    const DateTime date = GetDateTime(now);
    return IsFreeTime(date) || IsWeekendIn(date);
}

bool AreaAdMgr::IsWeekend() {
    const int64_t now = bjNow();
    return now != 0 && IsWeekendIn(GetDateTime(now));
}

// An unknown time counts as a working day, the opposite default to IsWeekend's false. Free hours
// are never working time, whatever the day.
bool AreaAdMgr::IsWorkDay() const {
    const int64_t now = bjNow();
    if (now == 0) return true;
    const DateTime date = GetDateTime(now);
    const SpecialDay* record = specialDayList ? specialDayList->FindInfo(date) : nullptr;
    // A make-up working day on a weekend works; a holiday on a weekday does not.
    if (record) return !IsFreeTime(date) && !record->holiday;
    return !(IsFreeTime(date) || IsWeekendIn(date));
}

void AreaAdMgr::CreateInstance() {
    RequestAdress();
    RequestSpecialDay();
}

// Tries at most once per flag: 禁区判断 is set at the end even when the host is empty or invalid, so
// later calls neither ask nor log again.
void AreaAdMgr::RequestAdress() {
    if (!禁区判断) {
        const PublishingSettings& settings = PublishingSettings::Of(world());
        if (settings.addressHost.empty()) {
            engine::Log::Info("no address host set: the player's city is not asked for", &gameObject());
        } else if (!settings.AddressHostIsValid()) {
            engine::Log::Error("the address host setting is not a host name: the player's city is not asked for", &gameObject());
        } else {
            // The host is checked before it becomes part of the address. The address is stored
            // before the routine starts, because AskForCity reads it from the member.
            addressUrl_ = "https://" + settings.addressHost + "/getIp";
            StartRoutine(AskForCity());
        }
    }
    禁区判断 = true;
}

// Waits for the answer without blocking the game. A failed request or an unreadable answer returns
// early and leaves 是禁区 as it was, so code that reads the flag before the answer arrives sees the
// earlier value.
engine::Routine AreaAdMgr::AskForCity() {
    auto& net = world().GetSubsystem<engine::WebRequestSystem>();
    std::shared_ptr<engine::WebRequest> request = net.Get(addressUrl_, PublishingSettings::Of(world()).AddressRequestOptions());
    // The raw pointer is enough for the test, because the shared pointer above lives in the
    // coroutine's frame and keeps the request alive throughout the wait.
    auto done = [r = request.get()] { return r->isDone(); };
    co_await engine::WaitUntil(done);
    if (request->result() != engine::WebRequest::Result::Success) {
        engine::Log::Error("Failed to get city address: " + request->error(), &gameObject());
        co_return;
    }
    std::optional<AddressResponseBody> body = AddressResponseBody::Read(request->text());
    if (!body) {
        engine::Log::Warning("the address service's answer is not JSON: the player counts as outside the restricted cities",
                             &gameObject());
        co_return;
    }
    engine::Log::Info(body->data.city, &gameObject());
    const std::string& city = body->data.city;
    // The city must equal a list entry exactly; a different spelling or an added suffix does not
    // match. The flag is assigned either way, so an unlisted city also clears it.
    是禁区 = std::find(std::begin(kRestrictedCities), std::end(kRestrictedCities), city) != std::end(kRestrictedCities);
}

// Turns the keyed holiday object into the array form that SpecialDayList::Read expects, by
// collecting the inner records and dropping their month-day keys. It works without the network and
// does its job once.
void AreaAdMgr::RequestSpecialDay() {
    if (gotSpecialDayInfo) return;
    // Every day record is a flat object that opens with its "holiday" key; the outer object's
    // "holiday" key has no brace before it, so it does not match.
    static const std::regex kDayRecord("\\{\"holiday\"[^}]*\\},?");
    std::string joined = "{\"specialDays\":[";
    // Each match takes its following comma along, which then separates the array entries. The last
    // record has none, so the joined text stays valid JSON; a comma there would make the parse
    // fail and leave the list empty.
    for (auto it = std::sregex_iterator(holidayMsg.begin(), holidayMsg.end(), kDayRecord); it != std::sregex_iterator(); ++it)
        joined += it->str();
    joined += "]}";
    specialDayList = SpecialDayList::Read(joined);
    ELog(std::to_string(specialDayList->specialDays.size()), &gameObject());
    gotSpecialDayInfo = true;
    // IsWorkDay reads specialDayList, so this call has to follow the assignment above.
    ELog(std::string("工作日获取成功,今天是工作日:") + (IsWorkDay() ? "True" : "False"), &gameObject());
}

// Discards its message. Callers still build the argument first, so RequestSpecialDay evaluates
// IsWorkDay even though nothing is printed.
void AreaAdMgr::ELog(std::string_view, const engine::GameObject*) {}

}  // namespace game
