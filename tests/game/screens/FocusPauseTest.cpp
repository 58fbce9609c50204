// The player leaving the game (the window loses its focus or is minimised, the app goes to the
// background) pauses a running fight, the countdown included, and nothing else: the music waits
// with the fight until the player closes the pause panel.
#include "game/BattleArena.hpp"

#include "engine/audio/AudioSource.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/host/HostSystem.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "game/screens/PrepareToFight.hpp"

#include <gtest/gtest.h>

namespace {

using battle_arena::Arena;
using engine::Time;

bool PanelShown(const Arena& a) {
    const engine::GameObject* panel = a.world.Find("HUD/PausePanel");
    return panel && panel->activeInHierarchy();
}

engine::AudioSource& Music(Arena& a) { return *a.world.Find("AudioManager/BGM")->GetComponent<engine::AudioSource>(); }

TEST(FocusPause, LeavingTheWindowPausesTheFightAndTheMusicUntilThePlayerResumes) {
    struct Case {
        const char* name;
        SDL_Event event;
    };
    const Case cases[] = {
        {"focus lost", engine::input_events::Window(SDL_WINDOWEVENT_FOCUS_LOST)},
        {"minimised", engine::input_events::Window(SDL_WINDOWEVENT_MINIMIZED)},
        {"background", [] {
             SDL_Event e{};
             e.type = SDL_APP_WILLENTERBACKGROUND;
             return e;
         }()},
    };
    for (const Case& c : cases) {
        Arena a(1);
        a.Tick(6 * 60);  // past the countdown: the fight runs, the music plays
        ASSERT_EQ(Time::timeScale(), 1.0f) << c.name;
        ASSERT_TRUE(Music(a).isPlaying()) << c.name;
        a.input.Inject(c.event);
        a.Tick();
        EXPECT_TRUE(PanelShown(a)) << c.name;
        EXPECT_EQ(Time::timeScale(), 0.0f) << c.name;
        EXPECT_TRUE(Music(a).isPaused()) << c.name;
        const float heldAt = Music(a).time();
        a.Tick(120);  // coming back changes nothing by itself
        EXPECT_TRUE(PanelShown(a)) << c.name;
        EXPECT_FLOAT_EQ(Music(a).time(), heldAt) << c.name;

        a.Press(SDL_SCANCODE_ESCAPE);
        EXPECT_FALSE(PanelShown(a)) << c.name;
        EXPECT_EQ(Time::timeScale(), 1.0f) << c.name;
        EXPECT_FALSE(Music(a).isPaused()) << c.name;
        EXPECT_TRUE(Music(a).isPlaying()) << c.name;
    }
}

TEST(FocusPause, DuringTheCountdownThePanelOpensAndHoldsTheReleaseUntilItCloses) {
    Arena a(1);
    a.Tick(60);
    a.input.Inject(engine::input_events::Window(SDL_WINDOWEVENT_FOCUS_LOST));
    a.Tick();
    EXPECT_TRUE(PanelShown(a));
    a.Tick(5 * 60);  // the countdown's end comes and goes
    auto* countdown = a.world.Find("Countdown")->GetComponent<game::PrepareToFight>();
    EXPECT_FALSE(countdown->released());
    EXPECT_EQ(Time::timeScale(), 0.0f);
    a.Press(SDL_SCANCODE_ESCAPE);
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_TRUE(countdown->released());  // the fight timer starts with it
}

TEST(FocusPause, AnEndedFightAndTheMenuAreLeftAlone) {
    {
        Arena a(1);
        a.Tick(6 * 60);
        a.Banish("Player");
        for (int i = 0; i < 40 && a.Alive("Player"); ++i) a.Tick(30);
        ASSERT_FALSE(a.Alive("Player"));
        const float scale = Time::timeScale();
        a.input.Inject(engine::input_events::Window(SDL_WINDOWEVENT_FOCUS_LOST));
        a.Tick();
        EXPECT_FALSE(PanelShown(a));
        EXPECT_EQ(Time::timeScale(), scale);
        // Nor do the player's own pause keys open a panel under the outcome screen.
        for (SDL_Scancode key : {SDL_SCANCODE_ESCAPE, SDL_SCANCODE_P}) {
            a.Press(key);
            EXPECT_FALSE(PanelShown(a)) << SDL_GetScancodeName(key);
            EXPECT_NE(Time::timeScale(), 0.0f) << SDL_GetScancodeName(key);
        }
    }
    Arena menu(1, {}, "Menu");
    menu.Tick(30);
    menu.input.Inject(engine::input_events::Window(SDL_WINDOWEVENT_FOCUS_LOST));
    menu.Tick();
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_TRUE(menu.world.Find("Menu")->GetComponent<engine::CanvasGroup>()->interactable);
}

}  // namespace
