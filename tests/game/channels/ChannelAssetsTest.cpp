#include "engine/assets/Assets.hpp"
#include "engine/core/Trace.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/World.hpp"
#include "game/combat/StrongAttack.hpp"
#include "game/channels/FadeEvent.hpp"
#include "game/channels/FloatEventSO.hpp"
#include "game/channels/GameSceneEvent.hpp"
#include "game/channels/VoidEvent.hpp"

#include <gtest/gtest.h>

#include <memory>

// The channel types register from files nothing else refers to: they must survive the link.
TEST(ChannelAssets, TypesRegisteredInUnreferencedFilesAreKnown) {
    for (const char* name : {"VoidEvent", "FloatEventSO", "AudioEvent", "DataEvent", "FadeEvent", "SceneLoadEvent", "GameSceneEvent"}) {
        EXPECT_NE(engine::AssetTypes::Instance().Find(name), nullptr) << name;
        EXPECT_NE(engine::reflect::Registry::Instance().Find(name), nullptr) << name;
    }
}

// Channels loaded from content know their path, and every raise is traced under it with the
// object and component that raised it (none from outside any component).
TEST(ChannelAssets, RaisesAreTracedUnderTheChannelsPathWithTheirRaiser) {
    engine::World world;
    auto& assets = world.GetSubsystem<engine::Assets>();
    assets.SetContentRoot(RIPOSTE_TEST_FIXTURES);
    auto* newGame = assets.Load<game::VoidEvent>("channels/new_game.json");
    auto* volume = assets.Load<game::FloatEventSO>("channels/volume.json");
    ASSERT_TRUE(newGame && volume);
    EXPECT_EQ(newGame->assetPath, "channels/new_game.json");

    engine::TraceBuffer trace;
    engine::TraceScope scope(&trace);
    newGame->RaisedEvent();
    volume->RaisedEvent(0.25f);
    // A hit box's heavy blow raises the shake channel as it is switched on.
    auto blade = std::make_unique<game::StrongAttack>();
    blade->cameraShakeEvent = newGame;
    world.CreateObject("SlashBox").AddComponent(std::move(blade));
    EXPECT_EQ(trace.text,
              "{\"frame\":0,\"time\":0.0000,\"real\":0.0000,\"kind\":\"channel\",\"channel\":\"channels/new_game.json\","
              "\"operation\":\"RaisedEvent\",\"raiser\":\"\",\"raiserComponent\":\"\"}\n"
              "{\"frame\":0,\"time\":0.0000,\"real\":0.0000,\"kind\":\"channel\",\"channel\":\"channels/volume.json\","
              "\"operation\":\"RaisedEvent\",\"raiser\":\"\",\"raiserComponent\":\"\",\"amount\":0.25}\n"
              "{\"frame\":0,\"time\":0.0000,\"real\":0.0000,\"kind\":\"channel\",\"channel\":\"channels/new_game.json\","
              "\"operation\":\"HeavyAttackRaisedEvent\",\"raiser\":\"SlashBox\",\"raiserComponent\":\"StrongAttack\"}\n");
}
