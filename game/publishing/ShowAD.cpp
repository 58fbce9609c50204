/*
 * Passes a screen's advert buttons on to the world's ADSS bridge, which is fetched anew for each
 * call. The rewarded video is the one request that leaves something behind: a callback stored in
 * the bridge, which later pays cash into the settings. The way to the rewards screen uses the
 * scene manager instead.
 */
#include "game/publishing/ShowAD.hpp"

#include "engine/assets/SceneManager.hpp"
#include "engine/core/SettingsSystem.hpp"
#include "engine/core/World.hpp"
#include "engine/reflect/Reflect.hpp"
#include "game/publishing/ADSS.hpp"

namespace game {

RIPOSTE_REFLECT(ShowAD, t) {
    t.Field("isEnableShow", &ShowAD::isEnableShow);
    t.Field("isAddTodesk", &ShowAD::isAddTodesk);
    t.Field("isJLShow", &ShowAD::isJLShow);
    t.Field("playGo", &ShowAD::playGo);
    t.Operation("ShowYS", &ShowAD::ShowYS);
    t.Operation("ShowCustomAd", &ShowAD::ShowCustomAd);
    t.Operation("Show_JL", &ShowAD::Show_JL);
    t.Operation("AddToDesk", &ShowAD::AddToDesk);
    t.Operation("首页", &ShowAD::首页);
    t.Operation("CleanPackageData", &ShowAD::CleanPackageData);
    t.Operation("ShowTestJL", &ShowAD::ShowTestJL);
    t.Operation("StartGame", &ShowAD::StartGame);
}

void ShowAD::OnEnable() {
    if (isEnableShow) ADSS::Ins(world()).ShowCustomAd();
}

void ShowAD::ShowYS() { ADSS::Ins(world()).ShowCustomAd(); }
void ShowAD::ShowCustomAd() { ADSS::Ins(world()).ShowCustomAd(); }

void ShowAD::Show_JL() {
    ADSS& ads = ADSS::Ins(world());
    // The reward names the world, not this screen: a late callback after the screen is gone
    // still pays.
    engine::World* w = &world();
    // Set before the video is requested, so the reward is in place however soon the bridge
    // answers. The bridge holds one callback, so this replaces the one an earlier request left,
    // TestAd's included.
    ads.rewardCallback = [w] {
        engine::Settings& s = w->GetSubsystem<engine::SettingsSystem>().settings();
        // The total is read when the reward arrives, not when the button is pressed, so cash
        // gained or spent meanwhile counts: 200 becomes 700.
        s.SetInt("Total_Cash", s.GetInt("Total_Cash") + kVideoCash);
    };
    ads.ShowAD_JL();
}

void ShowAD::首页() { world().GetSubsystem<engine::SceneManager>().LoadSceneAsync("Home"); }
void ShowAD::CleanPackageData() { ADSS::Ins(world()).CleanPackageData(); }
void ShowAD::ShowTestJL() { ADSS::Ins(world()).ShowTestJL(); }
void ShowAD::StartGame() { ADSS::Ins(world()).StartGame(); }

}  // namespace game
