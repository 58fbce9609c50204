#pragma once
// ADSS: the game's one bridge to the phone host's adverts. Each operation names a host method
// and calls it with no arguments; where there is no host (desktops, tests) or the host lacks
// the method, the call fails quietly and the game goes on without the advert. A rewarded video
// is granted only when the host calls back RVCallBack on the object named "ADSS", after the
// player watched it to the end.
#include "engine/core/Component.hpp"

#include <functional>
#include <string_view>

namespace engine {
class World;
}

namespace game {

class ADSS : public engine::Component {
    RIPOSTE_COMPONENT(ADSS)
public:
    /// What a watched rewarded video grants; replaced by every reward request, never cleared.
    std::function<void()> rewardCallback;

    /// The bridge object: the one the loaded scenes hold, or a new persistent object "ADSS".
    static ADSS& Ins(engine::World& world);

    /// The custom (interstitial) advert: scene changes and the pause panel ask for it.
    void ShowCustomAd() { ShowAD("ShowAD_YS"); }
    /// A rewarded video; `rewardCallback` should be set first.
    void ShowAD_JL() { ShowAD("ShowAD_JL"); }
    void ShowRewardVideoAd() { ShowAD_JL(); }
    void ShowTestJL() { ShowAD("ShowTestJL"); }
    void StartGame() { ShowAD("StartGame"); }
    void CleanPackageData() { ShowAD("CleanPackageData"); }
    void ShowAD_Panel() { ShowAD("ShowAD_Panel"); }
    void GameExit() { ShowAD("GameExit"); }
    /// The host's callback after a rewarded video was watched: grants the last reward set.
    void RVCallBack();

private:
    /// Calls the host method `adName` without arguments; a failure is dropped without a word.
    void ShowAD(std::string_view adName);
};

}  // namespace game
