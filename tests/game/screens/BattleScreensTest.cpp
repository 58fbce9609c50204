// The battle's opening and closing screens on a fake clock: the countdown's real-time steps and
// its hold under the pause panel, the defeat screen's game-time darkening between real-time
// waits, the victory banner's slow motion, the game-over panel's fade, and the fight timer.
#include "engine/core/Time.hpp"
#include "engine/core/World.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "game/channels/AudioEvent.hpp"
#include "game/screens/BattleLoseEffect.hpp"
#include "game/screens/BattleWinFont.hpp"
#include "game/screens/GameOver.hpp"
#include "game/screens/PrepareToFight.hpp"
#include "game/screens/TimeManager.hpp"

#include <gtest/gtest.h>

#include <string>

namespace {

using engine::Time;

constexpr float kFrame = 1.0f / 60.0f;

struct Screens {
    engine::World world;
    int sounds = 0;  // raises of the interface channel
    game::AudioEvent channel;

    Screens() { channel.onEventRaised.Add(this, "count", [this](const engine::AudioClip*) { ++sounds; }); }
    ~Screens() { Time::SetTimeScale(1.0f); }

    template <class G>
    G& Graphic(const char* name) { return world.CreateObject(name).AddComponent<G>(); }
    void Tick(int frames = 1) {
        for (int i = 0; i < frames; ++i) world.Tick(kFrame);
    }
    /// Ticks until `seconds` of real time have passed since `from`.
    void TickUntil(double from, double seconds) {
        while (Time::realtimeSinceStartup() + 1e-6 < from + seconds) world.Tick(kFrame);
    }
};

struct Countdown : Screens {
    engine::GameObject& pausePanel = world.CreateObject("PausePanel");
    game::PrepareToFight* prepare = nullptr;
    int begun = 0;
    double startedAt = 0.0;

    Countdown() {
        pausePanel.SetActive(false);
        prepare = &world.CreateObject("Countdown").AddComponent<game::PrepareToFight>();
        prepare->three = &Graphic<engine::Text>("Three");
        prepare->two = &Graphic<engine::Text>("Two");
        prepare->one = &Graphic<engine::Text>("One");
        prepare->fight = &Graphic<engine::Text>("Fight");
        prepare->backGround = &Graphic<engine::Image>("Veil");
        prepare->pausePanel = &pausePanel;
        prepare->fadeDuration = 0.5f;
        prepare->UIAudioEvent = &channel;
        prepare->BeginToFight.Add(this, "begin", [this] { ++begun; });
    }
    void Start() {
        startedAt = Time::realtimeSinceStartup() + kFrame;  // the first frame's clock
        Tick();
    }
    /// Which images show, in the order three, two, one, fight, background.
    std::string Shown() const {
        std::string out;
        for (engine::Graphic* g : {prepare->three, prepare->two, prepare->one, prepare->fight, prepare->backGround})
            out += g->enabled() ? '1' : '0';
        return out;
    }
};

TEST(Countdown, StepsOnRealTimeAndReleasesAfterFourPointThreeSecondsWhateverTheTimeScale) {
    for (float scale : {1.0f, 0.1f}) {
        SCOPED_TRACE(scale);
        Countdown c;
        Time::SetTimeScale(scale);
        c.Start();
        EXPECT_EQ(c.sounds, 1);  // the preparation sound at once
        EXPECT_EQ(Time::timeScale(), scale);
        const struct { double at; const char* shown; float scale; } steps[] = {
            {0.5, "10001", 0.0f}, {1.5, "01001", 0.0f}, {2.5, "00101", 0.0f}, {3.5, "00011", 0.0f}};
        for (const auto& step : steps) {
            c.TickUntil(c.startedAt, step.at);
            EXPECT_EQ(c.Shown(), step.shown) << step.at;
            EXPECT_EQ(Time::timeScale(), step.scale) << step.at;
        }
        // The background fades on real time while the world is frozen.
        EXPECT_LT(c.prepare->backGround->color.a, 0.5f * 0.8f);
        c.TickUntil(c.startedAt, 4.3 - 2 * kFrame);
        EXPECT_EQ(c.begun, 0);
        c.TickUntil(c.startedAt, 4.3 + kFrame);
        EXPECT_EQ(c.begun, 1);
        EXPECT_TRUE(c.prepare->released());
        EXPECT_EQ(c.Shown(), "00000");
        EXPECT_EQ(Time::timeScale(), 1.0f);
        c.Tick(120);
        EXPECT_EQ(c.begun, 1);
    }
}

TEST(Countdown, APauseHidesTheImagesAndAPauseAtTheLastStepHoldsTheReleaseUntilTimeRuns) {
    Countdown c;
    // As the HUD does: the panel stops time, closing it lets time run; the guide page opened
    // from the panel hides the panel and leaves time stopped.
    auto pause = [&] { c.pausePanel.SetActive(true); Time::SetTimeScale(0.0f); };
    auto resume = [&] { c.pausePanel.SetActive(false); Time::SetTimeScale(1.0f); };
    c.Start();
    // The images draw above the HUD: they give way to the panel and come back after it.
    c.TickUntil(c.startedAt, 1.5);
    pause();
    c.Tick();
    EXPECT_EQ(c.Shown(), "00000");
    c.TickUntil(c.startedAt, 2.5);
    EXPECT_EQ(c.Shown(), "00000");  // the steps go on behind the panel
    resume();
    c.Tick();
    EXPECT_EQ(c.Shown(), "00101");

    c.TickUntil(c.startedAt, 4.0);
    pause();
    c.TickUntil(c.startedAt, 5.0);
    EXPECT_EQ(c.Shown(), "00000");
    EXPECT_EQ(Time::timeScale(), 0.0f);
    EXPECT_EQ(c.begun, 0);
    EXPECT_FALSE(c.prepare->released());
    c.pausePanel.SetActive(false);  // to the guide page
    c.Tick(3);
    EXPECT_EQ(c.begun, 0);
    EXPECT_EQ(Time::timeScale(), 0.0f);
    EXPECT_EQ(c.Shown(), "00000");
    c.pausePanel.SetActive(true);  // back to the panel, and closed: the fight and its timer start
    c.Tick();
    resume();
    c.Tick();
    EXPECT_EQ(c.begun, 1);
    EXPECT_TRUE(c.prepare->released());
    EXPECT_EQ(c.Shown(), "00000");
    c.Tick(60);
    EXPECT_EQ(c.begun, 1);
}

struct Defeat : Screens {
    game::BattleLoseEffect* lose = nullptr;
    Defeat() {
        lose = &world.CreateObject("Outcome").AddComponent<game::BattleLoseEffect>();
        lose->fadePanel = &Graphic<engine::Image>("DefeatFade");
        lose->gameOverImage = &Graphic<engine::Text>("DefeatTitle");
        lose->fadeDuration = 1.0f;
        lose->audioEvent = &channel;
        Tick();  // Start hides both
    }
};

TEST(DefeatScreen, DarkensOnGameTimeBetweenItsRealTimeWaits) {
    Defeat d;
    EXPECT_FALSE(d.lose->fadePanel->enabled());
    EXPECT_FALSE(d.lose->gameOverImage->enabled());
    const double at = Time::realtimeSinceStartup();
    d.lose->TriggerGameOver();
    d.lose->TriggerGameOver();  // inside the first 2 s: a second sequence
    Time::SetTimeScale(0.0f);   // the real-time wait runs while time stands
    d.TickUntil(at, 1.9);
    EXPECT_FALSE(d.lose->fadePanel->enabled());
    d.TickUntil(at, 2.5);
    ASSERT_TRUE(d.lose->fadePanel->enabled());
    EXPECT_EQ(d.lose->fadePanel->color.a, 0.0f);  // stopped time holds the darkening
    Time::SetTimeScale(0.1f);
    d.TickUntil(at, 4.5);  // two real seconds at a tenth: a fifth of the darkening
    EXPECT_NEAR(d.lose->fadePanel->color.a, 0.2f, 0.02f);
    EXPECT_EQ(d.sounds, 0);
    Time::SetTimeScale(1.0f);
    d.TickUntil(at, 5.4);
    EXPECT_EQ(d.sounds, 2);  // both sequences, after the darkening
    EXPECT_FALSE(d.lose->gameOverImage->enabled());
    d.TickUntil(at, 6.7);
    EXPECT_TRUE(d.lose->gameOverImage->enabled());
    d.lose->TriggerGameOver();  // the panel is shown: nothing more
    d.Tick(300);
    EXPECT_EQ(d.sounds, 2);
}

TEST(VictoryBanner, SlowsTheWorldForFiveRealSecondsThenRestoresFullSpeed) {
    Screens s;
    auto& win = s.world.CreateObject("Outcome").AddComponent<game::BattleWinFont>();
    win.de = &s.Graphic<engine::Text>("De");
    win.sheng = &s.Graphic<engine::Text>("Sheng");
    win.information = &s.world.CreateObject("Information");
    win.bossName = &s.world.CreateObject("BossName");
    s.Tick();
    EXPECT_FALSE(win.de->enabled());
    const double at = Time::realtimeSinceStartup();
    win.SetupBattlewinFont();
    EXPECT_EQ(Time::timeScale(), 0.1f);
    EXPECT_TRUE(win.de->enabled() && win.sheng->enabled() && win.information->activeSelf());
    s.TickUntil(at, 2.0);
    Time::SetTimeScale(0.0f);  // whatever set it meanwhile
    s.TickUntil(at, 4.9);
    EXPECT_TRUE(win.sheng->enabled());
    s.TickUntil(at, 5.0 + kFrame);
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_FALSE(win.de->enabled() || win.sheng->enabled() || win.information->activeSelf() || win.bossName->activeSelf());
}

TEST(GameOverPanel, WaitsAndFadesInOnRealTimeAndTakesInputOnlyOnceShown) {
    Screens s;
    engine::GameObject& panel = s.world.CreateObject("GameOverPanel");
    auto& group = panel.AddComponent<engine::CanvasGroup>();
    auto& over = s.world.CreateObject("Sequence").AddComponent<game::GameOver>();
    over.gameOverPanel = &panel;
    over.duration = 1.0f;
    over.fadeTime = 1.0f;
    over.Awake();
    EXPECT_FALSE(panel.activeSelf());
    EXPECT_FALSE(group.interactable || group.blocksRaycasts);
    Time::SetTimeScale(0.0f);
    const double at = Time::realtimeSinceStartup();
    over.SetUpGameOverPanel();
    s.TickUntil(at, 0.95);
    EXPECT_FALSE(panel.activeSelf());
    s.TickUntil(at, 1.5);
    EXPECT_TRUE(panel.activeSelf());
    EXPECT_NEAR(group.alpha, 0.5f, 0.05f);
    EXPECT_FALSE(group.interactable);
    s.TickUntil(at, 2.1);
    EXPECT_EQ(group.alpha, 1.0f);
    EXPECT_TRUE(group.interactable && group.blocksRaycasts && over.shown());
    over.ClosePanel();
    EXPECT_FALSE(group.interactable);
    s.TickUntil(at, 3.2);
    EXPECT_FALSE(panel.activeSelf());
}

TEST(FightTimer, ShowsMinutesSecondsAndMilliseconds) {
    const struct { double seconds; const char* shown; } cases[] = {
        {0.0, "00:00:000"}, {83.4567, "01:23:456"}, {59.9996, "00:59:999"}, {6000.0, "100:00:000"}, {3599.5, "59:59:500"}};
    for (const auto& c : cases) EXPECT_EQ(game::TimeManager::Format(c.seconds), c.shown) << c.seconds;
}

TEST(FightTimer, CountsRealTimeFromStartToStop) {
    Screens s;
    auto& timer = s.world.CreateObject("Timer").AddComponent<game::TimeManager>();
    timer.timerText = &s.Graphic<engine::Text>("Label");
    timer.timeSpendText = &s.Graphic<engine::Text>("Spent");
    timer.timeSpendLabel = "Time ";
    Time::SetTimeScale(0.0f);  // a pause counts
    timer.StartTimer();
    s.Tick(90);
    EXPECT_EQ(timer.timerText->text, "00:01:500");
    timer.StopTimer();
    s.Tick(60);
    EXPECT_EQ(timer.timerText->text, "00:01:500");  // the last value stays
    timer.StopTimer();                              // a second death changes nothing
    EXPECT_NEAR(timer.finalTime(), 1.5, 1e-4);
    timer.ShowTimeSpent();
    EXPECT_EQ(timer.timeSpendText->text, "Time 00:01:500");
    timer.DonotDisplayTime();
    EXPECT_EQ(timer.timerText->text + timer.timeSpendText->text, "");
}

}  // namespace
