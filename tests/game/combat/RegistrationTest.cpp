// Scenes set the combat components' fields and wire their events by name.
#include "engine/reflect/Reflect.hpp"
#include "game/combat/Attack.hpp"
#include "game/combat/Data.hpp"

#include <gtest/gtest.h>

using namespace engine;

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
    EXPECT_TRUE(reflect::Fits(*raise, reflect::ArgTypes<game::Data*>()));
    for (const char* t : {"Attack", "Parry", "PerfectDodge", "Spell", "StrongAttack", "PreAttack"})
        EXPECT_NE(registry.Find(t), nullptr) << t;
}
