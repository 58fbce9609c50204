// A pause opened during the fight's slow motions (a parry's, a knock-out's): the slow motion's
// end, on real time, must not start the fight again behind the pause panel; closing the panel
// lets time run at full speed.
#include "game/BattleArena.hpp"

#include "engine/core/GameObject.hpp"
#include "game/combat/Data.hpp"

#include <gtest/gtest.h>

#include <functional>

namespace {

using battle_arena::Arena;
using engine::Time;

TEST(PauseInSlowMotion, TheSlowMotionsEndLeavesTheGameStillUntilThePanelCloses) {
    struct Case {
        const char* name;
        std::function<void(game::Data&)> start;
    };
    const Case cases[] = {
        {"parry", [](game::Data& d) { d.Parry(); }},
        {"knock-out", [](game::Data& d) { d.KnockOut(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Arena a(1);
        a.Tick(6 * 60);  // past the countdown
        game::Data& player = *a.world.Find("Player")->GetComponent<game::Data>();
        c.start(player);
        ASSERT_EQ(Time::timeScale(), player.slowTimeScale);
        a.Press(SDL_SCANCODE_ESCAPE);
        ASSERT_EQ(Time::timeScale(), 0.0f);
        const double gameTime = Time::time();
        a.Tick(2 * 60);  // two real seconds: well past either slow motion's end
        EXPECT_EQ(Time::timeScale(), 0.0f);
        EXPECT_EQ(Time::time(), gameTime);
        a.Press(SDL_SCANCODE_ESCAPE);
        EXPECT_EQ(Time::timeScale(), 1.0f);
        EXPECT_EQ(Time::fixedDeltaTime(), Time::kDefaultFixedDeltaTime);
    }
}

}  // namespace
