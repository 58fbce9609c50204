/*
 * Pins down a gate that answers from Beijing wall-clock time, a calendar of 2024 holidays and
 * make-up days, and a city looked up over HTTPS. Time enters through the static
 * AreaAdMgr::unixClock, which ClockScope swaps for a fixed value, and ZoneScope changes the
 * process's zone to show that the answers do not depend on it. The calendar is static and outlives
 * a world, so the test that needs it absent resets it first. The address tests set a reply with
 * Answer, then Ask runs a fresh world until the request is over.
 */
#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"
#include "engine/net/TestHttpsServer.hpp"
#include "engine/net/WebRequestSystem.hpp"
#include "game/publishing/AreaAdMgr.hpp"
#include "game/publishing/PublishingSettings.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

using game::AreaAdMgr;
using game::DateTime;

// A global, because unixClock is a plain function pointer and FixedClock cannot carry a value of
// its own.
int64_t g_now = 0;
int64_t FixedClock() { return g_now; }

// Holds the gate's clock at a chosen Unix time and puts the system's clock back afterwards.
struct ClockScope {
    // Member initialisers run before the constructor's body, so this saves the clock in force on
    // entry, before it is replaced.
    int64_t (*previous)() = AreaAdMgr::unixClock;
    explicit ClockScope(int64_t now) {
        g_now = now;
        AreaAdMgr::unixClock = &FixedClock;
    }
    ~ClockScope() { AreaAdMgr::unixClock = previous; }
};

// Sets the process's time zone (the device's zone on a phone) and restores it.
struct ZoneScope {
    std::string previous;
    // Tells a TZ that was unset from one set to an empty string, so that the destructor can put
    // back either.
    bool had = false;
    explicit ZoneScope(const char* zone) {
        // Copied into a string at once, because setenv may invalidate the pointer that getenv
        // returned.
        if (const char* tz = std::getenv("TZ")) previous = tz, had = true;
        setenv("TZ", zone, 1);
        // The C library keeps a parsed copy of the zone; without tzset, a call such as localtime_r
        // may go on using the old one.
        tzset();
    }
    ~ZoneScope() {
        if (had) setenv("TZ", previous.c_str(), 1);
        else unsetenv("TZ");
        tzset();
    }
};

struct GateTest : ::testing::Test {
    engine::World world;
    // Must stay declared after world: members are initialised in that order, and Ins needs a built
    // world.
    AreaAdMgr& gate = AreaAdMgr::Ins(world);
    void SetUp() override { gate.RequestSpecialDay(); }
};

TEST_F(GateTest, TheCalendarHoldsItsThirtyEightRecordsInOrder) {
    ASSERT_TRUE(AreaAdMgr::specialDayList);
    const auto& days = AreaAdMgr::specialDayList->specialDays;
    ASSERT_EQ(days.size(), 38u);
    EXPECT_EQ(days.front().date, "2024-01-01");
    EXPECT_EQ(days.back().date, "2024-10-12");
    // The dates are zero-padded year-month-day text, so text order is day order; the strict
    // comparison also rules out duplicates.
    for (size_t i = 1; i < days.size(); ++i) EXPECT_LT(days[i - 1].date, days[i].date);
    int holidays = 0;
    for (const auto& d : days) holidays += d.holiday ? 1 : 0;
    EXPECT_EQ(holidays, 30);  // and eight make-up working days

    const game::SpecialDay* makeUp = AreaAdMgr::specialDayList->FindInfo(DateTime{2024, 2, 4});
    ASSERT_NE(makeUp, nullptr);
    EXPECT_EQ(makeUp->name, "春节前补班");
    EXPECT_FALSE(makeUp->holiday);
    EXPECT_EQ(makeUp->wage, 1);
    EXPECT_FALSE(makeUp->after);
    EXPECT_EQ(makeUp->rest, 29);
    const game::SpecialDay* noRest = AreaAdMgr::specialDayList->FindInfo(DateTime{2024, 9, 16});
    ASSERT_NE(noRest, nullptr);
    EXPECT_TRUE(noRest->holiday);
    EXPECT_EQ(noRest->rest, 0);  // the record has no "rest"
    // The hour of 9 shows that the lookup goes by the date and ignores the time of day.
    EXPECT_TRUE(AreaAdMgr::specialDayList->FindInfo(DateTime{2024, 10, 12, 9})->after);
    EXPECT_EQ(AreaAdMgr::specialDayList->FindInfo(DateTime{2024, 3, 1}), nullptr);
    EXPECT_EQ(AreaAdMgr::specialDayList->FindInfo(DateTime{2025, 10, 1}), nullptr);  // only 2024 is known
    // A second build on the same instance changes nothing; an empty text gives an empty list.
    gate.RequestSpecialDay();
    EXPECT_EQ(AreaAdMgr::specialDayList->specialDays.size(), 38u);
    EXPECT_TRUE(game::SpecialDayList::Read("{\"specialDays\":[]}").specialDays.empty());
    EXPECT_TRUE(game::SpecialDayList::Read("not json").specialDays.empty());
}

TEST_F(GateTest, TheGateAnswersByBeijingTimeWhateverTheDevicesZone) {
    // The three answers are separate: the make-up Sunday is a working day, free time and weekend
    // at once, while the holiday Tuesday at 10:00 is none of them. On a weekday free time runs
    // from 20:00 up to, but not including, 07:00, hence the pairs of cases one second apart. A
    // clock of 0 reads as 08:00 on a Thursday in Beijing, a plain working hour.
    struct Case {
        int64_t unix;
        const char* beijing;
        bool workDay, freeTime, weekend;
    } cases[] = {
        {1727748000, "2024-10-01 10:00:00 Tue, holiday", false, false, false},
        {1707012000, "2024-02-04 10:00:00 Sun, make-up day", true, true, true},
        {1728341999, "2024-10-08 06:59:59 Tue", false, true, false},
        {1728342000, "2024-10-08 07:00:00 Tue", true, false, false},
        {1728388799, "2024-10-08 19:59:59 Tue", true, false, false},
        {1728388800, "2024-10-08 20:00:00 Tue", false, true, false},
        {1759284000, "2025-10-01 10:00:00 Wed: no calendar", true, false, false},
        {1759543200, "2025-10-04 10:00:00 Sat", false, true, true},
        {0, "unset clock", true, false, false},
    };
    // Local time slipping in would show here: 1727748000 is 10:00 on 1 October in Beijing but
    // 19:00 on 30 September in Los Angeles. Asia/Kolkata adds an offset that is not a whole hour.
    for (const char* zone : {"Asia/Shanghai", "UTC", "America/Los_Angeles", "Pacific/Kiritimati", "Asia/Kolkata"}) {
        ZoneScope tz(zone);
        for (const Case& c : cases) {
            ClockScope clock(c.unix);
            SCOPED_TRACE(std::string(zone) + " " + c.beijing);
            EXPECT_EQ(gate.IsWorkDay(), c.workDay);
            EXPECT_EQ(AreaAdMgr::InFreeTime(), c.freeTime);
            EXPECT_EQ(AreaAdMgr::IsWeekend(), c.weekend);
        }
        // The system's clock is Unix time in every zone.
        const int64_t now = AreaAdMgr::bjNow();
        // The last ClockScope has ended by now, so the previous clock is in force again; the 2
        // seconds allow for the gap between the two readings.
        EXPECT_LE(std::abs(now - static_cast<int64_t>(std::time(nullptr))), 2) << zone;
    }
}

TEST(BeijingClockTest, WallClockAndTimestampConvertBothWays) {
    EXPECT_EQ(AreaAdMgr::GetDateTime(0), (DateTime{1970, 1, 1, 8, 0, 0}));
    EXPECT_EQ(AreaAdMgr::GetDateTime(AreaAdMgr::cancelRestrictionTime), (DateTime{1997, 5, 18, 8, 0, 0}));
    EXPECT_EQ(AreaAdMgr::GetDateTime(2147483647), (DateTime{2038, 1, 19, 11, 14, 7}));
    EXPECT_EQ(AreaAdMgr::GetDateTime(4102444800), (DateTime{2100, 1, 1, 8, 0, 0}));  // past 32 bits too
    EXPECT_EQ(AreaAdMgr::GetDateTime(-1), (DateTime{1970, 1, 1, 7, 59, 59}));
    EXPECT_EQ(AreaAdMgr::GetDateTime(1709136000).day, 29);  // 2024-02-29 00:00 Beijing: a leap day
    // -86401 is still negative after Beijing's eight hours are added (-57601), so it is the case
    // that needs division to round down and not toward zero.
    for (int64_t t : {int64_t{0}, int64_t{1707012000}, int64_t{1709136000}, int64_t{-86401}, int64_t{4102444800}})
        EXPECT_EQ(AreaAdMgr::GetTimeStamp(AreaAdMgr::GetDateTime(t)), t);
    EXPECT_EQ((DateTime{2024, 10, 1}).DayOfWeek(), 2);
    // A day before the epoch must not give a negative weekday: 1 January 1970 was a Thursday, 4,
    // so this Wednesday is 3.
    EXPECT_EQ((DateTime{1969, 12, 31}).DayOfWeek(), 3);
    EXPECT_TRUE(AreaAdMgr::IsFreeTime(DateTime{2024, 1, 2, 6, 59, 59}));
    // The int64_t argument picks the overload for Unix time; the line above passes a wall-clock
    // DateTime.
    EXPECT_FALSE(AreaAdMgr::IsFreeTime(int64_t{1728342000}));
    EXPECT_TRUE(AreaAdMgr::IsWeekendIn(int64_t{1707012000}));
}

TEST(GateBeforeTheCalendarTest, AHolidayCountsByItsWeekdayUntilTheCalendarIsBuilt) {
    // An earlier test may have left the static calendar filled, and then the first IsWorkDay below
    // would already answer false.
    AreaAdMgr::specialDayList.reset();
    ClockScope clock(1727748000);  // 2024-10-01 10:00, a holiday on a Tuesday
    engine::World world;
    AreaAdMgr& gate = AreaAdMgr::Ins(world);
    EXPECT_TRUE(gate.IsWorkDay());
    gate.CreateInstance();  // no address host in the content: only the calendar
    EXPECT_FALSE(gate.IsWorkDay());
    // This flag is set although no city was asked for, so it does not mean that an address answer
    // arrived; Ask reads the other flag, 是禁区.
    EXPECT_TRUE(gate.禁区判断);
    EXPECT_EQ(world.FindSubsystem<engine::WebRequestSystem>(), nullptr);  // nobody was asked
}

// The address service: a real HTTPS server on 127.0.0.1 whose answer each case sets.
struct AddressTest : ::testing::Test {
    testing_support::TestHttpsServer server;
    // Guards status, body and stall, which the test sets and the server's handler reads.
    std::mutex mutex;
    int status = 200;
    std::string body;
    double stall = 0.0;
    std::string host;
    std::vector<std::string> errors, infos;

    void SetUp() override {
        server.server().Get("/getIp", [this](const httplib::Request&, httplib::Response& res) {
            double wait;
            {
                std::lock_guard lock(mutex);
                res.status = status;
                res.set_content(body, "application/json");
                wait = stall;
            }
            // Waiting outside the lock lets the next Answer go ahead while a slow reply is still
            // held back: the client gives up after 0.5 s, but the stall lasts 3 s.
            server.Stall(wait);
        });
        host = server.Start();
        engine::Log::SetConsole(false);
        engine::Log::SetListener([this](engine::LogLevel level, std::string_view m, const engine::GameObject*) {
            (level == engine::LogLevel::Error ? errors : infos).emplace_back(m);
        });
    }
    void TearDown() override {
        // The listener captures this fixture, so it has to be removed before the fixture is
        // destroyed.
        engine::Log::SetListener({});
        engine::Log::SetConsole(true);
    }
    void Answer(int s, std::string b, double wait = 0.0) {
        std::lock_guard lock(mutex);
        status = s;
        body = std::move(b);
        stall = wait;
    }
    // One gate in a world of its own, asked once; ticks until its request is over.
    bool Ask(int requests = 1) {
        engine::World world;
        auto& settings = game::PublishingSettings::Of(world);
        settings.addressHost = host;
        // Kept small so that the failures come quickly: 0.5 s is well below the 3 s stall, and
        // 1024 bytes is below the 2000 characters of padding.
        settings.addressTimeoutSeconds = 0.5;
        settings.addressMaxBytes = 1024;
        world.GetSubsystem<engine::WebRequestSystem>().caFile = server.caFile();
        AreaAdMgr& gate = AreaAdMgr::Ins(world);
        // No tick passes between the calls, so a second one comes before the first has had a
        // chance to finish.
        for (int i = 0; i < requests; ++i) gate.RequestAdress();
        auto& net = world.GetSubsystem<engine::WebRequestSystem>();
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        // Ticks before it looks, so a request that only gets under way during a tick is not taken
        // for a finished one. The sleep gives the network real time to work, and the deadline
        // keeps a stuck request from hanging the test.
        do {
            world.Tick(1.0f / 60);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        } while (net.inFlight() > 0 && std::chrono::steady_clock::now() < until);
        world.Tick(1.0f / 60);  // the routine resumes after the delivery
        return gate.是禁区;
    }
};

TEST_F(AddressTest, OnlyTheThreeCitiesWrittenInFullAreRestricted) {
    // The whole text must match: 深圳 without 市 and 南京市 with spaces around it both stay outside. The
    // third body has no "code" and still counts, so that field is not required.
    struct Case {
        const char* body;
        bool restricted;
    } cases[] = {
        {R"({"code":0,"data":{"country":"中国","province":"四川","city":"成都市","ip":"1.2.3.4","server_time":1}})", true},
        {R"({"code":0,"data":{"city":"深圳市"}})", true},
        {R"({"data":{"city":"南京市"}})", true},
        {R"({"code":0,"data":{"city":"深圳"}})", false},
        {R"({"code":0,"data":{"city":" 南京市 "}})", false},
        {R"({"code":0,"data":{"city":"北京市"}})", false},
        {R"({"code":0,"data":{}})", false},
        {R"({"code":0,"data":{"city":"成都市")", false},  // cut short
        {"[1,2]", false},
    };
    for (const Case& c : cases) {
        Answer(200, c.body);
        EXPECT_EQ(Ask(), c.restricted) << c.body;
    }
    // A reply that is cut short or is not an object leaves the player outside without an error
    // line, unlike the failed requests of the next test.
    EXPECT_TRUE(errors.empty());
    EXPECT_EQ(std::count(infos.begin(), infos.end(), "成都市"), 1);  // the city is logged
}

TEST_F(AddressTest, FailedRequestsAreLoggedAndLeaveThePlayerOutside) {
    // Every body here names 成都市, which would restrict the player if it were read, so a false
    // answer shows that the reply was dropped.
    struct Case {
        int status;
        std::string body;
        double stall;
        const char* error;
    } cases[] = {
        {500, R"({"data":{"city":"成都市"}})", 0.0, "Failed to get city address: HTTP/1.1 500"},
        {200, R"({"data":{"city":"成都市"}})", 3.0, "Failed to get city address: "},  // slower than the limit
        {200, R"({"data":{"city":"成都市","pad":")" + std::string(2000, 'x') + "\"}}", 0.0,
         "Failed to get city address: response larger than 1024 bytes"},
    };
    for (const Case& c : cases) {
        errors.clear();
        Answer(c.status, c.body, c.stall);
        EXPECT_FALSE(Ask()) << c.error;
        ASSERT_EQ(errors.size(), 1u) << c.error;
        // Searching backwards from position 0 can only match at the start, so this is a prefix
        // test; it leaves the rest of the message open.
        EXPECT_EQ(errors[0].rfind(c.error, 0), 0u) << errors[0];
    }
    // Nobody listening.
    errors.clear();
    host = "127.0.0.1:" + std::to_string(testing_support::TestHttpsServer::ClosedPort());
    EXPECT_FALSE(Ask());
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].rfind("Failed to get city address: ", 0), 0u);
}

TEST_F(AddressTest, TwoCallsSendOneRequest) {
    Answer(200, R"({"data":{"city":"成都市"}})");
    EXPECT_TRUE(Ask(2));
    // The hits are counted at the server because the answer alone would be the same after two
    // requests.
    EXPECT_EQ(server.Hits("/getIp"), 1);
}

TEST_F(AddressTest, AHostSettingThatIsNotAHostNameSendsNothing) {
    // Pasted into an address, these would add a path and query, a user name or a space, so each
    // must end in one logged error and no request.
    for (const char* bad : {"127.0.0.1/evil?x=", "user@127.0.0.1", "127.0.0.1 /x"}) {
        errors.clear();
        host = bad;
        EXPECT_FALSE(Ask());
        EXPECT_EQ(errors.size(), 1u) << bad;
    }
    EXPECT_EQ(server.Hits("/getIp"), 0);
}

}  // namespace
