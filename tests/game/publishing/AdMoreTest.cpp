// The rewards screen as a player meets it: the Home scene from content, stored settings in a
// folder of the test's own, the device's clock and zone set by the test.
#include "engine/animation/AnimationCurve.hpp"
#include "engine/core/Transform.hpp"
#include "engine/reflect/LoadContext.hpp"

#include <nlohmann/json.hpp>
#include "engine/ui/Text.hpp"
#include "game/publishing/AdMore.hpp"
#include "game/publishing/PublishingFixture.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <ctime>

namespace publishing_test {
namespace {

using game::AdMore;

int64_t g_millis = 0;
int64_t TestMillis() { return g_millis; }

// 00:00 UTC of a date, in Unix milliseconds.
int64_t DayMillis(int year, int month, int day) {
    std::tm t{};
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    return static_cast<int64_t>(timegm(&t)) * 1000 + 10 * 3600 * 1000;  // 10:00 that day
}

struct AdMoreTest : ::testing::Test {
    TempFolder folder;
    LogCapture log;
    std::unique_ptr<GameRun> run;
    std::string zone;

    void SetUp() override {
        if (const char* tz = std::getenv("TZ")) zone = tz;
        setenv("TZ", "UTC", 1);
        tzset();
        AdMore::unixMillis = &TestMillis;
        AdMore::onceGame = true;
        g_millis = DayMillis(2026, 3, 5);
    }
    void TearDown() override {
        run.reset();
        AdMore::unixMillis = &SystemMillisForTests;
        if (zone.empty()) unsetenv("TZ");
        else setenv("TZ", zone.c_str(), 1);
        tzset();
    }
    static int64_t SystemMillisForTests();

    // Starts the game again on the stored settings and opens the rewards scene.
    void Restart() {
        run.reset();
        AdMore::onceGame = true;  // a new process
        run = std::make_unique<GameRun>(folder.path);
        run->Open("Home");
        run->Tick();
    }
    engine::Settings& prefs() { return run->settings(); }
    std::string Label(std::string_view path) { return run->Part("AdMore", path).GetComponent<engine::Text>()->text; }
    AdMore& adMore() { return *run->At("AdMore").GetComponent<AdMore>(); }
    // Claims the day offered by the sign-in panel.
    void SignIn(bool isDouble) {
        int cell = -1;
        for (int i = 0; i < 7; ++i)
            if (run->Shown("AdMore", "签到/主签到/第" + std::to_string(i + 1) + "天/guang")) cell = i;
        ASSERT_GE(cell, 0) << "no day to claim";
        run->Press("AdMore", "签到/主签到/第" + std::to_string(cell + 1) + "天/guang");
        ASSERT_TRUE(run->Shown("AdMore", "签到/领取"));
        run->Press("AdMore", isDouble ? "签到/领取/双倍领取" : "签到/领取/单倍领取");
    }
    bool DayOffered() {
        for (int i = 1; i <= 7; ++i)
            if (run->Shown("AdMore", "签到/主签到/第" + std::to_string(i) + "天/guang")) return true;
        return false;
    }
};

int64_t AdMoreTest::SystemMillisForTests() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

TEST_F(AdMoreTest, TheFirstRunGivesTenStaminaAndOpensTheSignIn) {
    Restart();
    EXPECT_EQ(prefs().GetInt("TiLi"), 10);
    EXPECT_EQ(prefs().GetInt("TiLiFirst"), 1);
    EXPECT_FALSE(prefs().HasKey("beforeTime"));  // a full meter is not refilled, so its clock is not set
    EXPECT_EQ(Label("主页/体力/Count"), "10");
    EXPECT_EQ(Label("主页/金币/Count"), "0");
    EXPECT_TRUE(run->Shown("AdMore", "签到"));
    EXPECT_TRUE(run->Shown("AdMore", "签到/主签到/第1天/guang"));
    EXPECT_EQ(log.Count("isNewDay"), 1);
    for (const auto& line : log.lines) EXPECT_EQ(line.find("rewards screen:"), std::string::npos) << line;  // every part found
    // The object outlives the scene; its panels are only drawn while Home is loaded.
    EXPECT_EQ(run->At("AdMore").scene(), &run->world.persistentScene());

    // A second start in the same run does not open the sign-in by itself.
    run->Press("AdMore", "签到/背景/关闭");
    run->world.GetSubsystem<engine::SceneManager>().LoadSceneAsync("Home");
    run->Tick(3);
    EXPECT_EQ(run->world.FindObjectsOfType<AdMore>().size(), 1u);
    EXPECT_FALSE(run->Shown("AdMore", "签到"));
}

TEST_F(AdMoreTest, StaminaRefillsOnePerTwoMinutesUpToTen) {
    Restart();
    prefs().SetInt("TiLi", 3);
    prefs().SetString("beforeTime", std::to_string(AdMore::WallClockMillis() - 5 * 60 * 1000 - 1));
    adMore().addTiLi();
    EXPECT_EQ(prefs().GetInt("TiLi"), 5);
    EXPECT_EQ(prefs().GetString("beforeTime"), std::to_string(AdMore::WallClockMillis()));
    EXPECT_EQ(Label("主页/体力/Count"), "5");

    // 119 s later: nothing yet. The timer looks every 120 s of game time.
    g_millis += 119 * 1000;
    adMore().addTiLi();
    EXPECT_EQ(prefs().GetInt("TiLi"), 5);
    g_millis += 2 * 3600 * 1000;  // two hours away: the meter fills, no further
    run->Tick(static_cast<int>(AdMore::kRefillSeconds * 60) + 2);
    EXPECT_EQ(prefs().GetInt("TiLi"), 10);
    EXPECT_EQ(log.Count("增加的体力60"), 1);
}

TEST_F(AdMoreTest, BuyingStaminaCostsTenCoinsOrOpensNotEnoughCoins) {
    Restart();
    prefs().SetInt("Coin", 9);
    prefs().SetInt("TiLi", 4);
    run->Press("AdMore", "主页/体力按钮");
    ASSERT_TRUE(run->Shown("AdMore", "体力"));
    run->Press("AdMore", "体力/面板/金币体力");
    EXPECT_TRUE(run->Shown("AdMore", "金币不足"));
    EXPECT_EQ(prefs().GetInt("Coin"), 9);
    EXPECT_EQ(prefs().GetInt("TiLi"), 4);
    run->Press("AdMore", "金币不足/金币激励");  // the coin gift: +10
    EXPECT_EQ(prefs().GetInt("Coin"), 19);
    run->Press("AdMore", "体力/面板/金币体力");
    EXPECT_EQ(prefs().GetInt("Coin"), 9);
    EXPECT_EQ(prefs().GetInt("TiLi"), 5);
    EXPECT_TRUE(run->Shown("AdMore", "体力/获得体力"));
    EXPECT_EQ(Label("主页/金币/Count"), "9");
    EXPECT_EQ(Label("主页/体力/Count"), "5");
    run->Press("AdMore", "体力/面板/视频体力");  // the stamina gift: +5
    run->Press("AdMore", "主页/体力/体力激励");
    EXPECT_EQ(prefs().GetInt("TiLi"), 15);
    EXPECT_TRUE(adMore().judgeHaveTiLi());
    EXPECT_EQ(prefs().GetInt("TiLi"), 14);

    // Coins and stamina are as the player left them after a restart.
    Restart();
    EXPECT_EQ(Label("主页/金币/Count"), "9");
    EXPECT_EQ(Label("主页/体力/Count"), "14");
}

TEST_F(AdMoreTest, SevenDaysOfSignInPayFiveToThirtyFiveThenANewCycle) {
    int expected = 0;
    for (int day = 1; day <= 8; ++day) {
        g_millis = DayMillis(2026, 3, day);
        Restart();
        const bool isDouble = day == 3;
        SignIn(isDouble);
        const int cycleDay = (day - 1) % 7 + 1;
        expected += 5 * cycleDay * (isDouble ? 2 : 1);
        EXPECT_EQ(prefs().GetInt("Coin"), expected) << "day " << day;
        EXPECT_EQ(prefs().GetInt("WEEK"), cycleDay);
        EXPECT_EQ(prefs().GetInt("DAY"), day);
        EXPECT_TRUE(run->Shown("AdMore", "签到/签到成功"));
        EXPECT_FALSE(run->Shown("AdMore", "签到/领取"));
        EXPECT_TRUE(run->Shown("AdMore", "签到/主签到/第" + std::to_string(cycleDay) + "天/ylq"));
    }
    EXPECT_EQ(expected, 5 + 10 + 30 + 20 + 25 + 30 + 35 + 5);
}

TEST_F(AdMoreTest, TheSameDayOffersNoClaimButTheSameDayOfALaterMonthDoes) {
    Restart();
    SignIn(false);
    Restart();  // later that day
    EXPECT_FALSE(DayOffered());
    EXPECT_TRUE(run->Shown("AdMore", "签到/主签到/第1天/ylq"));
    EXPECT_EQ(log.Count("oldDay"), 1);

    g_millis = DayMillis(2026, 4, 5);  // the 5th again, a month on
    Restart();
    EXPECT_TRUE(run->Shown("AdMore", "签到/主签到/第2天/guang"));
    SignIn(false);
    EXPECT_EQ(prefs().GetInt("Coin"), 15);
    EXPECT_EQ(prefs().GetString("SignDate"), "2026-04-05");

    // A file written before the whole date was kept has only the day: it is read as before.
    prefs().DeleteKey("SignDate");
    g_millis = DayMillis(2026, 5, 5);
    Restart();
    EXPECT_FALSE(DayOffered());
}

TEST_F(AdMoreTest, TheWheelStopsOnItsDrawAndPaysItsSegment) {
    struct Draw {
        int n, segment;
    } draws[] = {{100, 1}, {96, 1}, {95, 0}, {86, 0}, {85, 6}, {76, 6}, {75, 5}, {66, 5},
                 {65, 2}, {56, 2}, {55, 7}, {11, 7}, {10, 4}, {4, 4}, {3, 3}, {0, 3}};
    for (const Draw& d : draws) EXPECT_EQ(AdMore::SegmentOf(d.n), d.segment) << d.n;

    Restart();
    run->Press("AdMore", "签到/背景/关闭");
    EXPECT_FALSE(run->Shown("AdMore", "签到"));
    run->Press("AdMore", "主页/抽奖按钮");
    run->Press("AdMore", "抽奖/领取/单倍领取");  // before any spin: pays nothing
    EXPECT_EQ(prefs().GetInt("Coin"), 0);
    run->Press("AdMore", "抽奖/主抽奖/领取");
    AdMore& wheel = adMore();
    ASSERT_TRUE(wheel.isMoving());
    const int segment = wheel.r();
    const int coins = wheel.抽奖金币[static_cast<size_t>(segment)];
    EXPECT_EQ(Label("抽奖/领取/背景/Text金币"), std::to_string(coins) + "金币");
    run->Press("AdMore", "抽奖/主抽奖/领取");  // a press while it spins is ignored
    EXPECT_EQ(wheel.r(), segment);

    int frames = 0;
    while (wheel.isMoving() && frames < 60 * 20) {
        run->Tick();
        ++frames;
    }
    ASSERT_FALSE(wheel.isMoving());
    EXPECT_GE(frames + 2, static_cast<int>(AdMore::kSpinSeconds * 60));  // at least 8 s since the press
    const float angle = std::fmod(run->Part("AdMore", "抽奖/主抽奖/wheelVideo").transform.localRotation + 360.0f, 360.0f);
    const float off = std::fabs(std::fmod(angle - segment * 45.0f + 540.0f, 360.0f) - 180.0f);
    EXPECT_LT(off, AdMore::kStopWindow);
    run->Tick(60);
    EXPECT_FALSE(run->Shown("AdMore", "抽奖/领取"));
    run->Tick(62);  // the claim panel comes 2 s after the stop
    ASSERT_TRUE(run->Shown("AdMore", "抽奖/领取"));
    run->Press("AdMore", "抽奖/领取/双倍领取");
    EXPECT_EQ(prefs().GetInt("Coin"), 2 * coins);
    EXPECT_TRUE(run->Shown("AdMore", "抽奖/领取成功"));
    EXPECT_FALSE(run->Shown("AdMore", "抽奖/领取"));
}

TEST(AnimationCurveTest, HermiteBetweenKeysAndHeldOutside) {
    engine::AnimationCurve flat;
    flat.keys = {{0, 0, 0, 0}, {1, 1, 0, 0}};
    EXPECT_FLOAT_EQ(flat.Evaluate(0.5f), 0.5f);
    EXPECT_FLOAT_EQ(flat.Evaluate(0.25f), 0.15625f);  // ease in and out
    EXPECT_FLOAT_EQ(flat.Evaluate(-3), 0);
    EXPECT_FLOAT_EQ(flat.Evaluate(7), 1);
    engine::AnimationCurve line;
    line.keys = {{0, 2, 3, 3}, {2, 8, 3, 3}};
    EXPECT_FLOAT_EQ(line.Evaluate(0.5f), 3.5f);  // tangents of the slope: a straight line
    EXPECT_FLOAT_EQ(engine::AnimationCurve{}.Evaluate(1), 0);

    struct Case {
        const char* json;
        bool ok;
    } cases[] = {
        {R"({"type":"AnimationCurve","keys":[[0,1],[1,0,-1,0]]})", true},
        {R"({"type":"AnimationCurve","keys":[[1,1],[0.5,0]]})", false},   // times must rise
        {R"({"type":"AnimationCurve","keys":[]})", false},
        {R"({"type":"AnimationCurve","keys":[[0,1,2]]})", false},
        {R"({"type":"AnimationCurve","keys":[[0,"a"]]})", false},
        {R"({"type":"AnimationCurve","keys":[[0,1]],"loop":true})", false},
    };
    for (const Case& c : cases) {
        std::vector<engine::LoadError> errors;
        engine::LoadContext ctx("curve.json", errors);
        engine::AnimationCurve::Load(nlohmann::json::parse(c.json), ctx);
        EXPECT_EQ(errors.empty(), c.ok) << c.json;
    }
}

}  // namespace
}  // namespace publishing_test
