#include "engine/assets/Assets.hpp"
#include "engine/core/World.hpp"
#include "game/channels/FadeEvent.hpp"
#include "game/channels/GameSceneEvent.hpp"

#include <gtest/gtest.h>

// The channel types register from files nothing else refers to: they must survive the link.
TEST(ChannelAssets, TypesRegisteredInUnreferencedFilesAreKnown) {
    for (const char* name : {"VoidEvent", "FloatEventSO", "AudioEvent", "DataEvent", "FadeEvent", "SceneLoadEvent", "GameSceneEvent"}) {
        EXPECT_NE(engine::AssetTypes::Instance().Find(name), nullptr) << name;
        EXPECT_NE(engine::reflect::Registry::Instance().Find(name), nullptr) << name;
    }
}
