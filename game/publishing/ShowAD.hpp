#pragma once
// ShowAD: the advert buttons of a publishing screen. Each operation is bound to a button; most
// only ask the host bridge (ADSS) for something, and do nothing where there is no host.
#include "engine/core/Component.hpp"

namespace engine {
class GameObject;
}

namespace game {

class ShowAD : public engine::Component {
    RIPOSTE_COMPONENT(ShowAD)
public:
    /// Ask for the custom advert whenever the screen is enabled.
    bool isEnableShow = false;
    bool isAddTodesk = false;  // read by no rule
    bool isJLShow = false;     // read by no rule
    static inline int ADtpeyNum = 0;  // read by no rule
    engine::GameObject* playGo = nullptr;  // read by no rule

    /// Cash granted by each watched rewarded video, kept as "Total_Cash".
    static constexpr int kVideoCash = 500;

    void OnEnable() override;

    void ShowYS();
    void ShowCustomAd();
    /// A rewarded video worth `kVideoCash`, granted when the host says it was watched.
    void Show_JL();
    void AddToDesk() {}
    /// Opens the rewards screen ("Home"), replacing every loaded scene.
    void 首页();
    void CleanPackageData();
    void ShowTestJL();
    void StartGame();
};

}  // namespace game
