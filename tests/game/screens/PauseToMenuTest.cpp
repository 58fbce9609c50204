// The pause panel's way out of a fight (the battle and the training room): keys reach its Main
// menu, the panel holds the stopped fight through the fade, and the menu and the next fight run
// at normal speed. And what keys show on the way: the menu's lit button, the panel's Resume.
#include "engine/core/Time.hpp"
#include "engine/core/Trace.hpp"
#include "engine/host/HostSystem.hpp"
#include "engine/input/InputEvents.hpp"
#include "engine/input/InputSystem.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/Image.hpp"
#include "game/publishing/DesktopHost.hpp"
#include "game/publishing/PublishingFixture.hpp"

#include <gtest/gtest.h>

namespace publishing_test {
namespace {

namespace ev = engine::input_events;
using engine::Time;

struct PauseToMenu : ::testing::Test {
    TempFolder folder;
    LogCapture log;
    GameRun run{folder.path};
    engine::InputSystem& input = run.world.GetSubsystem<engine::InputSystem>();
    engine::TraceBuffer trace;
    engine::TraceScope scope{&trace};

    void SetUp() override {
        run.world.GetSubsystem<engine::HostSystem>().SetHost(std::make_unique<game::DesktopHost>(run.world));
        run.Open("Bootstrap");
        Reach("Menu");
    }
    void Key(SDL_Scancode key) {
        input.Inject(ev::Key(key, true));
        run.Tick();
        input.Inject(ev::Key(key, false));
        run.Tick();
    }
    /// Ticks until the scene named `name` is the content scene, at most 3 s.
    void Reach(const std::string& name) {
        for (int i = 0; i < 180 && run.SceneNames().find(name + ";") == std::string::npos; ++i) run.Tick();
        ASSERT_NE(run.SceneNames().find(name + ";"), std::string::npos) << run.SceneNames();
        run.Tick(2);
    }
    bool PanelShown() { return run.Shown("HUD", "PausePanel"); }
    engine::GameObject* Selected() { return run.world.GetSubsystem<engine::EventSystem>().currentSelectedGameObject(); }
};

// Without a pointer, the menu's halo follows the selection: New game, selected as the menu
// opens, is lit; the button the arrows reach is lit, the one they left is not.
TEST_F(PauseToMenu, TheArrowsLightTheMenuButtonTheyReach) {
    auto halo = [&](const char* button) { return run.Part("Menu", button).GetComponent<engine::Image>(); };
    ASSERT_NE(halo("Buttons/NewGame"), nullptr);
    ASSERT_EQ(Selected(), &run.Part("Menu", "Buttons/NewGame"));
    EXPECT_TRUE(halo("Buttons/NewGame")->enabled());
    EXPECT_FALSE(halo("Buttons/Training")->enabled());
    for (int i = 0; i < 6 && Selected() != &run.Part("Menu", "Buttons/Training"); ++i) Key(SDL_SCANCODE_DOWN);
    ASSERT_EQ(Selected(), &run.Part("Menu", "Buttons/Training"));
    EXPECT_FALSE(halo("Buttons/NewGame")->enabled());
    EXPECT_TRUE(halo("Buttons/Training")->enabled());
}

// A keyboard or pad player starts on Resume: Escape then Enter is a pause and back.
TEST_F(PauseToMenu, ThePanelOpensOnResume) {
    run.Press("Menu", "Buttons/NewGame");
    Reach("Battle");
    run.Tick(5 * 60);
    Key(SDL_SCANCODE_ESCAPE);
    ASSERT_TRUE(PanelShown());
    EXPECT_EQ(Selected(), &run.Part("HUD", "PausePanel/Box/Resume"));
    Key(SDL_SCANCODE_RETURN);
    EXPECT_FALSE(PanelShown());
    EXPECT_EQ(Time::timeScale(), 1.0f);
}

// The guide page opens on its way back, and that way leads back to the button that opened it.
TEST_F(PauseToMenu, TheGuidePageOpensOnBackAndLeadsBackToHowToPlay) {
    run.Press("Menu", "Buttons/NewGame");
    Reach("Battle");
    run.Tick(5 * 60);
    Key(SDL_SCANCODE_ESCAPE);
    Key(SDL_SCANCODE_DOWN);
    ASSERT_EQ(Selected(), &run.Part("HUD", "PausePanel/Box/Guide"));
    Key(SDL_SCANCODE_RETURN);
    ASSERT_TRUE(run.Shown("HUD", "GuidePanel"));
    EXPECT_EQ(Selected(), &run.Part("HUD", "GuidePanel/Box/Back"));
    Key(SDL_SCANCODE_RETURN);
    EXPECT_FALSE(run.Shown("HUD", "GuidePanel"));
    EXPECT_TRUE(PanelShown());
    EXPECT_EQ(Selected(), &run.Part("HUD", "PausePanel/Box/Guide"));
    EXPECT_EQ(Time::timeScale(), 0.0f);
}

TEST_F(PauseToMenu, KeysReachTheMainMenuAndTheStoppedFightStaysStoppedUntilTheSceneGoes) {
    struct Case {
        const char* menuButton;
        const char* scene;
        int ticksBeforePause;  // 60: within the battle's countdown
    };
    for (const Case c : {Case{"Buttons/NewGame", "Battle", 60}, Case{"Buttons/Training", "Training", 120}}) {
        SCOPED_TRACE(c.scene);
        run.Press("Menu", c.menuButton);
        Reach(c.scene);
        run.Tick(c.ticksBeforePause);
        Key(SDL_SCANCODE_ESCAPE);
        ASSERT_TRUE(PanelShown());
        ASSERT_EQ(Time::timeScale(), 0.0f);
        engine::GameObject& mainMenu = run.Part("HUD", "PausePanel/Box/MainMenu");
        for (int i = 0; i < 6 && Selected() != &mainMenu; ++i) Key(SDL_SCANCODE_DOWN);
        ASSERT_EQ(Selected(), &mainMenu) << "the arrows walk the panel down to Main menu";
        Key(SDL_SCANCODE_RETURN);
        EXPECT_NE(trace.text.find(R"("kind":"pause","state":"leave")"), std::string::npos);
        // Through the fade, neither Escape, P nor a click on Resume lets the fight go on.
        Key(SDL_SCANCODE_ESCAPE);
        Key(SDL_SCANCODE_P);
        run.Press("HUD", "PausePanel/Box/Resume");
        EXPECT_TRUE(PanelShown());
        EXPECT_EQ(Time::timeScale(), 0.0f);
        Reach("Menu");
        EXPECT_EQ(run.SceneNames().find(c.scene), std::string::npos) << run.SceneNames();
        EXPECT_EQ(Time::timeScale(), 1.0f);
    }
    // The next fight starts afresh: its countdown runs out and the fight runs.
    const size_t from = trace.text.size();
    run.Press("Menu", "Buttons/NewGame");
    Reach("Battle");
    run.Tick(6 * 60);
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_FALSE(PanelShown());
    EXPECT_NE(trace.text.find(R"("kind":"countdown","step":"release")", from), std::string::npos);
}

}  // namespace
}  // namespace publishing_test
