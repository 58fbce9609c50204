#pragma once
// AdMore: the rewards screen's small economy, kept apart from the duel: a coin purse, stamina
// that refills with time, a seven-day sign-in and a lucky wheel. Everything it counts lives in
// the stored settings, so it survives restarts:
//
//   "Coin"        coins owned                 "TiLi"      stamina (time refills it up to 10)
//   "TiLiFirst"   1 once the first-run stamina was given
//   "beforeTime"  the last time refill, decimal milliseconds of the device's wall clock
//   "DAY"         day of the month of the last sign-in
//   "SignDate"    the whole date of the last sign-in ("yyyy-MM-dd"), which the day test reads
//   "WEEK"        days signed in within the current seven-day cycle, 0 to 7
//
// It drives the panel hierarchy below its own object by child names ("签到", "抽奖", "体力",
// "主页", "金币不足" and their parts) and survives scene loads; a second copy brought by a later
// scene removes one of the two. Its panels are drawn only while the scene "Home" is loaded, so
// the object that lives on does not cover the menu or the fight.
#include "engine/core/Component.hpp"
#include "engine/core/Random.hpp"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine {
class AnimationCurve;
class Button;
class GameObject;
class Settings;
class Text;
class Transform;
}  // namespace engine

namespace game {

class AdMore : public engine::Component {
    RIPOSTE_COMPONENT(AdMore)
public:
    /// Coins for sign-in days 1 to 7.
    std::vector<int> 签到金币{5, 10, 15, 20, 25, 30, 35};
    /// Coins of the wheel's segments 0 to 7.
    std::vector<int> 抽奖金币{35, 40, 20, 5, 10, 25, 30, 15};
    engine::GameObject* 签到 = nullptr;  // the sign-in panel: child "签到"
    engine::GameObject* 抽奖 = nullptr;  // the wheel panel: child "抽奖"
    /// The per-frame step of a spinning wheel; run every frame while set.
    std::function<void()> a;
    /// The sign-in panel still has to open by itself in this process.
    static inline bool onceGame = true;
    /// Stamina given on the very first run.
    int defaultTiLi = 10;
    engine::Text* 体力Txt = nullptr;
    engine::Text* 金币Txt = nullptr;
    static inline int 原生count = 0;  // read by no rule
    engine::GameObject* 主签到 = nullptr;  // the seven day cells: child "主签到" of 签到
    engine::GameObject* 主抽奖 = nullptr;  // the wheel's main panel: child "主抽奖" of 抽奖
    /// The wheel's speed over the spin's normalised time (content).
    engine::AnimationCurve* curve = nullptr;
    engine::GameObject* ra = nullptr;      // read by no rule
    engine::GameObject* 体力 = nullptr;    // the stamina panel: child "体力"

    static constexpr int kMaxTimeTiLi = 10;          // time refills stop here
    static constexpr int64_t kRefillMillis = 120000; // one stamina per two minutes of wall clock
    static constexpr float kRefillSeconds = 120.0f;  // how often the refill is looked at (game time)
    static constexpr int kGiftCoins = 10, kGiftTiLi = 5, kTiLiPrice = 10;
    static constexpr float kSpinSeconds = 8.0f;      // game time
    static constexpr float kStopWindow = 22.5f;      // degrees either side of the target
    static constexpr float kSpinScale = 10000.0f;    // degrees per second at speed 1 and full time
    static constexpr float kClaimDelay = 2.0f;       // game seconds from the stop to the claim panel

    /// Milliseconds of Unix time now; tests set a clock of their own.
    static int64_t (*unixMillis)();

    void Awake() override;
    void Start() override;
    void Update() override;

    /// Shows or hides the first child.
    void isShow(bool show);
    /// Shows `coins` in 金币Txt, or the stored "Coin" when it is 0.
    void coinTxtUpdate(int coins);
    void signSceneInit();
    void JudgeSign();
    /// The stored "WEEK", with the claimed days marked.
    int GetWeekDay();
    /// Marks a day cell claimed.
    void setYiQianDao(engine::GameObject& cell);
    void OnClickSingInBtn(engine::GameObject& highlight, bool isDouble);
    void ClockOutProcessed(engine::GameObject& highlight);
    void raffleInit();
    /// Opens the wheel's claim panel.
    void InveteFun();
    void tiliInit();
    /// The time refill: one stamina per full two minutes since the last refill, up to 10.
    void addTiLi();
    /// Spends one stamina; without any, opens the stamina panel and answers false.
    bool judgeHaveTiLi();

    /// The wheel: spinning, and the segment drawn (−1 before any spin).
    bool isMoving() const { return isMoving_; }
    int r() const { return r_; }
    /// The segment of a draw n in 0 … 100.
    static int SegmentOf(int n);
    /// Milliseconds of the device's wall clock since its own 1970-01-01 00:00 ("beforeTime").
    static int64_t WallClockMillis();

private:
    engine::Settings& prefs() const;
    engine::Button* ButtonAt(engine::GameObject* root, std::string_view path) const;
    engine::GameObject* ChildAt(engine::GameObject* root, std::string_view path) const;
    void ShowTiLi();
    void CoinGift();
    void TiLiGift();
    void BuyTiLi();
    void BackHome();
    void OpenSignClaim();
    void ClaimSignDouble();
    void ClaimSignSingle();
    void Spin();
    void CloseWheel() { isMoving_ = false; }
    void ClaimWheel(bool isDouble);
    void ClaimWheelDouble() { ClaimWheel(true); }
    void ClaimWheelSingle() { ClaimWheel(false); }
    bool SignedToday() const;
    engine::Routine RefillEvery();
    engine::Routine ClaimLater();

    bool isMoving_ = false;
    int r_ = -1;
    float timer_ = 0.0f;
    engine::Transform* wheel_ = nullptr;
    engine::GameObject* signHighlight_ = nullptr;  // the "guang" of the day to claim
    engine::Random random_;
    bool removed_ = false;  // this copy gave way to another
};

}  // namespace game
