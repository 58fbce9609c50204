/*
 * Checks the ad bridge in both directions inside a bare World: outgoing calls are read back from a
 * recording host, while a reward comes in as a message posted to an object by name and takes
 * effect once the world has ticked. Each test gets its own world from the fixture, so a bridge
 * made in one is not met in the next.
 */
#include "engine/core/World.hpp"
#include "engine/host/HostSystem.hpp"
#include "game/publishing/ADSS.hpp"
#include "game/publishing/MyHelper.hpp"

#include <gtest/gtest.h>

namespace {

struct AdTest : ::testing::Test {
    engine::World world;
    void SetUp() override { world.CreateScene("Battle"); }
};

TEST_F(AdTest, InsFindsOrMakesOnePersistentBridge) {
    game::ADSS& first = game::ADSS::Ins(world);
    EXPECT_EQ(first.gameObject().name, "ADSS");
    EXPECT_EQ(first.gameObject().scene(), &world.persistentScene());
    EXPECT_EQ(&game::ADSS::Ins(world), &first);
    EXPECT_EQ(world.FindObjectsOfType<game::ADSS>().size(), 1u);

    // One placed in a scene is found rather than made.
    engine::World other;
    other.CreateScene("Menu");
    auto& placed = other.CreateObject("Bridge").AddComponent<game::ADSS>();
    EXPECT_EQ(&game::MyHelper::Create<game::ADSS>(other), &placed);
}

TEST_F(AdTest, CallsGoToTheHostAndFailQuietlyWithoutOne) {
    game::ADSS::Ins(world).ShowCustomAd();  // no host: nothing happens
    auto& host = static_cast<engine::RecordingHost&>(
        world.GetSubsystem<engine::HostSystem>().SetHost(std::make_unique<engine::RecordingHost>()));
    game::ADSS& ads = game::ADSS::Ins(world);
    ads.ShowCustomAd();
    ads.ShowRewardVideoAd();
    ads.GameExit();
    using R = engine::RecordingHost::Record;
    EXPECT_EQ(host.calls, (std::vector<R>{{"ShowAD_YS", {}}, {"ShowAD_JL", {}}, {"GameExit", {}}}));
}

TEST_F(AdTest, ARewardIsGrantedOnlyByTheHostsCallbackAndOnlyOnce) {
    game::ADSS& ads = game::ADSS::Ins(world);
    auto& host = world.GetSubsystem<engine::HostSystem>();
    host.Post("ADSS", "RVCallBack");  // before any request: nothing to grant
    // Ticking here lets the early message be handled while no callback is set; if it stayed
    // pending, it could pay out the request made below.
    world.Tick(1.0f / 60);

    int cash = 0;
    ads.rewardCallback = [&cash] { cash += 500; };
    ads.ShowAD_JL();
    ads.rewardCallback = [&cash] { cash += 500; };  // a second press replaces the first
    ads.ShowAD_JL();
    EXPECT_EQ(cash, 0);  // closing the video early grants nothing: no callback came
    host.Post("ADSS", "RVCallBack");
    world.Tick(1.0f / 60);
    // The total is 500 and not 1000: two requests were made, but one message runs one callback.
    EXPECT_EQ(cash, 500);
}

}  // namespace
