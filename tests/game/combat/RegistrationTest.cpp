// Scenes set the combat components' fields and wire their events by name.
#include "engine/reflect/Reflect.hpp"
#include "game/combat/Attack.hpp"
#include "game/combat/Data.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;

// Field names in the JSON must match the registered names, odd spellings such as globelParryTime
// included; whole numbers such as 4 and 5 are accepted for float fields.
TEST(CombatRegistration, ScenesSetDataAndHitBoxFieldsByName) {
    std::vector<LoadError> errors;
    LoadContext ctx("templates/fighter.json", errors);
    game::Data data;
    EXPECT_TRUE(reflect::ReadFields(data, nlohmann::json::parse(R"({
        "maxHealth": 100, "invulnerableDuration": 0.3, "frozeDuration": 4, "globelParryTime": 5
    })"), ctx));
    game::Attack attack;
    EXPECT_TRUE(reflect::ReadFields(attack, nlohmann::json::parse(R"({ "Damage": 20 })"), ctx));
    EXPECT_TRUE(errors.empty());
    EXPECT_EQ(data.maxHealth, 100.0f);
    EXPECT_EQ(data.globelParryTime, 5.0f);
    EXPECT_EQ(attack.Damage, 20);
}

TEST(CombatRegistration, DataEventsFitTheOperationsTheScenesWireThemTo) {
    const auto& registry = reflect::Registry::Instance();
    const reflect::TypeInfo* data = registry.Find("Data");
    // Stops here if the type is unknown, since the loop below goes through the pointer.
    ASSERT_NE(data, nullptr);
    for (const char* op : {"TakeDamage", "Parry", "Frozen", "KnockOut", "PerfectDodge", "ParryFinish", "BackToNormal", "NewGame"}) {
        void* object = nullptr;
        EXPECT_NE(data->FindOperation(op, object), nullptr) << op;
    }
    // Every fighter's health change reaches the health channel.
    const reflect::TypeInfo* channel = registry.Find("DataEvent");
    ASSERT_NE(channel, nullptr);
    void* object = nullptr;
    const reflect::OperationInfo* raise = channel->FindOperation("OnHealthChange", object);
    ASSERT_NE(raise, nullptr);
    // Finding the name is not enough: the operation must also take the argument that
    // OnHealthChange passes, or the wiring could not deliver the health.
    EXPECT_TRUE(reflect::Fits(*raise, reflect::ArgTypes<game::HealthChange>()));
    for (const char* t : {"Attack", "Parry", "PerfectDodge", "Spell", "StrongAttack", "PreAttack"})
        EXPECT_NE(registry.Find(t), nullptr) << t;
}

namespace {
// Receives a fighter's events the way the controllers do (Character.GetHurt, Enemy.OnDie).
class HurtProbe : public Component {
    RIPOSTE_COMPONENT(HurtProbe)
public:
    std::vector<std::string> calls;
    // The transform passed is the hit box's own, not its owner's: the log reads Slash, not Player.
    void GetHurt(Transform* attacker) { calls.push_back("GetHurt " + attacker->gameObject().name); }
    void OnDie() { calls.push_back("OnDie"); }
};
// Registers the type and its operations under the names the scene JSON uses; wiring looks them up
// by these strings.
RIPOSTE_REFLECT(HurtProbe, t) {
    t.Operation("GetHurt", &HurtProbe::GetHurt);
    t.Operation("OnDie", &HurtProbe::OnDie);
}

// Resolves the object path in a scene reference such as @Boss through the world's own lookup. The
// world pointer has to be set before the first lookup.
struct WorldScope : ObjectScope {
    World* world = nullptr;
    GameObject* FindObject(std::string_view path) const override { return world->Find(path); }
    std::string Describe() const override { return "the test world"; }
};
}  // namespace

TEST(CombatRegistration, ScenesWireDataEventsToTheControllersByName) {
    World world;
    WorldScope scope;
    scope.world = &world;
    std::vector<LoadError> errors;
    LoadContext ctx("scenes/duel.json", errors);
    ctx.world = &world;
    ctx.scope = &scope;
    GameObject& boss = world.CreateObject("Boss");
    auto& probe = boss.AddComponent<HurtProbe>();
    auto& data = boss.AddComponent<game::Data>();
    GameObject& player = world.CreateObject("Player");
    auto& slash = world.CreateObject("Slash", &player).AddComponent<game::Attack>();
    ASSERT_TRUE(reflect::ReadFields(data, nlohmann::json::parse(R"({ "maxHealth": 30, "currentHealth": 30,
        "OnTakeDamage": [ { "target": "@Boss", "component": "HurtProbe", "operation": "GetHurt" } ],
        "OnDie": [ { "target": "@Boss", "component": "HurtProbe", "operation": "OnDie" } ] })"), ctx))
        << errors.front().ToString();
    slash.Damage = 20;
    data.TakeDamage(slash);
    // No frame passes between the hits, so the invulnerability is lifted by hand. The first hit
    // leaves 30 - 20 = 10 and calls GetHurt; the second ends at 0 and calls OnDie alone.
    data.invulnerable = false;
    data.TakeDamage(slash);
    EXPECT_EQ(probe.calls, (std::vector<std::string>{"GetHurt Slash", "OnDie"}));
}
