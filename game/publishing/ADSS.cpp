/*
 * Hands each advert or app request to the host system as a bare method name, and runs the stored
 * reward function when the host reports back.
 */
#include "game/publishing/ADSS.hpp"

#include "engine/host/HostSystem.hpp"
#include "engine/reflect/Reflect.hpp"
#include "game/publishing/MyHelper.hpp"

namespace game {

RIPOSTE_REFLECT(ADSS, t) {
    t.Operation("ShowCustomAd", &ADSS::ShowCustomAd);
    t.Operation("ShowAD_JL", &ADSS::ShowAD_JL);
    t.Operation("ShowRewardVideoAd", &ADSS::ShowRewardVideoAd);
    t.Operation("ShowTestJL", &ADSS::ShowTestJL);
    t.Operation("StartGame", &ADSS::StartGame);
    t.Operation("CleanPackageData", &ADSS::CleanPackageData);
    t.Operation("ShowAD_Panel", &ADSS::ShowAD_Panel);
    t.Operation("GameExit", &ADSS::GameExit);
    t.Operation("RVCallBack", &ADSS::RVCallBack);
}

ADSS& ADSS::Ins(engine::World& world) { return MyHelper::Create<ADSS>(world); }

void ADSS::ShowAD(std::string_view adName) { world().GetSubsystem<engine::HostSystem>().Call(adName); }

// An empty rewardCallback is skipped, because calling an empty std::function throws. The function
// stays set afterwards, so another callback runs it again.
void ADSS::RVCallBack() {
    if (rewardCallback) rewardCallback();
}

}  // namespace game
