// The training room's tools in the shipped training scene (and "practise" in the battle): the
// game speed against the parry's slow motion, reset, the combo picker, frame data and practise.
#include "tests/game/BattleArena.hpp"

#include "engine/animation/AnimationClip.hpp"
#include "engine/animation/Animator.hpp"
#include "engine/animation/AnimatorController.hpp"
#include "engine/core/Trace.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/RectTransform.hpp"
#include "game/combat/Data.hpp"
#include "game/combat/Fighter.hpp"
#include "game/enemy/WuKong2.hpp"
#include "game/player/hooks/AttackFinish.hpp"
#include "game/screens/UIManager.hpp"
#include "game/skillballs/Spawner.hpp"
#include "game/training/ComboPicker.hpp"
#include "game/training/FrameData.hpp"
#include "game/training/FrameReadout.hpp"
#include "game/training/PractiseOffer.hpp"
#include "game/training/TrainingRoom.hpp"
#include "game/training/TrainingSession.hpp"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <functional>
#include <sstream>
#include <utility>
#include <vector>

using battle_arena::Arena;
using battle_arena::kFrame;
using engine::Time;

namespace {

struct Room : Arena {
    game::TrainingRoom* room = nullptr;
    game::ComboPicker* picker = nullptr;
    game::FrameReadout* readout = nullptr;
    game::Fighter* player = nullptr;
    game::WuKong2* boss = nullptr;

    Room() : Arena(5, {}, "Training") {
        Tick();
        room = world.Find("TrainingPanel")->GetComponent<game::TrainingRoom>();
        picker = world.Find("TrainingPanel")->GetComponent<game::ComboPicker>();
        readout = world.Find("TrainingPanel")->GetComponent<game::FrameReadout>();
        player = world.Find("Player")->GetComponent<game::Fighter>();
        boss = world.Find("WuKong2")->GetComponent<game::WuKong2>();
    }
    ~Room() { Time::SetGameSpeed(1.0f); }
};

// Trace records of one kind, parsed.
std::vector<nlohmann::json> Records(const engine::TraceBuffer& trace, std::string_view kind) {
    std::vector<nlohmann::json> out;
    std::istringstream lines(trace.text);
    for (std::string line; std::getline(lines, line);) {
        auto j = nlohmann::json::parse(line);
        if (j["kind"] == kind) out.push_back(j);
    }
    return out;
}

TEST(TrainingRoom, GameSpeedKeepsTheParrySlowMotionInStepWithTheFight) {
    // At every speed the parry's slow motion lasts as much of the fight's own time (0.3 s of the
    // world's real time at a tenth of the speed), so on the wall clock it stretches by 1 / speed.
    for (int presses : {0, 1, 2}) {
        Room r;
        for (int i = 0; i < presses; ++i) r.room->CycleSpeed();
        const float speed = r.room->currentSpeed();
        SCOPED_TRACE(speed);
        EXPECT_FLOAT_EQ(Time::gameSpeed(), speed);
        const game::Data& data = *r.player->data;
        r.player->data->Parry();
        ASSERT_FLOAT_EQ(Time::timeScale(), data.slowTimeScale);
        const double gameStart = Time::time();
        float wall = 0.0f;
        while (Time::timeScale() != 1.0f && wall < 5.0f) {
            r.Tick();
            wall += kFrame;
        }
        EXPECT_NEAR(wall, data.parrySlowSeconds / speed, 1.5f * kFrame);
        EXPECT_NEAR(Time::time() - gameStart, data.parrySlowSeconds * data.slowTimeScale, 1.5 * kFrame * speed);
        // A pause still stops the game under any speed.
        Time::SetTimeScale(0.0f);
        const double paused = Time::time();
        r.Tick(10);
        EXPECT_EQ(Time::time(), paused);
        Time::SetTimeScale(1.0f);
    }
    // Leaving the room gives the game its full speed back.
    {
        Room r;
        r.room->CycleSpeed();
        ASSERT_NE(Time::gameSpeed(), 1.0f);
        r.room->SetEnabled(false);
        EXPECT_EQ(Time::gameSpeed(), 1.0f);
    }
}

TEST(TrainingRoom, ResetPutsBothFightersBackWithTheirFlagsCleared) {
    Room r;
    const engine::Vec2 playerStart = r.player->transform().localPosition, bossStart = r.boss->transform().localPosition;
    auto* queue = r.world.Find("HUD/SpawnerMobile")->GetComponent<game::Spawner>();
    r.boss->PlayCombo(3);
    r.Tick(20);
    for (game::Fighter* f : {r.player, static_cast<game::Fighter*>(r.boss)}) {
        f->transform().localPosition += engine::Vec2{30.0f, 0.0f};
        f->isHurt = f->isAttack = f->isHeavyAttack = f->isEvade = f->isSpell = true;
        f->data->currentHealth = 5.0f;
        f->data->Frozen();
        f->data->RestartInvulnerability();
    }
    r.player->data->Parry();
    r.room->ResetPositions();
    EXPECT_EQ(r.boss->CurrentStateId(), game::NPCstate::idle);
    EXPECT_EQ(static_cast<int>(queue->balls().size()), queue->maxChildren);
    r.Tick(2);
    for (game::Fighter* f : {r.player, static_cast<game::Fighter*>(r.boss)}) {
        SCOPED_TRACE(f->gameObject().name);
        EXPECT_FALSE(f->isHurt || f->isAttack || f->isHeavyAttack || f->isEvade || f->isSpell);
        EXPECT_EQ(f->data->currentHealth, f->data->maxHealth);
        EXPECT_FALSE(f->data->isFrozen || f->data->invulnerable || f->data->isParry);
    }
    EXPECT_NEAR(r.player->transform().localPosition.x, playerStart.x, 0.5f);
    EXPECT_NEAR(r.boss->transform().localPosition.x, bossStart.x, 0.5f);
    EXPECT_EQ(r.boss->gameObject().GetComponent<engine::Animator>()->currentStateName(), "idle");
}

TEST(TrainingRoom, PickerMakesTheBossRunExactlyTheChosenCombo) {
    for (int combo : {2, 7, 12}) {
        SCOPED_TRACE(combo);
        Room r;
        engine::TraceBuffer trace;
        engine::TraceScope scope(&trace);
        while (r.picker->picked() != combo) r.picker->NextCombo();
        r.Tick(120);
        EXPECT_TRUE(Records(trace, "combo.start").empty()) << "the training boss starts nothing on its own";
        r.picker->PlayPicked();
        r.Tick(240);
        const auto starts = Records(trace, "combo.start");
        ASSERT_EQ(starts.size(), 1u);
        EXPECT_EQ(starts[0]["combo"], combo);
        std::vector<int> codes;
        for (const auto& step : Records(trace, "combo.step")) codes.push_back(step["code"]);
        std::vector<int> expected;
        for (game::ComboStep s : r.boss->ComboAt(combo)) expected.push_back(static_cast<int>(s));
        EXPECT_EQ(codes, expected);
        // Repeat: once the boss has stood idle for the interval, it plays the combo again.
        r.picker->CycleRepeat();
        ASSERT_GT(r.picker->repeatInterval(), 0.0f);
        r.Tick(static_cast<long>(60 * (r.picker->repeatInterval() + 0.2f)));
        const auto again = Records(trace, "combo.start");
        ASSERT_EQ(again.size(), 2u);
        EXPECT_EQ(again[1]["combo"], combo);
    }
}

// The active window and end of `state` as the clip and hooks give them, read here straight off the
// controller: the "SlashBox" track, the player's AttackFinish end, the boss's AttackFinish event.
struct Expected {
    float on = 0, off = 0, end = 0;
};
Expected FromClip(const engine::Animator& anim, const char* state, bool endByEvent) {
    const auto& s = anim.controller->states[static_cast<size_t>(anim.controller->FindState(state))];
    Expected e;
    for (const auto& track : s.clip->actives) {
        if (track.path.find("SlashBox") == std::string::npos) continue;
        for (const auto& key : track.keys) (key.value ? e.on : e.off) = key.time;
    }
    e.end = s.clip->length * game::AttackFinish::kEnd;
    if (endByEvent)
        for (const auto& ev : s.clip->events)
            if (ev.operation == "AttackFinish") e.end = ev.time;
    return e;
}

TEST(TrainingRoom, FrameDataOfTwoMovesAgreesWithTheirClips) {
    Room r;
    const std::vector<std::string> endEvents{"AttackFinish"};
    struct Row {
        game::Fighter* fighter;
        const char* state;
        bool endByEvent;
    };
    for (Row row : {Row{r.player, "slash", false}, Row{r.boss, "slash", true}}) {
        SCOPED_TRACE(row.fighter->gameObject().name);
        const auto& anim = *row.fighter->gameObject().GetComponent<engine::Animator>();
        const Expected e = FromClip(anim, row.state, row.endByEvent);
        ASSERT_GT(e.off, e.on);
        const game::MoveFrames m = game::DescribeMove(anim, row.state, endEvents);
        EXPECT_EQ(m.kind, game::BoxKind::hit);
        EXPECT_FLOAT_EQ(m.startup, e.on);
        EXPECT_FLOAT_EQ(m.active, e.off - e.on);
        EXPECT_FLOAT_EQ(m.recovery, e.end - e.off);
        EXPECT_EQ(game::Frames60(m.startup), static_cast<int>(std::lround(e.on * 60.0f)));
    }
    // A walk has no window.
    EXPECT_FALSE(game::DescribeMove(*r.player->gameObject().GetComponent<engine::Animator>(), "run", endEvents).hasWindow());
    // The readout shows the boss's slash once B asks for it.
    r.Press(SDL_SCANCODE_B);
    r.Tick(5);
    EXPECT_EQ(r.readout->bossMove().state, "slash");
    EXPECT_FLOAT_EQ(r.readout->bossMove().startup, FromClip(*r.boss->gameObject().GetComponent<engine::Animator>(), "slash", true).on);
}

TEST(TrainingRoom, ParryTimingIsMeasuredAgainstTheBlowItMet) {
    auto flower = [](Room& r) { r.player->gameObject().GetComponent<engine::Animator>()->Play("flower"); };
    // Late: the boss's slash is out, the swordsman's flower parry box comes up a few frames after.
    {
        Room r;
        engine::TraceBuffer trace;
        engine::TraceScope scope(&trace);
        r.Press(SDL_SCANCODE_B);
        while (Records(trace, "training.box").empty() && r.frames < 200) r.Tick();
        ASSERT_FALSE(Records(trace, "training.box").empty());
        r.Tick(3);
        flower(r);
        r.Tick(3);
        ASSERT_TRUE(r.readout->parryMeasured());
        EXPECT_FALSE(Records(trace, "training.parry").empty());
        EXPECT_GT(r.readout->parryFrames(), 0) << "late: the blow was out first";
        EXPECT_LE(r.readout->parryFrames(), 6);
    }
    // Early: the parry box is up before the jab's box comes out, and it waits for that blow.
    {
        Room r;
        flower(r);
        r.Tick(3);
        r.Press(SDL_SCANCODE_M);
        const auto& anim = *r.boss->gameObject().GetComponent<engine::Animator>();
        const float startup = game::DescribeMove(anim, "jab", r.readout->moveEndEvents).startup;
        ASSERT_LT(startup + 4 * kFrame, r.readout->parryMatchSeconds) << "an early parry box must be able to wait out the jab's wind-up";
        r.Tick(static_cast<long>(startup * 60) + 4);
        ASSERT_TRUE(r.readout->parryMeasured());
        EXPECT_LT(r.readout->parryFrames(), 0) << "early: the parry box came first";
    }
}

TEST(TrainingRoom, PractisePicksTheComboOfTheKillingBlow) {
    struct Row {
        bool comboRunsAtDeath;
    };
    for (Row row : {Row{true}, Row{false}}) {
        SCOPED_TRACE(row.comboRunsAtDeath);
        Arena battle(3);
        battle.Tick(300);  // past the countdown
        auto* offer = battle.world.Find("Outcome")->GetComponent<game::PractiseOffer>();
        auto* boss = battle.world.Find("WuKong2")->GetComponent<game::WuKong2>();
        auto* player = battle.world.Find("Player")->GetComponent<game::Fighter>();
        engine::GameObject* button = offer ? offer->practiseButton : nullptr;
        ASSERT_NE(offer, nullptr);
        ASSERT_NE(boss, nullptr);
        ASSERT_NE(player, nullptr);
        ASSERT_NE(button, nullptr);
        EXPECT_FALSE(button->activeSelf());
        boss->trainingMode = true;  // keeps the boss to the combos asked for
        boss->PlayCombo(6);
        battle.Tick();
        player->data->OnTakeDamage.Invoke(&boss->transform());  // a blow of combo 6 lands
        if (!row.comboRunsAtDeath) boss->SwitchState(game::NPCstate::idle);
        else boss->PlayCombo(9);
        battle.Tick();
        player->data->OnDie.Invoke();
        const int killer = row.comboRunsAtDeath ? 9 : 6;
        EXPECT_EQ(offer->killingCombo(), killer);
        EXPECT_TRUE(button->activeSelf());
        offer->Practise();
        EXPECT_EQ(game::TrainingSession::Of(battle.world).practiseCombo, killer);
        // The training room, opened in the same run, has it picked and its panel open.
        std::vector<engine::LoadError> errors;
        battle.world.GetSubsystem<engine::SceneManager>().LoadSceneNow("scenes/training.json", engine::LoadSceneMode::Single, errors);
        ASSERT_TRUE(errors.empty());
        battle.Tick(2);
        auto* picker = battle.world.Find("TrainingPanel")->GetComponent<game::ComboPicker>();
        EXPECT_EQ(picker->picked(), killer);
        EXPECT_TRUE(battle.world.Find("TrainingPanel/Panel")->activeSelf());
        EXPECT_EQ(game::TrainingSession::Of(battle.world).practiseCombo, -1);
    }
}

}  // namespace

TEST(TrainingRoom, ItsKeysWaitWhileThePausePanelIsOpen) {
    Room r;
    r.Press(SDL_SCANCODE_ESCAPE);
    ASSERT_EQ(Time::timeScale(), 0.0f);
    const engine::Vec2 moved = r.player->transform().localPosition + engine::Vec2{30.0f, 0.0f};
    r.player->transform().localPosition = moved;
    const bool panelWasOpen = r.room->panelOpen();
    for (SDL_Scancode key : {SDL_SCANCODE_T, SDL_SCANCODE_R, SDL_SCANCODE_C}) r.Press(key);
    EXPECT_EQ(r.room->panelOpen(), panelWasOpen);
    EXPECT_EQ(r.player->transform().localPosition.x, moved.x);
    EXPECT_EQ(r.boss->CurrentStateId(), game::NPCstate::idle);
    // Closed again, the same key answers.
    r.Press(SDL_SCANCODE_ESCAPE);
    ASSERT_EQ(Time::timeScale(), 1.0f);
    r.Press(SDL_SCANCODE_T);
    EXPECT_NE(r.room->panelOpen(), panelWasOpen);
}

TEST(TrainingRoom, ThePausePanelAndTheScreensItOpensCoverTheRoomsButtons) {
    // In play a tap on the room's own buttons reaches them; behind the pause panel, its guide
    // page or the settings screen it reaches the screen on top (drawn on top as well), never
    // the room's way back to the menu or a boss attack.
    Room r;
    auto& events = r.world.GetSubsystem<engine::EventSystem>();
    auto* ui = r.world.Find("HUD")->GetComponent<game::UIManager>();
    engine::GameObject* room = r.world.Find("Training");
    std::vector<engine::GameObject*> buttons;
    for (const char* name : {"Training/Back", "Training/TrainingBtn/Slash", "Training/TrainingBtn/Stand", "Training/TrainingBtn/Jab"}) {
        buttons.push_back(r.world.Find(name));
        ASSERT_NE(buttons.back(), nullptr) << name;
        ASSERT_TRUE(buttons.back()->activeInHierarchy()) << name;
    }
    auto centre = [](engine::GameObject* o) { return o->GetComponent<engine::RectTransform>()->ScreenRect().center(); };
    for (engine::GameObject* b : buttons) EXPECT_EQ(events.PointerTarget(centre(b)), b) << b->name;

    const std::pair<const char*, std::function<void()>> screens[] = {
        {"pause panel", [&] { ui->TogglePausePanel(); }},
        {"guide page", [&] { ui->ViewGuideWhenPause(); }},
        {"settings", [&] { ui->TurnOffGuide(); ui->OpenSettings(); }},
    };
    for (const auto& [screen, open] : screens) {
        open();
        r.Tick();
        ASSERT_EQ(Time::timeScale(), 0.0f) << screen;
        for (engine::GameObject* b : buttons) {
            engine::Graphic* top = events.Raycast(centre(b));
            ASSERT_NE(top, nullptr) << screen << ", over " << b->name;
            const engine::GameObject& hit = top->gameObject();
            EXPECT_FALSE(&hit == room || hit.IsChildOf(*room)) << screen << ": " << hit.name << " over " << b->name;
        }
    }
}
