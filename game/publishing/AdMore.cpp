/*
 * Runs the rewards screen: Start finds the panels by child path, wires their buttons and begins
 * the timed refill; button handlers and the per-frame Update do the rest. Balances are read from
 * and written to the stored settings, and the labels are redrawn from there. A sign-in goes from
 * JudgeSign, which readies one day cell, through the claim panel to OnClickSingInBtn, which
 * records the day and pays. A wheel turn goes from Spin, which draws the prize before anything
 * moves, through the step held in a, to ClaimLater and ClaimWheel.
 */
#include "game/publishing/AdMore.hpp"

#include "engine/animation/AnimationCurve.hpp"
#include "engine/assets/SceneManager.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/SettingsSystem.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Trace.hpp"
#include "engine/core/Transform.hpp"
#include "engine/core/World.hpp"
#include "engine/reflect/Reflect.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Text.hpp"
#include "game/publishing/MyHelper.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <ctime>

namespace game {

namespace {

int64_t SystemUnixMillis() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

// The device's local calendar time of a Unix time.
std::tm LocalTime(int64_t unixSeconds) {
    const std::time_t t = static_cast<std::time_t>(unixSeconds);
    std::tm local{};
    // localtime_r fills the caller's own struct, so a second call cannot overwrite an earlier
    // result as a shared static buffer would.
    localtime_r(&t, &local);
    return local;
}

// Plain division rounds towards zero, which would put times before 1970 in the wrong second. With
// -1500 and 1000 the quotient is -1, the remainder is nonzero and the signs differ, so the result
// is -2.
int64_t FloorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0)) ? 1 : 0); }

// tm_year counts from 1900 and tm_mon from 0, so 124, 2 and 5 give "2024-03-05". SignedToday
// compares this text for equality, so a changed format would make stored dates stop matching.
std::string LocalDate(int64_t unixMillis) {
    const std::tm d = LocalTime(FloorDiv(unixMillis, 1000));
    return fmt::format("{}-{:02}-{:02}", d.tm_year + 1900, d.tm_mon + 1, d.tm_mday);
}

int LocalDay(int64_t unixMillis) { return LocalTime(FloorDiv(unixMillis, 1000)).tm_mday; }

// The whole text must be one number in range. An empty text, "12x" or an overflowing value gives
// 0, which addTiLi then takes as a last refill at the very start of the clock.
int64_t ParseMillis(const std::string& text) {
    int64_t value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && end == text.data() + text.size() ? value : 0;
}

}  // namespace

RIPOSTE_REFLECT(AdMore, t) {
    t.Field("签到金币", &AdMore::签到金币);
    t.Field("抽奖金币", &AdMore::抽奖金币);
    t.Field("defaultTiLi", &AdMore::defaultTiLi);
    t.Field("体力Txt", &AdMore::体力Txt);
    t.Field("金币Txt", &AdMore::金币Txt);
    t.Field("curve", &AdMore::curve);
    t.Field("ra", &AdMore::ra);
    t.Operation("isShow", &AdMore::isShow);
    t.Operation("coinTxtUpdate", &AdMore::coinTxtUpdate);
    t.Operation("signSceneInit", &AdMore::signSceneInit);
    t.Operation("JudgeSign", &AdMore::JudgeSign);
    t.Operation("GetWeekDay", &AdMore::GetWeekDay);
    t.Operation("raffleInit", &AdMore::raffleInit);
    t.Operation("InveteFun", &AdMore::InveteFun);
    t.Operation("tiliInit", &AdMore::tiliInit);
    t.Operation("addTiLi", &AdMore::addTiLi);
    t.Operation("judgeHaveTiLi", &AdMore::judgeHaveTiLi);
}

int64_t (*AdMore::unixMillis)() = &SystemUnixMillis;

int64_t AdMore::WallClockMillis() {
    // Local now minus the local time of the Unix epoch, as the stored "beforeTime" has always
    // been counted: Unix time plus the zone's offset now, less its offset in 1970.
    const int64_t now = unixMillis();
    // In a zone that was at +7:30 in 1970 and is at +8:00 now, the difference is 1800 seconds, so
    // 1,800,000 ms are added. Where both offsets are equal the result is plain Unix time.
    const int64_t offsetNow = LocalTime(FloorDiv(now, 1000)).tm_gmtoff;
    const int64_t offsetEpoch = LocalTime(0).tm_gmtoff;
    return now + (offsetNow - offsetEpoch) * 1000;
}

// Tests run from the highest bound down, so the first match decides. Of the 101 draws from 0 to
// 100, segment 7 takes 45 (11 to 55), segment 1 takes five (96 to 100) and segment 3 takes four (0
// to 3). The returned index must fit both the order of 抽奖金币 and the wheel's 45-degree steps.
int AdMore::SegmentOf(int n) {
    if (n >= 96) return 1;  // 40 coins
    if (n >= 86) return 0;  // 35
    if (n >= 76) return 6;  // 30
    if (n >= 66) return 5;  // 25
    if (n >= 56) return 2;  // 20
    if (n >= 11) return 7;  // 15
    if (n >= 4) return 4;   // 10
    return 3;               // 5
}

engine::Settings& AdMore::prefs() const { return world().GetSubsystem<engine::SettingsSystem>().settings(); }

// Accepts a null root, so lookups can be chained without checks between them. A miss is logged and
// returned as null, and callers then leave out that part of the screen.
engine::GameObject* AdMore::ChildAt(engine::GameObject* root, std::string_view path) const {
    engine::GameObject* found = root ? root->Find(path) : nullptr;
    if (!found) engine::Log::Warningf("rewards screen: no \"{}\" under \"{}\"", path, root ? root->name : std::string("(none)"));
    return found;
}

engine::Button* AdMore::ButtonAt(engine::GameObject* root, std::string_view path) const {
    engine::GameObject* found = ChildAt(root, path);
    engine::Button* button = found ? found->GetComponent<engine::Button>() : nullptr;
    if (found && !button) engine::Log::Warningf("rewards screen: \"{}\" has no button", path);
    return button;
}

void AdMore::Awake() { random_ = world().MakeRandom("AdMore.wheel"); }

void AdMore::Start() {
    std::vector<AdMore*> all = world().FindObjectsOfType<AdMore>();
    if (all.size() >= 2) {
        world().Destroy(all.front()->gameObject());
        if (all.front() == this) {
            // Returning here leaves this copy without buttons, routine or labels, and the flag
            // makes Update do nothing if it is still called. When the other copy is the one
            // removed, this one carries on with its setup.
            removed_ = true;
            return;
        }
    }
    world().DontDestroyOnLoad(gameObject());
    // Both panels must be found before the init methods run: signSceneInit and raffleInit look up
    // their own parts below these pointers and wire nothing when they are null.
    签到 = ChildAt(&gameObject(), "签到");
    抽奖 = ChildAt(&gameObject(), "抽奖");
    signSceneInit();
    raffleInit();
    tiliInit();
    // The routine waits before its first refill, so the direct call to addTiLi credits the time
    // that passed while the game was closed.
    StartRoutine(RefillEvery());
    addTiLi();
    coinTxtUpdate(0);
    for (std::string_view path : {"主页/金币/金币激励", "金币不足/金币激励"})
        if (engine::Button* b = ButtonAt(&gameObject(), path)) b->onClick.Add(this, &AdMore::CoinGift);
    if (!curve) engine::Log::Warning("rewards screen: the wheel has no speed curve", &gameObject());
}

void AdMore::Update() {
    if (removed_) return;
    // The panels belong to the rewards scene; the object lives on behind the other scenes.
    if (auto* canvas = gameObject().GetComponent<engine::Canvas>()) canvas->SetEnabled(world().FindScene("Home") != nullptr);
    if (a) a();
}

engine::Routine AdMore::RefillEvery() {
    for (;;) {
        // The wait only decides how often to look. The amount comes from the wall clock in
        // addTiLi, so a late wake-up still credits each full two minutes, up to the cap.
        co_await engine::WaitSeconds(kRefillSeconds);
        addTiLi();
    }
}

void AdMore::isShow(bool show) {
    if (engine::GameObject* first = gameObject().GetChild(0)) first->SetActive(show);
}

void AdMore::coinTxtUpdate(int coins) {
    if (金币Txt) 金币Txt->text = std::to_string(coins != 0 ? coins : prefs().GetInt("Coin"));
}

void AdMore::ShowTiLi() {
    if (体力Txt) 体力Txt->text = std::to_string(prefs().GetInt("TiLi"));
}

void AdMore::CoinGift() {
    prefs().SetInt("Coin", prefs().GetInt("Coin") + kGiftCoins);
    RIPOSTE_TRACE("rewards.coins", "reason", "gift", "coins", prefs().GetInt("Coin"));
    coinTxtUpdate(0);
}

// A gift is not held to the cap of the time refill: 8 becomes 13. addTiLi then adds nothing until
// the stamina has fallen below 10.
void AdMore::TiLiGift() {
    prefs().SetInt("TiLi", prefs().GetInt("TiLi") + kGiftTiLi);
    RIPOSTE_TRACE("rewards.stamina", "reason", "gift", "stamina", prefs().GetInt("TiLi"));
    ShowTiLi();
}

// With 25 coins the purchase leaves 15 and adds one stamina, also beyond 10. With fewer than 10
// coins nothing is changed and the panel "金币不足" opens instead.
void AdMore::BuyTiLi() {
    engine::Settings& s = prefs();
    if (s.GetInt("Coin") >= kTiLiPrice) {
        {
            engine::Settings::Batch batch(s);  // the coins and the stamina change together
            s.SetInt("Coin", s.GetInt("Coin") - kTiLiPrice);
            s.SetInt("TiLi", s.GetInt("TiLi") + 1);
        }
        RIPOSTE_TRACE("rewards.stamina", "reason", "bought", "stamina", s.GetInt("TiLi"), "coins", s.GetInt("Coin"));
        coinTxtUpdate(0);
        ShowTiLi();
        if (engine::GameObject* got = ChildAt(体力, "获得体力")) got->SetActive(true);
    } else {
        if (engine::GameObject* shortOf = ChildAt(&gameObject(), "金币不足")) shortOf->SetActive(true);
    }
}

void AdMore::tiliInit() {
    if (engine::Button* b = ButtonAt(&gameObject(), "主页/体力/体力激励")) b->onClick.Add(this, &AdMore::TiLiGift);
    engine::Settings& s = prefs();
    // The flag, not the stamina, marks the first run, so a player who has spent everything does
    // not get the starting amount again. Start calls this before addTiLi, which therefore already
    // sees the starting stamina.
    if (s.GetInt("TiLiFirst") == 0) {
        engine::Settings::Batch batch(s);
        s.SetInt("TiLiFirst", 1);
        s.SetInt("TiLi", defaultTiLi);
    }
    体力 = ChildAt(&gameObject(), "体力");
    // The back button is reached by position, not by name: the first child of the first child of
    // the panel's first child. Reordering those children in the scene breaks the link and leads to
    // the warning below.
    engine::GameObject* first = 体力 ? 体力->GetChild(0) : nullptr;
    engine::GameObject* back = first && first->GetChild(0) ? first->GetChild(0)->GetChild(0) : nullptr;
    if (engine::Button* b = back ? back->GetComponent<engine::Button>() : nullptr) {
        b->onClick.Add(this, &AdMore::BackHome);
    } else {
        engine::Log::Warning("rewards screen: the stamina panel has no back button", &gameObject());
    }
    if (engine::Button* b = ButtonAt(first, "视频体力")) b->onClick.Add(this, &AdMore::TiLiGift);
    if (engine::Button* b = ButtonAt(first, "金币体力")) b->onClick.Add(this, &AdMore::BuyTiLi);
}

// Credits whole two-minute steps since the stored time. With 3 stamina and 300,000 ms gone, the
// gain is 2 and the result 5; the stored time becomes now, so the odd minute is not carried over.
// With no stored time the gain is huge and fills the stamina to 10. A clock that was set back
// gives no gain.
void AdMore::addTiLi() {
    engine::Settings& s = prefs();
    const int64_t now = WallClockMillis();
    const int64_t gain = (now - ParseMillis(s.GetString("beforeTime", "0"))) / kRefillMillis;
    engine::Log::Info(fmt::format("增加的体力{}", gain), &gameObject());
    const int tili = s.GetInt("TiLi");
    // At 10 or more neither value is written, so gifts above the cap are kept and the stored time
    // stays where it was.
    if (gain >= 1 && tili <= kMaxTimeTiLi - 1) {
        engine::Settings::Batch batch(s);
        // The sum is taken in 64 bits and capped before the cast, so a very large gain cannot
        // overflow the int.
        s.SetInt("TiLi", static_cast<int>(std::min<int64_t>(tili + gain, kMaxTimeTiLi)));
        s.SetString("beforeTime", std::to_string(now));
        RIPOSTE_TRACE("rewards.stamina", "reason", "refill", "stamina", s.GetInt("TiLi"));
    }
    ShowTiLi();
}

// The stamina is taken at the moment of the question, so a caller should ask once per start and go
// ahead only on true.
bool AdMore::judgeHaveTiLi() {
    engine::Settings& s = prefs();
    if (s.GetInt("TiLi") >= 1) {
        s.SetInt("TiLi", s.GetInt("TiLi") - 1);
        engine::Log::Info(fmt::format("当前体力{}", s.GetInt("TiLi")), &gameObject());
        return true;
    }
    if (体力) 体力->SetActive(true);
    return false;
}

void AdMore::signSceneInit() {
    if (!签到) return;
    // onceGame is static, so the panel opens by itself for the first call in a process and is
    // hidden by later ones, even from a new copy of the object.
    签到->SetActive(onceGame);
    onceGame = false;
    主签到 = ChildAt(签到, "主签到");
    JudgeSign();
}

bool AdMore::SignedToday() const {
    const engine::Settings& s = prefs();
    const int64_t now = unixMillis();
    // The whole date decides: the day of the month alone would take the 5th of March for the
    // 5th of February and withhold a reward. A file from before the date was kept has the day.
    if (s.HasKey("SignDate")) return s.GetString("SignDate") == LocalDate(now);
    return s.HasKey("DAY") && s.GetInt("DAY") == LocalDay(now);
}

// Prepares the panel for today. If today is already claimed, only the marks are drawn and no claim
// button is wired. Otherwise WEEK is also the index of the next cell: with WEEK at 3, cells 0 to 2
// are marked and cell 3 lights up.
void AdMore::JudgeSign() {
    if (!主签到) return;
    if (SignedToday()) {
        engine::Log::Info("oldDay", &gameObject());
        GetWeekDay();
        return;
    }
    engine::Log::Info("isNewDay", &gameObject());
    int w = prefs().GetInt("WEEK");
    // The reset waits for the next new day instead of following the seventh claim, so all seven
    // marks stay visible for the rest of that day. It must come before w is used as an index,
    // since the cells run from 0 to 6.
    if (w >= 7) {
        prefs().SetInt("WEEK", 0);  // a new cycle begins after seven claims
        w = 0;
    }
    for (int i = 0; i < w; ++i)
        if (engine::GameObject* cell = 主签到->GetChild(static_cast<size_t>(i))) setYiQianDao(*cell);
    engine::GameObject* cell = 主签到->GetChild(static_cast<size_t>(w));
    engine::GameObject* highlight = cell ? ChildAt(cell, "guang") : nullptr;
    if (!highlight) return;
    highlight->SetActive(true);
    engine::Button* button = highlight->GetComponent<engine::Button>();
    if (!button) button = &highlight->AddComponent<engine::Button>();
    // The claim buttons carry no cell of their own, so the lit one is remembered here for
    // ClaimSignDouble and ClaimSignSingle.
    signHighlight_ = highlight;
    button->onClick.Add(this, &AdMore::OpenSignClaim);
    if (engine::Button* b = ButtonAt(签到, "领取/双倍领取")) b->onClick.Add(this, &AdMore::ClaimSignDouble);
    if (engine::Button* b = ButtonAt(签到, "领取/单倍领取")) b->onClick.Add(this, &AdMore::ClaimSignSingle);
}

int AdMore::GetWeekDay() {
    const int w = prefs().GetInt("WEEK");
    engine::Log::Info(fmt::format("之前累计签到的天数 {}", w), &gameObject());
    for (int i = 0; 主签到 && i < w; ++i)
        if (engine::GameObject* cell = 主签到->GetChild(static_cast<size_t>(i)))
            if (engine::GameObject* mark = cell->Find("ylq")) mark->SetActive(true);
    return w;
}

void AdMore::setYiQianDao(engine::GameObject& cell) {
    if (engine::GameObject* highlight = cell.Find("guang")) highlight->SetActive(false);
    if (engine::GameObject* mark = cell.Find("ylq")) mark->SetActive(true);
}

void AdMore::ClockOutProcessed(engine::GameObject& highlight) {
    highlight.SetActive(false);
    GetWeekDay();
}

// Records the day before paying. With WEEK at 3, a claim raises it to 4 and pays entry 3 of 签到金币,
// 20 coins by default or 40 when doubled. Once the date is stored, the check at the top turns away
// further presses.
void AdMore::OnClickSingInBtn(engine::GameObject& highlight, bool isDouble) {
    if (SignedToday()) return;  // a second press of the same claim pays nothing more
    ClockOutProcessed(highlight);
    engine::Settings& s = prefs();
    const int64_t now = unixMillis();
    {
        // Date, day and count are written as one batch, because a count without its date would let
        // the same day be claimed again.
        engine::Settings::Batch batch(s);
        s.SetInt("DAY", LocalDay(now));
        s.SetString("SignDate", LocalDate(now));
        s.SetInt("WEEK", s.GetInt("WEEK") + 1);
    }
    // ClockOutProcessed marked the cells while WEEK still had its old value. This second call
    // comes after the increment, so it marks today's cell too and returns the day number to pay.
    const int w = GetWeekDay();
    engine::Log::Info("签到成功，奖励处理", &gameObject());
    if (engine::GameObject* done = ChildAt(签到, "签到成功")) done->SetActive(true);
    // The list is a reflected field and may have another length, so the day is checked against its
    // real size. A day beyond it is recorded but pays nothing.
    if (w >= 1 && w <= static_cast<int>(签到金币.size())) {
        const int coins = 签到金币[static_cast<size_t>(w - 1)] * (isDouble ? 2 : 1);
        s.SetInt("Coin", s.GetInt("Coin") + coins);
        RIPOSTE_TRACE("rewards.sign_in", "day", w, "double", isDouble, "coins", coins);
    }
    if (engine::GameObject* claim = ChildAt(签到, "领取")) claim->SetActive(false);
    coinTxtUpdate(0);
}

void AdMore::BackHome() { world().GetSubsystem<engine::SceneManager>().LoadSceneAsync("Home"); }

void AdMore::OpenSignClaim() {
    if (engine::GameObject* claim = ChildAt(签到, "领取")) claim->SetActive(true);
    engine::Log::Info("一次", &gameObject());
}

void AdMore::ClaimSignDouble() {
    if (signHighlight_) OnClickSingInBtn(*signHighlight_, true);
}

void AdMore::ClaimSignSingle() {
    if (signHighlight_) OnClickSingInBtn(*signHighlight_, false);
}

void AdMore::raffleInit() {
    主抽奖 = 抽奖 ? ChildAt(抽奖, "主抽奖") : nullptr;
    isMoving_ = false;
    // -1 means that no prize is waiting; ClaimWheel pays only for an index of 0 or more.
    r_ = -1;
    if (!主抽奖) return;
    if (engine::Button* b = ButtonAt(主抽奖, "关闭")) b->onClick.Add(this, &AdMore::CloseWheel);
    if (engine::Button* b = ButtonAt(主抽奖, "领取")) b->onClick.Add(this, &AdMore::Spin);
    if (engine::Button* b = ButtonAt(抽奖, "领取/双倍领取")) b->onClick.Add(this, &AdMore::ClaimWheelDouble);
    if (engine::Button* b = ButtonAt(抽奖, "领取/单倍领取")) b->onClick.Add(this, &AdMore::ClaimWheelSingle);
}

// The prize is fixed before the wheel moves, and the animation only has to end near it. A press
// during a spin is ignored, as is one with no wheel object or curve, since the step below uses
// both unchecked.
void AdMore::Spin() {
    if (isMoving_) return;
    engine::GameObject* wheel = ChildAt(主抽奖, "wheelVideo");
    if (!wheel || !curve) return;
    isMoving_ = true;
    const int n = random_.Next(0, 101);
    engine::Log::Info(fmt::format("随机到 {}", n), &gameObject());
    r_ = SegmentOf(n);
    const int coins = 抽奖金币[static_cast<size_t>(r_)];
    // Eight segments of 45 degrees fill the circle, so segment 6 has its target at 270 degrees.
    const float target = static_cast<float>(r_) * 45.0f;
    engine::Log::Info(fmt::format("{}抽奖金币，目标值{}", coins, target), &gameObject());
    RIPOSTE_TRACE("rewards.wheel", "draw", n, "segment", r_, "coins", coins);
    if (auto* label = MyHelper::FindChild<engine::Text>(*抽奖, "Text金币")) label->text = fmt::format("{}金币", coins);
    wheel_ = &wheel->transform;
    timer_ = 0.0f;
    a = [this, target] {
        const float dt = engine::Time::deltaTime();  // game time
        const float progress = timer_ / kSpinSeconds;
        // The speed is the curve's value times the elapsed share of the spin. At 4 of 8 seconds
        // and a curve value of 1, that is 0.5 times 10000, or 5000 degrees per second.
        wheel_->localRotation = std::fmod(wheel_->localRotation + dt * curve->Evaluate(progress) * progress * kSpinScale, 360.0f);
        timer_ += dt;
        // fmod keeps the sign of its input, so a rotation of -30 is brought to 330 before it is
        // compared.
        const float angle = std::fmod(wheel_->localRotation + 360.0f, 360.0f);
        // For an angle of 350 and a target of 10, 880 modulo 360 is 160, and 160 less 180 gives a
        // distance of 20 degrees, not 340.
        const float off = std::fabs(std::fmod(angle - target + 540.0f, 360.0f) - 180.0f);  // the shorter way round
        // Both conditions must hold: after eight seconds the wheel keeps turning until a frame
        // ends within 22.5 degrees of the target. That is half a segment, so it comes to rest
        // inside the drawn one, not necessarily at its centre.
        if (timer_ > kSpinSeconds && off < kStopWindow) {
            isMoving_ = false;
            RIPOSTE_TRACE("rewards.wheel_stop", "angle", angle, "segment", r_);
            StartRoutine(ClaimLater());
            a = nullptr;  // last: this lambda is the one being run
        }
    };
}

engine::Routine AdMore::ClaimLater() {
    co_await engine::WaitSeconds(kClaimDelay);
    InveteFun();
}

void AdMore::InveteFun() {
    if (engine::GameObject* claim = ChildAt(抽奖, "领取")) claim->SetActive(true);
}

// Pays from the drawn index, not from the wheel's angle. Segment 1 gives 40 coins by default, or
// 80 when doubled. A repeated press finds -1 and pays nothing, but still refreshes the label and
// switches the panels.
void AdMore::ClaimWheel(bool isDouble) {
    if (r_ >= 0) {
        const int coins = 抽奖金币[static_cast<size_t>(r_)] * (isDouble ? 2 : 1);
        prefs().SetInt("Coin", prefs().GetInt("Coin") + coins);
        RIPOSTE_TRACE("rewards.coins", "reason", "wheel", "coins", prefs().GetInt("Coin"));
        r_ = -1;  // one claim per spin
    }
    coinTxtUpdate(0);
    if (engine::GameObject* claim = ChildAt(抽奖, "领取")) claim->SetActive(false);
    if (engine::GameObject* done = ChildAt(抽奖, "领取成功")) done->SetActive(true);
}

}  // namespace game
