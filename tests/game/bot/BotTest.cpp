// The bot plays on what a player sees: hiding the boss's controller and combat flags from it
// (turned to their opposites while it looks, put back at once) gives the very same fight.
#include "engine/core/GameObject.hpp"
#include "engine/core/World.hpp"
#include "game/bot/Bot.hpp"
#include "game/bot/TracedFight.hpp"
#include "game/combat/Data.hpp"
#include "game/enemy/Enemy.hpp"

#include <gtest/gtest.h>

#include <string>

namespace {

// Two of these stand around the bot in the frame's update list: the first turns every flag of
// the boss to its opposite, the second puts them back. Components enabled in one go run in the
// order they were enabled, so nothing else runs between them.
class FlagMask : public engine::Component {
    RIPOSTE_COMPONENT(FlagMask)
public:
    bool hide = true;

    void Update() override {
        engine::GameObject* boss = world().FindWithTag("Enemy");
        game::Enemy* e = boss ? boss->GetComponent<game::Enemy>() : nullptr;
        game::Data* d = boss ? boss->GetComponent<game::Data>() : nullptr;
        if (!e || !d) return;
        bool* flags[] = {&e->isHurt,   &e->isDead,         &e->isAttack, &e->isHeavyAttack, &e->isEvade,     &e->isSpell,
                         &e->isFrozen, &e->isPlayerAttack, &e->front,    &e->back,          &d->invulnerable, &d->isFrozen,
                         &d->isParry};
        // Flipped on the way in and again on the way out: as they were.
        for (bool* f : flags) *f = !*f;
    }
};

std::string Fight(uint64_t seed, const std::string& profile, bool hideFlags) {
    return tests::TracedFight(seed, profile, 60.0, [&](engine::World& world) {
        if (!hideFlags) return;
        engine::GameObject& bot = world.FindObjectOfType<game::Bot>()->gameObject();
        bot.SetActive(false);
        world.CreateObject("HideFlags").AddComponent<FlagMask>();
        bot.SetActive(true);
        world.CreateObject("ShowFlags").AddComponent<FlagMask>();
    });
}

TEST(Bot, HidingTheBossFlagsFromTheBotChangesNothingOfTheFight) {
    // Profiles on keys: their presses reach the game in the next frame's input, not while the
    // flags are hidden (a touch press would make the boss hear of the attack at once).
    for (const char* profile : {"expert", "skilled"}) {
        SCOPED_TRACE(profile);
        const std::string seen = Fight(4, profile, false);
        EXPECT_NE(seen.find("\"kind\":\"bot\",\"state\":\"answer\""), std::string::npos);  // it answered blows
        EXPECT_EQ(Fight(4, profile, true), seen);
    }
}

}  // namespace
