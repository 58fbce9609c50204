#pragma once
// TestAd: a test screen's coin counter raised by rewarded videos (100 coins a video, stored as
// "Coin", the purse the rewards screen spends).
#include "engine/core/Component.hpp"

#include <memory>

namespace engine {
class Text;
}

namespace game {

class TestAd : public engine::Component {
    RIPOSTE_COMPONENT(TestAd)
public:
    int coin = 0;
    engine::Text* coin_text = nullptr;

    static constexpr int kVideoCoins = 100;

    TestAd() = default;
    // A copy (template instance) gets a handle of its own.
    TestAd(const TestAd& o) : Component(o), coin(o.coin), coin_text(o.coin_text) {}

    void Start() override;
    void OnDestroy() override;
    /// A rewarded video worth `kVideoCoins`, paid when the host says it was watched.
    void GetCoin();

private:
    void Show();
    // Cleared when the screen goes, so a late reward updates the purse but no freed label.
    std::shared_ptr<TestAd*> self_ = std::make_shared<TestAd*>(this);
};

}  // namespace game
