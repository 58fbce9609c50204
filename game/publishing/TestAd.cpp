/*
 * Pays rewarded videos into the stored coins and mirrors the amount on a screen. The count is read
 * from the settings at start; after that, rewards arrive through a callback left in the ADSS
 * bridge. That callback may outlive the screen, so it holds only a weak handle to it.
 */
#include "game/publishing/TestAd.hpp"

#include "engine/core/SettingsSystem.hpp"
#include "engine/core/World.hpp"
#include "engine/reflect/Reflect.hpp"
#include "engine/ui/Text.hpp"
#include "game/publishing/ADSS.hpp"

#include <string>

namespace game {

RIPOSTE_REFLECT(TestAd, t) {
    t.Field("coin", &TestAd::coin);
    t.Field("coin_text", &TestAd::coin_text);
    t.Operation("GetCoin", &TestAd::GetCoin);
}

void TestAd::Start() { coin = world().GetSubsystem<engine::SettingsSystem>().settings().GetInt("Coin"); }

void TestAd::OnDestroy() { *self_ = nullptr; }

void TestAd::GetCoin() {
    engine::World* w = &world();
    std::weak_ptr<TestAd*> self = self_;
    ADSS::Ins(world()).rewardCallback = [w, self] {
        engine::Settings& s = w->GetSubsystem<engine::SettingsSystem>().settings();
        auto alive = self.lock();
        // The lock fails once the component is freed; the inner pointer is null from OnDestroy on,
        // even while the memory still exists.
        if (alive && *alive) {
            TestAd& screen = **alive;
            screen.coin += kVideoCoins;
            s.SetInt("Coin", screen.coin);
            screen.Show();
        } else {
            s.SetInt("Coin", s.GetInt("Coin") + kVideoCoins);
        }
    };
    ADSS::Ins(world()).ShowAD_JL();
}

void TestAd::Show() {
    if (coin_text) coin_text->text = std::to_string(coin);
}

}  // namespace game
