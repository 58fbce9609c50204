// The settings screen's controls page in the battle: a row waits for the next key, takes it (or
// swaps with the action that had it), Escape cancels without closing the screen, the pause key
// is never left unbound, and the fight hears the new key at once; stored once the player's
// settings are in use, and found again by the next world on the same file.
#include "../BattleArena.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/SettingsSystem.hpp"
#include "engine/input/InputRebinding.hpp"
#include "engine/ui/Text.hpp"
#include "game/controls/PlayerInputControl.hpp"
#include "game/player/Character.hpp"
#include "game/screens/BindingLabel.hpp"
#include "game/screens/ControlsPage.hpp"
#include "game/screens/SettingsScreen.hpp"
#include "game/screens/UIManager.hpp"
#include "game/settings/GameSettings.hpp"

#include <unistd.h>

#include <filesystem>
#include <string>

namespace {

namespace ev = engine::input_events;
namespace fs = std::filesystem;
using battle_arena::Arena;

struct Page {
    Arena& arena;
    game::ControlsPage* page = nullptr;
    game::SettingsScreen* screen = nullptr;

    /// Pauses the fight and opens the settings screen on its controls page.
    explicit Page(Arena& a) : arena(a) {
        arena.Tick(6 * 60);  // past the countdown
        auto* ui = arena.world.FindObjectOfType<game::UIManager>();
        EXPECT_NE(ui, nullptr);
        arena.Press(SDL_SCANCODE_P);
        ui->OpenSettings();
        screen = ui->settingsScreen;
        page = arena.world.FindObjectOfType<game::ControlsPage>(true);
        EXPECT_TRUE(page && screen && screen->isOpen());
        if (page && screen) screen->ShowPage(&page->gameObject());
        arena.Tick();
    }
    int Row(const std::string& label) const {
        for (size_t i = 0; i < page->shownRows().size(); ++i)
            if (page->RowLabel(i) == label) return static_cast<int>(i);
        ADD_FAILURE() << "no row " << label;
        return -1;
    }
    std::string Value(const std::string& label) const { return page->RowValue(Row(label)); }
    std::string Message() const { return page->message ? page->message->text : std::string(); }
    /// Chooses the row, then presses `key` (down in one frame, up in the next).
    void Rebind(const std::string& label, SDL_Scancode key) {
        page->StartRebind(Row(label));
        arena.Press(key);
    }
};

const std::string kJump = "跳跃 Jump", kDash = "后撤 Dash back", kPause = "暂停 Pause";

TEST(ControlsPage, ARowTakesTheNextKeySwapsCancelsAndKeepsPause) {
    Arena arena(3);
    Page p(arena);
    ASSERT_NE(p.page, nullptr);
    auto* character = arena.world.FindObjectOfType<game::Character>();
    ASSERT_NE(character, nullptr);
    int jumps = 0;
    character->inputControl->PlayerInput.Jump.started.Add([&](const game::InputContext&) { ++jumps; });

    EXPECT_EQ(p.Value(kJump), "W");
    p.Rebind(kJump, SDL_SCANCODE_K);
    EXPECT_EQ(p.Value(kJump), "K");
    EXPECT_NE(p.Message().find("K"), std::string::npos) << p.Message();
    EXPECT_EQ(jumps, 0) << "the press that chose K is not a jump";
    arena.Press(SDL_SCANCODE_K);
    EXPECT_EQ(jumps, 1) << "the fight hears K at once";
    // The jump button's caption on the battle screen names the new key.
    int captions = 0;
    for (auto* label : arena.world.FindObjectsOfType<game::BindingLabel>(true)) {
        if (label->action != "PlayerInput/Jump") continue;
        ++captions;
        EXPECT_EQ(label->gameObject().GetComponent<engine::Text>()->text, "K");
    }
    EXPECT_EQ(captions, 1);

    p.Rebind(kJump, SDL_SCANCODE_S);  // the dash's key: they swap, and the page says so
    EXPECT_EQ(p.Value(kJump), "S");
    EXPECT_EQ(p.Value(kDash), "K");
    EXPECT_NE(p.Message().find("Dash back"), std::string::npos) << p.Message();

    p.Rebind(kPause, SDL_SCANCODE_BACKSPACE);  // clearing the pause key is refused
    EXPECT_EQ(p.Value(kPause), "P");
    EXPECT_NE(p.Message().find("Not changed"), std::string::npos) << p.Message();

    p.Rebind(kJump, SDL_SCANCODE_ESCAPE);  // Escape cancels the wait and leaves the screen open
    EXPECT_EQ(p.Value(kJump), "S");
    EXPECT_TRUE(p.screen->isOpen());
    EXPECT_FALSE(p.page->waiting());

    p.Rebind(kJump, SDL_SCANCODE_P);  // the pause key is taken, not obeyed: the screen stays
    EXPECT_TRUE(p.screen->isOpen());
    EXPECT_EQ(p.Value(kJump), "P");
    EXPECT_EQ(p.Value(kPause), "S");

    // The pad's rows show its layout, LB with the second five balls.
    p.page->ShowGamepad();
    EXPECT_EQ(p.Value("球 Ball 6"), "LB + D-pad Left");
    EXPECT_EQ(p.Value("球 Ball 5"), "RB");
    EXPECT_EQ(p.Value("移动 Walk"), "Left Stick");
}

// Back moved to Q: the screen's hint says so, Q leaves the screen and Escape no longer does.
TEST(ControlsPage, TheBackHintAndTheBackKeyFollowARebindOfBack) {
    Arena arena(3);
    Page p(arena);
    ASSERT_NE(p.page, nullptr);
    engine::GameObject* hint = p.screen->gameObject().Find("Box/Hint");
    ASSERT_NE(hint, nullptr);
    auto hintText = [&] { return hint->GetComponent<engine::Text>()->text; };
    EXPECT_EQ(hintText(), "Escape / B 返回 Back");
    p.Rebind("返回 Back", SDL_SCANCODE_Q);
    EXPECT_EQ(hintText(), "Q / B 返回 Back");
    arena.Press(SDL_SCANCODE_ESCAPE);
    EXPECT_TRUE(p.screen->isOpen()) << "Escape is no longer back";
    arena.Press(SDL_SCANCODE_Q);
    EXPECT_FALSE(p.screen->isOpen());
}

TEST(ControlsPage, ARebindIsStoredAndTheNextStartFindsIt) {
    const fs::path folder = fs::path(::testing::TempDir()) / ("riposte-controls-page-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    {
        Arena arena(3);
        arena.world.GetSubsystem<engine::SettingsSystem>().SetFolder(folder);
        game::GameSettings::Of(arena.world).Load();  // as the window does at start-up
        Page p(arena);
        ASSERT_NE(p.page, nullptr);
        p.Rebind(kJump, SDL_SCANCODE_K);
        EXPECT_TRUE(arena.world.GetSubsystem<engine::SettingsSystem>().settings().HasKey("keyboardBindings"));
    }
    Arena next(3);
    next.world.GetSubsystem<engine::SettingsSystem>().SetFolder(folder);
    engine::InputRebinding::Apply(next.input, next.world.GetSubsystem<engine::SettingsSystem>().settings());
    Page p(next);
    ASSERT_NE(p.page, nullptr);
    EXPECT_EQ(p.Value(kJump), "K");
    fs::remove_all(folder);
}

}  // namespace
