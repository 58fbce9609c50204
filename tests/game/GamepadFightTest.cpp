// The battle on a gamepad made by SDL: unplugging it mid-fight pauses the fight, the pad
// rumbles on hits taken and parries as strongly as the screen-shake setting allows, and its
// fight buttons never press an on-screen button (the pause button, the training room's).
#include "../engine/input/VirtualPad.hpp"
#include "BattleArena.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/ui/EventSystem.hpp"
#include "game/combat/Data.hpp"
#include "game/screens/UIManager.hpp"
#include "game/settings/GameSettings.hpp"

#include <cmath>
#include <string_view>

namespace {

using battle_arena::Arena;

/// Past the countdown: the fight is on.
void ToTheFight(Arena& arena) {
    arena.Tick(6 * 60);
    ASSERT_EQ(engine::Time::timeScale(), 1.0f);
}

TEST(GamepadFight, UnpluggingThePadMidFightPausesIt) {
    test_pad::VirtualPad pad;
    Arena arena(5);
    pad.Plug();
    ToTheFight(arena);
    ASSERT_EQ(arena.input.gamepads().size(), 1u);
    auto* ui = arena.world.FindObjectOfType<game::UIManager>();
    ASSERT_NE(ui, nullptr);
    ASSERT_FALSE(ui->pausePanel->activeInHierarchy());
    pad.Unplug();
    arena.Tick(2);
    EXPECT_TRUE(ui->pausePanel->activeInHierarchy());
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    arena.Tick(60);
    EXPECT_TRUE(ui->pausePanel->activeInHierarchy()) << "it waits for the player";
}

TEST(GamepadFight, HitsTakenAndParriesRumbleByTheShakeSetting) {
    test_pad::VirtualPad pad;
    Arena arena(5);
    pad.Plug();
    ToTheFight(arena);
    game::Data* player = nullptr;
    for (game::Data* d : arena.world.FindObjectsOfType<game::Data>())
        if (d->gameObject().tag == "Player") player = d;
    ASSERT_NE(player, nullptr);
    auto& settings = game::GameSettings::Of(arena.world);
    // The player template's hit rumble: low 0.8, high 0.5 at full shake.
    for (float shake : {100.0f, 50.0f, 0.0f}) {
        SCOPED_TRACE(shake);
        settings.Set(game::setting_keys::kShakeStrength, shake);
        pad.rumbles.clear();
        player->OnTakeDamage.Invoke(&player->transform());
        if (shake == 0.0f) {
            EXPECT_TRUE(pad.rumbles.empty());
            continue;
        }
        ASSERT_EQ(pad.rumbles.size(), 1u);
        EXPECT_NEAR(pad.rumbles[0].first, 0.8 * shake / 100 * 65535, 1.0);
        EXPECT_NEAR(pad.rumbles[0].second, 0.5 * shake / 100 * 65535, 1.0);
    }
    // A parry: short and sharp (low 0.2, high 0.9).
    settings.Set(game::setting_keys::kShakeStrength, 100.0f);
    pad.rumbles.clear();
    player->Parry();
    ASSERT_EQ(pad.rumbles.size(), 1u);
    EXPECT_NEAR(pad.rumbles[0].first, 0.2 * 65535, 1.0);
    EXPECT_NEAR(pad.rumbles[0].second, 0.9 * 65535, 1.0);
}

// The d-pad's balls and A's jump are the fight's: they never walk to an on-screen button and
// press it — the HUD's pause button (the pad pauses with Start), nor in the training room its
// menu, tools and boss-attack buttons (the boss would attack). The room's tools panel, opened by
// its key, still takes the pad's d-pad.
TEST(GamepadFight, TheBallsAndTheJumpNeverPressAnOnScreenButton) {
    for (const char* scene : {"Battle", "Training"}) {
        SCOPED_TRACE(scene);
        test_pad::VirtualPad pad;
        Arena arena(5, {}, scene);
        pad.Plug();
        ToTheFight(arena);
        auto press = [&](SDL_GameControllerButton b) {
            pad.Button(b, true);
            arena.Tick(2);
            pad.Button(b, false);
            arena.Tick(2);
        };
        for (auto b : {SDL_CONTROLLER_BUTTON_DPAD_LEFT, SDL_CONTROLLER_BUTTON_A, SDL_CONTROLLER_BUTTON_DPAD_DOWN, SDL_CONTROLLER_BUTTON_A,
                       SDL_CONTROLLER_BUTTON_DPAD_RIGHT, SDL_CONTROLLER_BUTTON_A, SDL_CONTROLLER_BUTTON_DPAD_UP, SDL_CONTROLLER_BUTTON_A})
            press(b);
        auto* ui = arena.world.FindObjectOfType<game::UIManager>();
        ASSERT_NE(ui, nullptr);
        EXPECT_FALSE(ui->pausePanel->activeInHierarchy());
        EXPECT_EQ(engine::Time::timeScale(), 1.0f);
        auto& events = arena.world.GetSubsystem<engine::EventSystem>();
        EXPECT_EQ(events.currentSelectedGameObject(), nullptr);
        if (std::string_view(scene) != "Training") continue;
        arena.Press(SDL_SCANCODE_T);
        engine::GameObject* tools = arena.world.Find("TrainingPanel/Panel");
        ASSERT_TRUE(tools && tools->activeInHierarchy());
        press(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
        ASSERT_NE(events.currentSelectedGameObject(), nullptr);
        EXPECT_TRUE(events.currentSelectedGameObject()->IsChildOf(*tools));
    }
}

}  // namespace
