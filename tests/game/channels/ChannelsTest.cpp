/*
 * Checks how listeners receive what the game's channels raise, and that the shipped channel and
 * descriptor files load. The order tests go through a small component that subscribes in OnEnable
 * and unsubscribes in OnDisable, so toggling its object's active state changes the channel's
 * lists, and each call lands in a shared log that is compared with the expected sequence. The fade
 * test subscribes a lambda instead, and the last test loads assets through a world's subsystem and
 * collects the load errors in one vector.
 */
#include "engine/assets/Assets.hpp"
#include "engine/core/World.hpp"
#include "game/channels/FadeEvent.hpp"
#include "game/channels/FloatEventSO.hpp"
#include "game/channels/GameSceneEvent.hpp"
#include "game/channels/SceneLoadEvent.hpp"
#include "game/channels/VoidEvent.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using game::VoidEvent;

namespace {

// Listens to both lists of a shake channel while enabled, as the camera does.
class ShakeListener : public engine::Component {
    RIPOSTE_COMPONENT(ShakeListener)
public:
    // Has to be set before the component is enabled, because OnEnable uses it without a null
    // check.
    VoidEvent* channel = nullptr;
    std::vector<std::string>* log = nullptr;
    // Subscribes under the pair of this object and a method; OnDisable must name the same pairs to
    // take the entries out again.
    void OnEnable() override {
        channel->OnEventRaised.Add(this, &ShakeListener::Normal);
        channel->OnHeavyAttackEventRaised.Add(this, &ShakeListener::Strong);
    }
    void OnDisable() override {
        channel->OnEventRaised.Remove(this, &ShakeListener::Normal);
        channel->OnHeavyAttackEventRaised.Remove(this, &ShakeListener::Strong);
    }
    void Normal() { log->push_back(gameObject().name + " normal"); }
    void Strong() { log->push_back(gameObject().name + " strong"); }
};

struct ChannelsFixture : ::testing::Test {
    engine::World world;
    VoidEvent shake;
    std::vector<std::string> log;
    ChannelsFixture() { world.CreateScene("Battle"); }
};

}  // namespace

TEST_F(ChannelsFixture, ListenersRunInTheOrderTheyWereEnabledAndOnlyWhileEnabled) {
    // Components subscribe in OnEnable, which runs as soon as they are added to an active object.
    auto& camera = world.CreateObject("camera");
    // Switched off before the component is added, so OnEnable waits until channel and log are set.
    camera.SetActive(false);
    auto& a = camera.AddComponent<ShakeListener>();
    a.channel = &shake;
    a.log = &log;
    auto& other = world.CreateObject("other");
    other.SetActive(false);
    auto& b = other.AddComponent<ShakeListener>();
    b.channel = &shake;
    b.log = &log;
    // Switched on first although it was created second, which shows that enabling decides the
    // order and creation does not.
    other.SetActive(true);
    camera.SetActive(true);
    shake.RaisedEvent();
    EXPECT_EQ(log, (std::vector<std::string>{"other normal", "camera normal"}));

    log.clear();
    camera.SetActive(false);  // disabled: not called
    shake.RaisedEvent();
    EXPECT_EQ(log, std::vector<std::string>{"other normal"});

    log.clear();
    camera.SetActive(true);  // enabled again: subscribed once, now after "other"
    shake.RaisedEvent();
    EXPECT_EQ(log, (std::vector<std::string>{"other normal", "camera normal"}));

    log.clear();
    world.Destroy(other);  // destroyed with its scene object: gone from the channel
    // A frame passes before the raise, so the test does not require the listener to be gone
    // straight after Destroy.
    world.Tick(1.0f / 60);
    shake.RaisedEvent();
    EXPECT_EQ(log, std::vector<std::string>{"camera normal"});
}

TEST_F(ChannelsFixture, TheTwoShakeListsAreIndependent) {
    auto& camera = world.CreateObject("camera");
    camera.SetActive(false);
    auto& l = camera.AddComponent<ShakeListener>();
    l.channel = &shake;
    l.log = &log;
    camera.SetActive(true);
    // Both methods are subscribed, yet each raise adds exactly one line, so neither list leaks
    // into the other.
    shake.HeavyAttackRaisedEvent();
    EXPECT_EQ(log, std::vector<std::string>{"camera strong"});
    log.clear();
    shake.RaisedEvent();
    EXPECT_EQ(log, std::vector<std::string>{"camera normal"});
}

TEST(Channels, FadeInAndFadeOutCarryBlackOpaqueAndTransparent) {
    game::FadeEvent fade;
    struct Got {
        engine::Color colour;
        float duration;
        bool fadeIn;
    };
    std::vector<Got> got;
    fade.OnEventRaised.Add([&](engine::Color c, float d, bool in) { got.push_back({c, d, in}); });
    fade.FadeIn(0.5f);
    fade.FadeOut(0.5f);
    // A direct raise passes its colour through unchanged: half-transparent red arrives although
    // fadeIn is true, which from FadeIn means opaque black.
    fade.RaisedEvent(engine::Color{1, 0, 0, 0.5f}, 2.0f, true);
    ASSERT_EQ(got.size(), 3u);
    EXPECT_EQ(got[0].colour, (engine::Color{0, 0, 0, 1}));
    EXPECT_FLOAT_EQ(got[0].duration, 0.5f);
    EXPECT_TRUE(got[0].fadeIn);
    EXPECT_EQ(got[1].colour, (engine::Color{0, 0, 0, 0}));
    EXPECT_FLOAT_EQ(got[1].duration, 0.5f);
    EXPECT_FALSE(got[1].fadeIn);
    EXPECT_EQ(got[2].colour, (engine::Color{1, 0, 0, 0.5f}));
}

TEST(Channels, RaisingWithNobodyListeningDoesNothing) {
    game::FadeEvent fade;
    game::SceneLoadEvent load;
    game::FloatEventSO volume;
    fade.FadeIn(1.0f);
    // A null scene can be raised here because no listener is there to follow it.
    load.RaiseLoadRequestEvent(nullptr, true);
    volume.RaisedEvent(0.3f);
    EXPECT_TRUE(fade.OnEventRaised.Empty() && load.LoadRequestEvent.Empty() && volume.OnEventRaised.Empty());
}

// The game's channel and descriptor files load as the types their roles need, once each.
TEST(Channels, ShippedChannelsAndDescriptorsLoad) {
    engine::World world;
    auto& assets = world.GetSubsystem<engine::Assets>();
    std::vector<engine::LoadError> errors;
    VoidEvent* shake = assets.Load<VoidEvent>("channels/cameraShake.json", errors);
    EXPECT_NE(shake, nullptr);
    // The second load returns the same pointer, so everyone who loads this path through these
    // assets shares one pair of listener lists.
    EXPECT_EQ(assets.Load<VoidEvent>("channels/cameraShake.json", errors), shake);
    EXPECT_NE(assets.Load<game::FadeEvent>("channels/fade.json", errors), nullptr);
    EXPECT_NE(assets.Load<game::SceneLoadEvent>("channels/sceneLoad.json", errors), nullptr);
    auto* battle = assets.Load<game::GameSceneEvent>("descriptors/battle.json", errors);
    auto* menu = assets.Load<game::GameSceneEvent>("descriptors/menu.json", errors);
    ASSERT_TRUE(battle && menu);
    EXPECT_EQ(battle->sceneType, game::SceneType::Location);
    EXPECT_EQ(battle->sceneReference.path, "scenes/battle.json");
    EXPECT_EQ(menu->sceneType, game::SceneType::Menu);
    EXPECT_TRUE(errors.empty());
}
