// The back action (the interface map's Cancel: Escape and the pad's B, or whatever the player
// bound it to) on the screens reached from the menu: a pop-up closes first, then the screen
// leads back where its own back button does; a hidden screen never answers.
#include "../../engine/input/VirtualPad.hpp"

#include "engine/core/Trace.hpp"
#include "engine/host/HostSystem.hpp"
#include "engine/input/InputEvents.hpp"
#include "engine/input/InputSystem.hpp"
#include "engine/ui/EventSystem.hpp"
#include "game/publishing/AdMore.hpp"
#include "game/publishing/DesktopHost.hpp"
#include "game/publishing/PolicyPanel.hpp"
#include "game/publishing/PublishingFixture.hpp"

#include <gtest/gtest.h>

namespace publishing_test {
namespace {

namespace ev = engine::input_events;

struct BackTest : ::testing::Test {
    test_pad::VirtualPad pad;  // before the world, which closes its pads first
    TempFolder folder;
    LogCapture log;
    GameRun run{folder.path};
    engine::InputSystem& input = run.world.GetSubsystem<engine::InputSystem>();
    engine::TraceBuffer trace;
    engine::TraceScope scope{&trace};

    void SetUp() override {
        run.world.GetSubsystem<engine::HostSystem>().SetHost(std::make_unique<game::DesktopHost>(run.world));
        run.Open("Bootstrap");
        AtMenu();
    }
    void AtMenu() {
        for (int i = 0; i < 180 && !InMenu(); ++i) run.Tick();
        ASSERT_TRUE(InMenu()) << run.SceneNames();
        run.Tick(2);
    }
    bool InMenu() { return run.SceneNames().find("Menu;") != std::string::npos && run.world.FindScene("Persistent"); }
    void Escape() {
        input.Inject(ev::Key(SDL_SCANCODE_ESCAPE, true));
        run.Tick();
        input.Inject(ev::Key(SDL_SCANCODE_ESCAPE, false));
        run.Tick();
    }
    void PadB() {
        pad.Button(SDL_CONTROLLER_BUTTON_B, true);
        run.Tick();
        pad.Button(SDL_CONTROLLER_BUTTON_B, false);
        run.Tick();
    }
    /// Ticks until the scene named `name` is the content scene, at most 3 s.
    void Reach(const std::string& name) {
        for (int i = 0; i < 180 && run.SceneNames().find(name + ";") == std::string::npos; ++i) run.Tick();
        ASSERT_NE(run.SceneNames().find(name + ";"), std::string::npos) << run.SceneNames();
        run.Tick(2);
    }
};

TEST_F(BackTest, EscapeAndPadBCloseTheRewardsPopUpsFirstThenLeadBackToTheMenu) {
    pad.Plug();
    run.Tick();
    ASSERT_EQ(input.gamepads().size(), 1u);
    game::AdMore::onceGame = true;  // this process's first visit
    run.Press("Menu", "Rewards");
    Reach("Home");
    // The sign-in opens by itself on the first visit; back closes it, and the screen stays.
    ASSERT_TRUE(run.Shown("AdMore", "签到"));
    Escape();
    EXPECT_FALSE(run.Shown("AdMore", "签到"));
    EXPECT_EQ(run.SceneNames(), "Home;");
    // The wheel, then the pad's B.
    run.Press("AdMore", "主页/抽奖按钮");
    ASSERT_TRUE(run.Shown("AdMore", "抽奖"));
    PadB();
    EXPECT_FALSE(run.Shown("AdMore", "抽奖"));
    EXPECT_EQ(run.SceneNames(), "Home;");
    // Nothing open: back is the screen's own back button.
    Escape();
    AtMenu();
    EXPECT_NE(trace.text.find(R"("kind":"screen.back","screen":"AdMore","button":"关闭")"), std::string::npos);
    EXPECT_NE(trace.text.find(R"("kind":"screen.back","screen":"AdMore","button":"返回")"), std::string::npos);
    // The rewards screen lives on behind the menu, hidden: back there is not its.
    Escape();
    EXPECT_TRUE(InMenu()) << run.SceneNames();
}

TEST_F(BackTest, TheGuideAndThePrivacyPanelGoBackAndARebindMovesIt) {
    run.Press("Menu", "Buttons/Guide");
    Reach("Guide");
    Escape();
    AtMenu();

    // The privacy policy from the publisher corner, then back with a Cancel moved to Q.
    run.Press("Menu", "Publisher/Policy");
    run.Tick();
    ASSERT_EQ(run.world.FindObjectsOfType<game::PolicyPanel>().size(), 1u);
    input.SetBindingOverrides({{"UI/Cancel", "", "*/{Cancel}", engine::InputDevice::Keyboard, "<Keyboard>/q"}});
    Escape();
    EXPECT_EQ(run.world.FindObjectsOfType<game::PolicyPanel>().size(), 1u) << "Escape is no longer back";
    input.Inject(ev::Key(SDL_SCANCODE_Q, true));
    run.Tick(2);
    EXPECT_TRUE(run.world.FindObjectsOfType<game::PolicyPanel>().empty());
    EXPECT_TRUE(InMenu());

    // The first launch's prompt must be answered: back refuses, and the prompt stays.
    input.SetBindingOverrides({});
    run.Open("Policy");
    run.Tick();
    Escape();
    EXPECT_EQ(run.SceneNames(), "Policy;");
    EXPECT_NE(trace.text.find(R"("kind":"screen.back","screen":"Policy","button":"Refuse")"), std::string::npos);
}

// The privacy panel over the menu takes the keys whole: the menu's selection behind it is not
// pressed, the arrows walk to the panel's own button, and the menu walks again once it is gone.
TEST_F(BackTest, ThePrivacyPanelTakesTheArrowsAndEnterFromTheMenuBehindIt) {
    auto key = [&](SDL_Scancode k) {
        input.Inject(ev::Key(k, true));
        run.Tick();
        input.Inject(ev::Key(k, false));
        run.Tick();
    };
    auto& events = run.world.GetSubsystem<engine::EventSystem>();
    key(SDL_SCANCODE_DOWN);
    engine::GameObject* menuButton = events.currentSelectedGameObject();
    ASSERT_TRUE(menuButton && menuButton->IsChildOf(run.At("Menu")));
    run.Press("Menu", "Publisher/Policy");
    run.Tick();
    ASSERT_EQ(run.world.FindObjectsOfType<game::PolicyPanel>().size(), 1u);
    key(SDL_SCANCODE_RETURN);
    run.Tick(40);
    EXPECT_TRUE(InMenu()) << run.SceneNames();
    EXPECT_EQ(trace.text.find(R"("kind":"scene.request")"), std::string::npos) << "Enter pressed the menu's button behind the panel";
    for (int i = 0; i < 3; ++i) {
        key(SDL_SCANCODE_DOWN);
        ASSERT_NE(events.currentSelectedGameObject(), nullptr);
        EXPECT_EQ(events.currentSelectedGameObject()->name, "关闭");
    }
    key(SDL_SCANCODE_RETURN);
    EXPECT_TRUE(run.world.FindObjectsOfType<game::PolicyPanel>().empty());
    key(SDL_SCANCODE_DOWN);
    ASSERT_NE(events.currentSelectedGameObject(), nullptr);
    EXPECT_TRUE(events.currentSelectedGameObject()->IsChildOf(run.At("Menu")));
}

}  // namespace
}  // namespace publishing_test
