// A monkey plays the battle: random fingers, mouse clicks and keys (the game's own keys and any
// other), on the controls and anywhere on the screen, through pauses and both fighters' deaths.
// Several seeds, each run deterministic; the sanitizers watch every frame.
#include "BattleArena.hpp"

#include "engine/core/Random.hpp"
#include "engine/core/Trace.hpp"

#include <gtest/gtest.h>

#include <cstdio>
#include <iterator>
#include <set>
#include <string>

namespace {

using battle_arena::Arena;
using battle_arena::kKeys;
using engine::Vec2;
namespace ev = engine::input_events;

struct MonkeyRun {
    long frames = 0;
    long events = 0;
    long logLines = 0;
    int pauses = 0;  // times the pause panel came up
    bool bothFell = false;
    std::string trace;
};

constexpr long kFrames = 1800;  // 30 s of play at 60 frames a second

MonkeyRun Monkey(uint64_t seed) {
    MonkeyRun run;
    engine::TraceBuffer trace;
    engine::TraceScope scope(&trace);
    {
        Arena arena(seed);
        engine::Random dice(engine::Random::Derive(seed, "monkey"));
        std::set<int> fingers;       // held finger indices
        std::set<int> keys;          // held scancodes
        bool mouseDown = false;
        const Vec2 screen = arena.input.screenSize();
        auto anywhere = [&] { return Vec2{dice.Range(0.0f, screen.x), dice.Range(0.0f, screen.y)}; };
        // Half the pointers land on a control (there are few of them on a big screen).
        auto somewhere = [&] {
            const std::vector<Vec2> controls = arena.Controls();
            if (controls.empty() || dice.Next(0, 2) == 0) return anywhere();
            return controls[static_cast<size_t>(dice.Next(0, static_cast<int>(controls.size())))];
        };
        auto inject = [&](const SDL_Event& e) {
            arena.input.Inject(e);
            ++run.events;
        };
        // The fighters fall in an order and at times the seed picks; the second once the first
        // has gone.
        const char* order[2] = {"Player", "WuKong2"};
        if (dice.Next(0, 2) == 0) std::swap(order[0], order[1]);
        long nextFall = dice.Next(400, 1000);
        int fallen = 0;
        bool paused = false;

        // The victory banner's five seconds of slow motion may push the second fall past the
        // 30 s: play on until both have fallen.
        while (arena.frames < kFrames || fallen < 2) {
            const int roll = dice.Next(0, 100);
            if (roll < 15) {
                const int finger = dice.Next(0, 4);
                fingers.insert(finger);
                inject(ev::Finger(SDL_FINGERDOWN, finger, arena.Normalised(somewhere())));
            } else if (roll < 25 && !fingers.empty()) {
                const int finger = *std::next(fingers.begin(), dice.Next(0, static_cast<int>(fingers.size())));
                fingers.erase(finger);
                inject(ev::Finger(SDL_FINGERUP, finger, arena.Normalised(anywhere())));
            } else if (roll < 30 && !fingers.empty()) {
                inject(ev::Finger(SDL_FINGERMOTION, *fingers.begin(), arena.Normalised(anywhere())));
            } else if (roll < 38) {
                mouseDown = !mouseDown;
                inject(ev::MouseButton(SDL_BUTTON_LEFT, mouseDown, somewhere()));
            } else if (roll < 41) {
                inject(ev::MouseMotion(anywhere()));
            } else if (roll < 60) {
                // Mostly the game's keys, now and then any key at all.
                const int key = dice.Next(0, 5) > 0 ? kKeys[dice.Next(0, static_cast<int>(std::size(kKeys)))]
                                                    : dice.Next(0, SDL_NUM_SCANCODES);
                const bool down = !keys.count(key);
                if (down) keys.insert(key);
                else keys.erase(key);
                inject(ev::Key(static_cast<SDL_Scancode>(key), down));
            }
            arena.Tick();
            const bool pausedNow = arena.world.Find("HUD/PausePanel") != nullptr;
            run.pauses += pausedNow && !paused;
            paused = pausedNow;

            if (fallen < 2 && arena.frames >= nextFall) {
                // A pause would hold the fall off: the monkey comes back to the fight first.
                arena.Resume();
                if (arena.Alive(order[fallen])) arena.Banish(order[fallen]);
                for (int i = 0; i < 40 && arena.Alive(order[fallen]); ++i) {
                    arena.Tick(30);
                    arena.Resume();
                }
                EXPECT_FALSE(arena.Alive(order[fallen])) << order[fallen] << " did not fall";
                nextFall = arena.frames + dice.Next(300, 900);
                ++fallen;
            }
        }
        for (int finger : fingers) inject(ev::Finger(SDL_FINGERUP, finger, {0.5f, 0.5f}));
        for (int key : keys) inject(ev::Key(static_cast<SDL_Scancode>(key), false));
        if (mouseDown) inject(ev::MouseButton(SDL_BUTTON_LEFT, false, {0, 0}));
        arena.Tick(60);
        run.frames = arena.frames;
        run.logLines = arena.logLines;
        run.bothFell = fallen == 2 && !arena.Alive("Player") && !arena.Alive("WuKong2");
    }
    run.trace = std::move(trace.text);
    return run;
}

}  // namespace

TEST(Monkey, RandomFingersClicksAndKeysThroughPausesAndBothDeaths) {
    int pauses = 0;
    for (uint64_t seed : {1u, 2u, 3u}) {
        SCOPED_TRACE(seed);
        const MonkeyRun run = Monkey(seed);
        EXPECT_TRUE(run.bothFell);
        EXPECT_GE(run.frames, kFrames);
        // Touch areas log their own lines per touch; nothing logs a line every frame.
        EXPECT_LT(run.logLines, 3 * run.events + 100);
        pauses += run.pauses;
        std::printf("monkey seed %llu: %ld frames, %ld events, %d pauses, %ld log lines\n",
                    static_cast<unsigned long long>(seed), run.frames, run.events, run.pauses, run.logLines);
    }
    EXPECT_GT(pauses, 0) << "the monkey never paused";
}

TEST(Monkey, OneSeedPlaysTheSameRunEveryTime) {
    const MonkeyRun a = Monkey(4);
    const MonkeyRun b = Monkey(4);
    EXPECT_EQ(a.events, b.events);
    EXPECT_FALSE(a.trace.empty());
    EXPECT_TRUE(a.trace == b.trace) << "the runs part ways";
}
