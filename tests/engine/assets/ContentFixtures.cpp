/*
 * Registers the fixture components' fields and operations under the names that scene files use,
 * and sets up a world with the tags and layers those scenes refer to.
 */
#include "ContentFixtures.hpp"

#include "engine/assets/Asset.hpp"

namespace fixtures {

// One log shared by all probes in the process, so entries from earlier worlds remain until a test
// clears it.
std::vector<std::string> LifeProbe::log;

RIPOSTE_REFLECT(Duelist, t) {
    t.Field("maxHealth", &Duelist::maxHealth);
    t.Field("weapon", &Duelist::weapon);
    t.Field("onHurt", &Duelist::onHurt);
}
RIPOSTE_REFLECT(Blade, t) {
    t.Field("damage", &Blade::damage);
    t.Field("owner", &Blade::owner);
    t.Operation("Drop", &Blade::Drop);
}
RIPOSTE_REFLECT(Scoreboard, t) {
    t.Field("gauge", &Scoreboard::gauge);
    t.Field("player", &Scoreboard::player);
    t.Operation("ShowHurt", &Scoreboard::ShowHurt);
    t.Operation("Rename", &Scoreboard::Rename);
}
RIPOSTE_REFLECT(LifeProbe, t) {}
RIPOSTE_REFLECT(Meter, t) {}
RIPOSTE_ASSET(Meter);

FixtureWorld::FixtureWorld() : assets(world.GetSubsystem<engine::Assets>()) {
    assets.SetContentRoot(RIPOSTE_TEST_FIXTURES);
    world.project.tags = {"Untagged", "Player", "Enemy"};
    // The scene tests expect these exact indexes, 8 for Player and 9 for Enemy.
    world.project.layers[8] = "Player";
    world.project.layers[9] = "Enemy";
}

std::vector<std::string> Messages(const std::vector<engine::LoadError>& errors) {
    std::vector<std::string> out;
    for (auto& e : errors) out.push_back(e.ToString());
    return out;
}

}  // namespace fixtures
