// The training boss: it never decides on its own and plays the attack asked for by B, N or M.
#include "tests/game/enemy/BossFixture.hpp"

#include "engine/input/InputSystem.hpp"
#include "game/enemy/TrainingMode.hpp"

#include <gtest/gtest.h>

using namespace engine;
using namespace boss_test;
using game::NPCstate;

namespace {

// Fixture that adds the training component to the rig's boss and drives it through injected key
// events or direct calls. The constructor ticks once, so a test starts with the component already
// updated. Key only queues input, so a Tick must follow before its effect can be checked.
struct Training : BossRig {
    game::TrainingMode* training = nullptr;
    GameObject* buttons = nullptr;

    Training() : BossRig({30.0f, 0.0f}) {
        buttons = &world.CreateObject("TrainingBtn");
        // Starts hidden, so finding it active later proves that training mode showed it.
        buttons->SetActive(false);
        training = &boss->AddComponent<game::TrainingMode>();
        training->TrainingBtn = buttons;
        Tick();
    }
    void Key(SDL_Scancode key, bool down) {
        SDL_Event ev{};
        ev.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        ev.key.keysym.scancode = key;
        world.GetSubsystem<InputSystem>().Inject(ev);
    }
    /// Runs `seconds` and counts how often the animator entered `state`.
    int Entries(const char* state, double seconds) {
        int n = 0;
        // Larger than any normalized time, so a state already playing when the count begins counts
        // as one entry.
        float last = 1e9f;
        std::string previous(anim->currentStateName());
        for (int i = 0; i < seconds * 60; ++i) {
            Tick();
            const std::string now(anim->currentStateName());
            // A restart of the same state leaves the name unchanged; only the drop in normalized
            // time reveals it.
            if (now == state && (previous != state || anim->normalizedTime() < last)) ++n;
            last = anim->normalizedTime();
            previous = now;
        }
        return n;
    }
};

TEST(TrainingMode, EachKeyAsksOncePerPress) {
    struct Row {
        SDL_Scancode key;
        const char* state;
    };
    for (Row row : {Row{SDL_SCANCODE_B, "slash"}, Row{SDL_SCANCODE_N, "stand"}, Row{SDL_SCANCODE_M, "jab"}}) {
        SCOPED_TRACE(row.state);
        Training t;
        EXPECT_TRUE(t.buttons->activeSelf());
        t.Key(row.key, true);  // held down for the whole second
        EXPECT_EQ(t.Entries(row.state, 1.2), 1);
        EXPECT_EQ(t.anim->currentStateName(), "idle");
        EXPECT_FALSE(t.e->isAttack || t.e->isHeavyAttack);
        t.Key(row.key, false);
        // Gives the release a frame of its own, so that the next press counts as new.
        t.Tick();
        t.Key(row.key, true);
        EXPECT_EQ(t.Entries(row.state, 0.2), 1);
    }
}

TEST(TrainingMode, SlashIsHeavyStandIsNot) {
    Training t;
    auto& blade = t.world.CreateObject("Blade");
    blade.transform.localPosition = {25.0f, 0.0f};
    t.training->SlashTrain();
    EXPECT_TRUE(t.e->isHeavyAttack);
    t.Tick(10);
    t.e->OnTakeDamage(&blade.transform);
    EXPECT_FALSE(t.In(NPCstate::hurt));
    // With the ten ticks above, 70 pass since the slash began, letting it end before the stand.
    t.Tick(60);
    t.training->StandTrain();
    t.Tick(10);
    t.e->OnTakeDamage(&blade.transform);
    EXPECT_TRUE(t.In(NPCstate::hurt));
}

TEST(TrainingMode, NeverStartsACombo) {
    Training t;
    for (int i = 0; i < 300; ++i) {
        t.Tick();
        // Checked every tick, because a state entered and left again would escape a single check
        // at the end.
        ASSERT_FALSE(t.In(NPCstate::combo));
        ASSERT_FALSE(t.In(NPCstate::run) || t.In(NPCstate::move));
    }
    EXPECT_TRUE(t.e->trainingMode);
}

}  // namespace
