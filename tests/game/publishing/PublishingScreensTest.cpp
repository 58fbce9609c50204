// The publishing screens and the host's answers: advert buttons, the publisher elements, the
// desktop host, the splash and the first-launch policy prompt.
#include "engine/core/Trace.hpp"
#include "engine/host/HostSystem.hpp"
#include "engine/input/InputEvents.hpp"
#include "engine/input/InputSystem.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/Text.hpp"
#include "game/publishing/ADSS.hpp"
#include "game/publishing/DesktopHost.hpp"
#include "game/publishing/EmailManager.hpp"
#include "game/publishing/FlowGuard.hpp"
#include "game/publishing/GameName.hpp"
#include "game/publishing/HWZhuXiao.hpp"
#include "game/publishing/MoreGameManager.hpp"
#include "game/publishing/MyHelper.hpp"
#include "game/publishing/PolicyManager.hpp"
#include "game/publishing/PolicyPanel.hpp"
#include "game/publishing/SceneButton.hpp"
#include "game/publishing/ShowAD.hpp"
#include "game/publishing/Splansh2024.hpp"
#include "game/publishing/TestAd.hpp"
#include "game/publishing/VivoStart.hpp"
#include "game/publishing/PublishingFixture.hpp"

#include <gtest/gtest.h>

namespace publishing_test {
namespace {

using R = engine::RecordingHost::Record;

// Member order matters here. The folder must exist before GameRun takes its path, the log capture
// is in place before the world starts, and hostSystem is a reference into that world. Destruction
// runs the other way, so the world goes before its folder does.
struct ScreensTest : ::testing::Test {
    TempFolder folder;
    LogCapture log;
    GameRun run{folder.path};
    engine::HostSystem& hostSystem = run.world.GetSubsystem<engine::HostSystem>();
    // Null until Record is called, and never owned here: the host system holds the unique_ptr, so
    // installing another host would leave this pointer dangling.
    engine::RecordingHost* host = nullptr;

    void SetUp() override { run.world.CreateScene("Menu"); }
    engine::RecordingHost& Record() {
        // SetHost hands back the installed host as its base type. The downcast holds because the
        // object passed in was made as a RecordingHost in this same expression.
        host = &static_cast<engine::RecordingHost&>(hostSystem.SetHost(std::make_unique<engine::RecordingHost>()));
        return *host;
    }
    // Builds one screen element on a new active object. The button and text go on before T,
    // because T puts its question to the host while it is being added and may look for its
    // neighbours then. The name matters too: it is the address the host's answers are posted to.
    template <class T>
    T& Element(std::string name, bool withButton = false, bool withText = false) {
        engine::GameObject& o = run.world.CreateObject(std::move(name));
        if (withButton) o.AddComponent<engine::Button>();
        if (withText) o.AddComponent<engine::Text>();
        return o.AddComponent<T>();
    }
};

TEST_F(ScreensTest, AdvertButtonsAskTheHostAndTheVideoRewardIsPaidOnceOnItsCallback) {
    auto& h = Record();
    auto& screen = run.world.CreateObject("Screen");
    // The object sleeps while the component is added and its flag set. On an active object the
    // component would be enabled before isEnableShow could be true.
    screen.SetActive(false);
    auto& ad = screen.AddComponent<game::ShowAD>();
    ad.isEnableShow = true;
    screen.SetActive(true);  // the custom advert when the screen appears
    ad.ShowYS();
    ad.AddToDesk();
    ad.ShowTestJL();
    ad.StartGame();
    ad.CleanPackageData();
    ad.Show_JL();
    ad.Show_JL();  // two presses, one watched video
    // Seven records from eight triggers, counting the activation: AddToDesk leaves no record under
    // its own name. The two presses give two ShowAD_JL records, since asking is not limited; only
    // the callback pays.
    EXPECT_EQ(h.calls, (std::vector<R>{{"ShowAD_YS", {}}, {"ShowAD_YS", {}}, {"ShowTestJL", {}}, {"StartGame", {}},
                                       {"CleanPackageData", {}}, {"ShowAD_JL", {}}, {"ShowAD_JL", {}}}));
    // Answers are addressed by object name and method, and are checked only after a tick has
    // delivered them. This single callback pays kVideoCash once, although two presses came before
    // it.
    hostSystem.Post("ADSS", "RVCallBack");
    run.Tick();
    EXPECT_EQ(run.settings().GetInt("Total_Cash"), game::ShowAD::kVideoCash);

    // The screen goes; a late callback still pays the last reward asked for.
    run.world.Destroy(screen);
    run.Tick();
    hostSystem.Post("ADSS", "RVCallBack");
    run.Tick();
    // No new press came before this second callback, so the total is one kVideoCash from the
    // living screen and one after it was destroyed. The payment therefore cannot depend on the
    // component still existing.
    EXPECT_EQ(run.settings().GetInt("Total_Cash"), 2 * game::ShowAD::kVideoCash);
}

TEST_F(ScreensTest, WithoutAHostNothingIsPaidAndTheScreensStillLoad) {
    auto& ad = Element<game::ShowAD>("Screen");
    ad.Show_JL();
    // Two ticks leave room for a queued answer to arrive, so the zero below means no reward came
    // rather than one still on its way.
    run.Tick(2);
    EXPECT_EQ(run.settings().GetInt("Total_Cash"), 0);
    ad.首页();
    run.Tick();
    // SceneNames ends each scene's name with a semicolon. Home alone in the list shows that it
    // replaced the fixture's Menu instead of loading beside it.
    EXPECT_EQ(run.SceneNames(), "Home;");
}

TEST_F(ScreensTest, TheTestCoinCounterKeepsItsVideoCoinsEvenWhenItsScreenIsGone) {
    // Stored before the counter exists, because the counter takes its starting value from the
    // settings: 40 here, then 140 and 240 as each callback adds 100.
    run.settings().SetInt("Coin", 40);
    auto& counter = Element<game::TestAd>("Counter", false, true);
    counter.coin_text = counter.gameObject().GetComponent<engine::Text>();
    run.Tick();
    EXPECT_EQ(counter.coin, 40);
    counter.GetCoin();
    hostSystem.Post("ADSS", "RVCallBack");
    run.Tick();
    EXPECT_EQ(counter.coin, 140);
    EXPECT_EQ(counter.coin_text->text, "140");
    EXPECT_EQ(run.settings().GetInt("Coin"), 140);
    run.world.Destroy(counter.gameObject());
    run.Tick();
    hostSystem.Post("ADSS", "RVCallBack");
    run.Tick();
    // The counter is gone, so its field can no longer carry the sum. The second 100 has to reach
    // the stored value directly: 140 + 100 = 240.
    EXPECT_EQ(run.settings().GetInt("Coin"), 240);
}

TEST_F(ScreensTest, PublisherElementsAskOnEveryEnableAndHideOnMinusOne) {
    auto& h = Record();
    auto& name = Element<game::GameName>("GameName", false, true);
    auto& mail = Element<game::EmailManager>("Mail", true, true);
    auto& erase = Element<game::HWZhuXiao>("ZhuXiao", true);
    auto& more = Element<game::MoreGameManager>("More", true);
    auto& policy = Element<game::PolicyManager>("Policy", true);
    policy.TestValue = "7";
    // No tick has run yet, so these requests were made during AddComponent and stand in creation
    // order. Each carries the object's name, the method to answer and a default value. GameName
    // also names its callback setEmail, so only the object name tells its answer from the mail's.
    EXPECT_EQ(h.calls, (std::vector<R>{{"SetGameName", {"GameName", "setEmail", "-1"}},
                                       {"SetEmail", {"Mail", "setEmail", "-1"}},
                                       {"SetZhuXiao", {"ZhuXiao", "setZhuXiao", "-1"}},
                                       {"SetMoreGame", {"More", "setMoreGame", "-1"}},
                                       {"SetPolicy", {"Policy", "setPolicy", "-1"}}}));
    EXPECT_EQ(log.Count("游戏名字修改") + log.Count("邮箱检测器已就绪") + log.Count("HWZhuXiao已就绪") +
                  log.Count("更多精彩检测器已就绪") + log.Count("隐私政策检测器已就绪"),
              5);
    EXPECT_FALSE(mail.gameObject().GetComponent<engine::Button>()->enabled());  // shown, not clicked

    hostSystem.Post("GameName", "setEmail", "Riposte");
    // Only the part before the at sign is sent; the element adds the caption and the domain
    // itself. The game's name, by contrast, is shown just as it arrives.
    hostSystem.Post("Mail", "setEmail", "help");
    hostSystem.Post("ZhuXiao", "setZhuXiao", "1");
    run.Tick();
    EXPECT_EQ(name.EmailNum->text, "Riposte");
    EXPECT_EQ(mail.EmailNum->text, "客服邮箱：help@riposte.example");

    hostSystem.Post("GameName", "setEmail", "-1");
    run.Tick();
    EXPECT_FALSE(name.gameObject().activeSelf());
    EXPECT_EQ(log.Count("隐藏GameName"), 1);
    // Dropping the earlier records leaves just what the next activation asks. That request is
    // recorded at once, without a tick.
    h.calls.clear();
    name.gameObject().SetActive(true);  // asks again each time it appears
    EXPECT_EQ(h.calls, (std::vector<R>{{"SetGameName", {"GameName", "setEmail", "-1"}}}));

    // The buttons are wired once, however often their elements appear.
    erase.gameObject().SetActive(false);
    // Switching the element off and on repeats its enable step. Had that step added a second
    // listener, the single press below would record CleanPackageData twice. The clear that follows
    // removes the request made by this new enable.
    erase.gameObject().SetActive(true);
    h.calls.clear();
    erase.gameObject().GetComponent<engine::Button>()->Press();
    more.gameObject().GetComponent<engine::Button>()->Press();
    policy.gameObject().GetComponent<engine::Button>()->Press();
    EXPECT_EQ(h.calls, (std::vector<R>{{"CleanPackageData", {}}, {"MoreGame", {}}, {"Policy", {}}}));
}

TEST_F(ScreensTest, TheDesktopHostFillsTheLabelsShowsThePolicyAndGrantsNoVideo) {
    engine::TraceBuffer trace;
    // Opened before the host is installed so that the first requests are traced as well. Declared
    // after the buffer, it ends before the buffer it writes to is destroyed.
    engine::TraceScope scope(&trace);
    // The host must be in place before the elements are made, since they ask as soon as they are
    // enabled and the labels below rely on those answers.
    hostSystem.SetHost(std::make_unique<game::DesktopHost>(run.world));
    auto& name = Element<game::GameName>("GameName", false, true);
    auto& mail = Element<game::EmailManager>("Mail", true, true);
    auto& erase = Element<game::HWZhuXiao>("ZhuXiao", true);
    auto& more = Element<game::MoreGameManager>("More", true);
    auto& policy = Element<game::PolicyManager>("Policy", true);
    run.Tick();
    EXPECT_EQ(name.EmailNum->text, "Riposte 招架");
    EXPECT_EQ(mail.EmailNum->text, "客服邮箱：support@riposte.example");
    EXPECT_FALSE(erase.gameObject().activeSelf());  // no account on a desktop
    EXPECT_FALSE(more.gameObject().activeSelf());
    EXPECT_TRUE(policy.gameObject().activeSelf());

    policy.gameObject().GetComponent<engine::Button>()->Press();
    // A second press while the panel is open must not stack another one, hence exactly one panel
    // after the tick.
    policy.gameObject().GetComponent<engine::Button>()->Press();
    run.Tick();
    auto panels = run.world.FindObjectsOfType<game::PolicyPanel>();
    // An ASSERT, because the lines below index panels[0] and would read past an empty list.
    ASSERT_EQ(panels.size(), 1u);
    EXPECT_EQ(panels[0]->title->text, "隐私政策 Privacy policy");
    EXPECT_NE(panels[0]->body->text.find("金币、体力与签到记录只保存在本机"), std::string::npos);
    panels[0]->gameObject().Find("窗口/关闭")->GetComponent<engine::Button>()->Press();
    run.Tick();
    EXPECT_TRUE(run.world.FindObjectsOfType<game::PolicyPanel>().empty());

    auto& ad = Element<game::ShowAD>("Screen");
    ad.Show_JL();
    run.Tick(3);
    EXPECT_EQ(run.settings().GetInt("Total_Cash"), 0);
    // Each piece is matched as plain text, so the order of the keys in a trace line counts as well
    // as their values. The refused video shows as ok false, which goes with the unchanged cash
    // above.
    for (const char* line : {R"("kind":"host.call","method":"SetGameName","object":"GameName","callback":"setEmail","value":"-1","ok":true)",
                             R"("kind":"host.callback","object":"ZhuXiao","operation":"setZhuXiao","value":"-1")",
                             R"("kind":"host.call","method":"Policy","ok":true)",
                             R"("kind":"host.call","method":"ShowAD_JL","ok":false)"})
        EXPECT_NE(trace.text.find(line), std::string::npos) << line;
}

TEST_F(ScreensTest, TheSplashShowsItsPolicyOnceAProcessAfterThreeSeconds) {
    // The flag is static and outlives any one world, so it is reset here; otherwise a splash shown
    // earlier in the process would change this result.
    game::Splansh2024::isNoFirst = false;
    auto& splash = run.world.CreateObject("Splash");
    auto& policy = run.world.CreateObject("policy", &splash);
    policy.SetActive(false);
    splash.AddComponent<game::Splansh2024>();
    run.Tick();
    EXPECT_EQ(log.Count("!isNoFirst"), 1);
    // At 60 ticks a second, 171 ticks so far make 2.85 s, just short of the three seconds. The 12
    // that follow bring it to 183, or 3.05 s, just past them.
    run.Tick(170);
    EXPECT_FALSE(policy.activeSelf());
    run.Tick(12);
    EXPECT_TRUE(policy.activeSelf());
    EXPECT_EQ(log.Count("policyShow"), 1);
    EXPECT_TRUE(engine::Log::Enabled());  // headless runs keep their diagnostics

    auto& again = run.world.CreateObject("Splash2");
    again.AddComponent<game::Splansh2024>();
    run.Tick();
    // The first splash has used up this process's one showing, so a second one hides its own
    // object by the first tick.
    EXPECT_FALSE(again.activeSelf());
}

TEST(FirstLaunchTest, ThePolicyPromptComesUntilThePlayerAgreesOnce) {
    TempFolder folder;
    LogCapture log;
    // Both launches share one folder but each has its own GameRun, so only what was saved to disk
    // passes from the first to the second. The log capture sits outside the loop and counts across
    // both.
    for (int launch = 0; launch < 2; ++launch) {
        GameRun run(folder.path);
        // Set before the prompt is activated, because the choice between asking and letting the
        // start-up go is made at that moment.
        run.world.headless = false;  // a player's window (no device: nothing is drawn)
        run.world.CreateScene("Splash");
        // The start-up's own way on is saved inactive; only a launch without a prompt lets it go.
        auto& startUp = run.world.CreateObject("StartUp");
        startUp.SetActive(false);
        auto& prompt = run.world.CreateObject("Start");
        prompt.SetActive(false);
        prompt.AddComponent<game::VivoStart>().startUp = &startUp;
        prompt.SetActive(true);
        // Checked before any tick: activation alone decides. On launch 0 nothing is agreed and the
        // start-up stays asleep; on launch 1 the stored agreement wakes it.
        EXPECT_EQ(startUp.activeSelf(), launch == 1);
        // 115 ticks are about 1.92 s, so the prompt must not have come yet. Ten more make 125,
        // about 2.08 s, just beyond the 2 s wait.
        run.Tick(115);
        EXPECT_EQ(run.SceneNames(), "Splash;");
        run.Tick(10);  // 2 s of game time after the first frame
        if (launch == 1) {
            EXPECT_EQ(run.SceneNames(), "Splash;") << "agreed before: no prompt";
            break;
        }
        ASSERT_EQ(run.SceneNames(), "Policy;");
        run.Press("Policy", "窗口/Refuse");
        run.Tick();
        EXPECT_EQ(run.SceneNames(), "Policy;");
        run.Press("Policy", "窗口/Agree");
        run.Tick();
        // The expected name is looked up in the project's scene list by the same build index the
        // prompt uses, so reordering that list moves both together.
        EXPECT_EQ(run.SceneNames(), "" + run.world.project.scenes[game::VivoStart::kMenuBuildIndex].name + ";");
        EXPECT_EQ(log.Count(" SceneManager.LoadScene(Menu)"), 1);
        EXPECT_EQ(run.settings().GetInt(game::VivoStart::kAgreedKey), 1);
    }
    // A headless run asks no one.
    TempFolder fresh;
    // A fresh folder holds no agreement, so the start-up can be released here only because the run
    // is headless, not because of an earlier answer.
    GameRun headless(fresh.path);
    headless.world.CreateScene("Splash");
    auto& startUp = headless.world.CreateObject("StartUp");
    startUp.SetActive(false);
    auto& prompt = headless.world.CreateObject("Start");
    prompt.SetActive(false);
    prompt.AddComponent<game::VivoStart>().startUp = &startUp;
    prompt.SetActive(true);
    EXPECT_TRUE(startUp.activeSelf());
    headless.Tick(180);
    EXPECT_EQ(headless.SceneNames(), "Splash;");
}

TEST(MenuFlowTest, TheMenuOpenedOnItsOwnBringsTheBattleFlowBackAndTheRewardsScreenGoesToIt) {
    TempFolder folder;
    LogCapture log;
    GameRun run(folder.path);
    run.world.CreateScene("Persistent");
    run.world.CreateObject("Guard").AddComponent<game::FlowGuard>();
    run.Tick(2);
    // The guard finds Persistent loaded and must leave the scenes alone; even a load requested but
    // not yet carried out would show in this count.
    EXPECT_EQ(run.world.GetSubsystem<engine::SceneManager>().pendingCount(), 0u);  // beside the flow: nothing

    GameRun alone(folder.path);
    alone.world.CreateScene("Menu");
    alone.world.CreateObject("Back").AddComponent<game::SceneButton>().Open();
    alone.Tick();
    // Open is called with the button's default target, which is expected to be entry 2 of the
    // project's scene list.
    EXPECT_EQ(alone.SceneNames(), run.world.project.scenes[2].name + ";");
    alone.world.CreateScene("Menu2");
    alone.world.CreateObject("Guard").AddComponent<game::FlowGuard>();
    alone.Tick(2);
    // rfind with position 0 can match only at the start, so this is a prefix test: the list's
    // first scene must lead, and others may already have loaded after it.
    EXPECT_EQ(alone.SceneNames().rfind(run.world.project.scenes[0].name + ";", 0), 0u) << alone.SceneNames();
}

TEST(MenuFlowTest, FromTheMenuToTheRewardsScreenAndBackWithTheDesktopHostsLabels) {
    TempFolder folder;
    LogCapture log;
    GameRun run(folder.path);
    run.world.GetSubsystem<engine::HostSystem>().SetHost(std::make_unique<game::DesktopHost>(run.world));
    run.Open("Bootstrap");
    // Both scenes are required: Menu by itself could also be a menu opened without the battle flow
    // around it.
    auto atMenu = [&] { return run.SceneNames().find("Menu;") != std::string::npos && run.world.FindScene("Persistent"); };
    // Loading takes a varying number of ticks, so the loop stops as soon as the menu is up and
    // gives up after 120, about 2 s.
    for (int i = 0; i < 120 && !atMenu(); ++i) run.Tick();
    ASSERT_TRUE(atMenu()) << run.SceneNames();
    run.Tick(2);
    EXPECT_EQ(run.Part("Menu", "Publisher/GameName").GetComponent<engine::Text>()->text, "Riposte 招架");
    EXPECT_FALSE(run.Part("Menu", "Publisher/ZhuXiao").activeSelf());
    // The arrow keys walk the menu from new game, before the rewards screen and after it.
    auto& events = run.world.GetSubsystem<engine::EventSystem>();
    // Expects NewGame to be selected already, then moves down once. The key is released in a frame
    // of its own so that the next call is a new press and not a held key.
    auto downSelects = [&](const char* button) {
        EXPECT_EQ(events.currentSelectedGameObject(), &run.Part("Menu", "Buttons/NewGame"));
        auto& input = run.world.GetSubsystem<engine::InputSystem>();
        input.Inject(engine::input_events::Key(SDL_SCANCODE_DOWN, true));
        run.Tick();
        input.Inject(engine::input_events::Key(SDL_SCANCODE_DOWN, false));
        run.Tick();
        EXPECT_EQ(events.currentSelectedGameObject(), &run.Part("Menu", std::string("Buttons/") + button));
    };
    downSelects("Training");
    run.Press("Menu", "Rewards");
    run.Tick(2);
    ASSERT_EQ(run.SceneNames(), "Home;");
    run.Press("AdMore", "签到/背景/关闭");
    run.Press("AdMore", "主页/返回");
    for (int i = 0; i < 120 && !atMenu(); ++i) run.Tick();
    ASSERT_TRUE(atMenu()) << run.SceneNames();
    run.Tick(2);
    // Passing again after the return means the selection was put back on NewGame and did not stay
    // where the first walk left it.
    downSelects("Training");
}

TEST(MyHelperTest, FindChildPrefersADirectChildThenSearchesEachSubtreeInOrder) {
    engine::World world;
    world.CreateScene("Home");
    auto& root = world.CreateObject("Root");
    auto& a = world.CreateObject("A", &root);
    auto& deep = world.CreateObject("Text金币", &a);
    auto& b = world.CreateObject("B", &root);
    world.CreateObject("Text金币", &b).AddComponent<engine::Text>();
    // A comes before B, so its whole subtree is searched first and its grandchild wins over the
    // one of the same name under B.
    EXPECT_EQ(game::MyHelper::FindChild(root, "Text金币"), &deep);
    auto& direct = world.CreateObject("Text金币", &root);
    // The direct child was added last, behind A and B, and still wins: direct children are checked
    // before any subtree is entered.
    EXPECT_EQ(game::MyHelper::FindChild(root, "Text金币"), &direct);
    EXPECT_EQ(game::MyHelper::FindChild(root, "nothing"), nullptr);
    EXPECT_EQ(game::MyHelper::FindChild<engine::Text>(b, "Text金币"), b.GetChild(0)->GetComponent<engine::Text>());
}

}  // namespace
}  // namespace publishing_test
