// Touch areas: which fingers each area holds, the perform events every frame, the cancel on
// lift, the permissions read at finger-down, and the one-finger volume slider.
#include "engine/core/Log.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Slider.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UiFixture.hpp"
#include "game/touch/TouchStatus.hpp"
#include "game/touch/SliderTouchArea.hpp"
#include "game/touch/TouchAreaController.hpp"
#include "game/touch/UITouchAreaController.hpp"

#include <string>
#include <vector>

namespace {

using engine::GameObject;
using engine::Vec2;
namespace input_events = engine::input_events;

struct TouchAreas : engine::UiFixture {
    GameObject& statusObject = world.CreateObject("TouchStatus");
    GameObject& pausePanel = world.CreateObject("PausePanel", &canvasObject);
    game::TouchStatus& status = statusObject.AddComponent<game::TouchStatus>();
    std::vector<std::string> log;
    std::vector<std::string> heard;

    TouchAreas() {
        engine::Log::SetListener([this](engine::LogLevel, std::string_view m, const GameObject*) { log.emplace_back(m); });
        pausePanel.SetActive(false);
        status.pausePanel = &pausePanel;
    }
    ~TouchAreas() override { engine::Log::SetListener({}); }

    /// An area of type T centred on `at` (canvas units from the centre), 200 × 200, whose events
    /// are noted as "<name>:touch", "<name>:perform", "<name>:cancel".
    template <class T>
    T& Area(const char* name, Vec2 at) {
        GameObject& o = Element(name, at, {200, 200});
        auto& area = o.AddComponent<T>();
        const std::string n = name;
        area.touchEvent.Add([this, n] { heard.push_back(n + ":touch"); });
        area.performEvent.Add([this, n] { heard.push_back(n + ":perform"); });
        area.canceltouchEvent.Add([this, n] { heard.push_back(n + ":cancel"); });
        return area;
    }
    Vec2 Normalized(Vec2 fromCentre) const {
        const Vec2 p = Screen(fromCentre);
        return {p.x / 960.0f, p.y / 540.0f};
    }
    SDL_Event Down(SDL_FingerID id, Vec2 at) const { return input_events::Finger(SDL_FINGERDOWN, id, Normalized(at)); }
    SDL_Event Move(SDL_FingerID id, Vec2 at) const { return input_events::Finger(SDL_FINGERMOTION, id, Normalized(at)); }
    SDL_Event Up(SDL_FingerID id, Vec2 at) const { return input_events::Finger(SDL_FINGERUP, id, Normalized(at)); }
    /// What was heard during one frame with `events`.
    std::vector<std::string> Heard(std::initializer_list<SDL_Event> events = {}) {
        heard.clear();
        Frame(events);
        return heard;
    }
    using Lines = std::vector<std::string>;
};

constexpr Vec2 kLeft{-400, 0};
constexpr Vec2 kRight{400, 0};

TEST_F(TouchAreas, AnyLiftStopsEveryAreaWhileCancelsFollowTheirOwnFingers) {
    Area<game::TouchAreaController>("walk", kLeft);
    Area<game::TouchAreaController>("jump", kRight);
    Frame();  // first frame: the areas take their rectangles, the status its permissions

    log.clear();
    // The touch is heard in the input phase, the frame's perform step follows.
    EXPECT_EQ(Heard({Down(1, kLeft)}), (Lines{"walk:touch", "walk:perform"}));
    EXPECT_EQ(log, (Lines{"触摸在Image区域内！触发逻辑", "执行核心逻辑"}));
    EXPECT_EQ(Heard(), (Lines{"walk:perform"}));
    // A second finger on the same area: two perform events a frame.
    EXPECT_EQ(Heard({Down(2, kLeft + Vec2{50, 50})}), (Lines{"walk:touch", "walk:perform", "walk:perform"}));
    EXPECT_EQ(Heard({Down(3, kRight)}), (Lines{"jump:touch", "walk:perform", "walk:perform", "jump:perform"}));

    // Lifting finger 0 cancels it on its own area and stops both areas' perform events.
    log.clear();
    EXPECT_EQ(Heard({Up(1, kLeft)}), (Lines{"walk:cancel"}));
    EXPECT_EQ(log, (Lines{"手指 0 抬起，停止移动"}));
    EXPECT_EQ(Heard(), Lines{});
    // The fingers still held get their cancels when they go up, wherever that is.
    EXPECT_EQ(Heard({Up(3, {0, 0})}), (Lines{"jump:cancel"}));
    EXPECT_EQ(Heard({Up(2, kRight)}), (Lines{"walk:cancel"}));
    EXPECT_EQ(log.size(), 3u);
}

TEST_F(TouchAreas, OnlyAFingerThatLandsInsideCounts) {
    Area<game::TouchAreaController>("run", kLeft);
    Frame();
    // Landing outside and sliding in does nothing, lifting it cancels nothing.
    EXPECT_EQ(Heard({Down(1, {0, 0})}), Lines{});
    EXPECT_EQ(Heard({Move(1, kLeft)}), Lines{});
    EXPECT_EQ(Heard({Up(1, kLeft)}), Lines{});
    // Landing inside and sliding out keeps performing until the lift.
    EXPECT_EQ(Heard({Down(1, kLeft)}), (Lines{"run:touch", "run:perform"}));
    EXPECT_EQ(Heard({Move(1, {0, 0})}), (Lines{"run:perform"}));
    EXPECT_EQ(Heard({Up(1, {0, 0})}), (Lines{"run:cancel"}));
    // The rectangle's minimum edges are inside, its maximum edges outside (canvas scale 0.5:
    // 200 units are 100 pixels, so the left area spans pixels 230 … 330 across).
    auto* run = world.Find("Canvas/run")->GetComponent<game::TouchAreaController>();
    EXPECT_TRUE(run->IsTouchInImageArea(Screen(kLeft + Vec2{-100, 0})));
    EXPECT_FALSE(run->IsTouchInImageArea(Screen(kLeft + Vec2{100, 0})));
    EXPECT_FALSE(run->IsTouchInImageArea(Screen(kLeft + Vec2{-101, 0})));
}

TEST_F(TouchAreas, PanelsHandTouchesBetweenTheFightAndTheInterface) {
    Area<game::TouchAreaController>("fight", kLeft);
    Area<game::UITouchAreaController>("panel", kRight);
    Frame();
    EXPECT_EQ(Heard({Down(1, kLeft), Down(2, kRight)}), (Lines{"fight:touch", "fight:perform"}));
    pausePanel.SetActive(true);
    Frame();
    // The held finger keeps its perform events and its cancel; new touches go to the panel.
    EXPECT_EQ(Heard({Up(2, kRight), Down(3, kLeft)}), Lines{});
    EXPECT_EQ(Heard({Up(1, kLeft), Up(3, kLeft), Down(4, kRight)}), (Lines{"fight:cancel", "panel:touch", "panel:perform"}));
    pausePanel.SetActive(false);
    Frame();
    EXPECT_EQ(Heard({Up(4, kRight), Down(5, kRight), Down(6, kLeft)}), (Lines{"panel:cancel", "fight:touch", "fight:perform"}));
}

// Every graphic of an area shows its state: pressed while held, disabled while a panel takes
// the touches, as it was once both are over.
TEST_F(TouchAreas, AnAreaShowsPressedAndDisabledOnItsGraphics) {
    auto& walk = Area<game::TouchAreaController>("walk", kLeft);
    auto& face = walk.gameObject().AddComponent<engine::Image>();
    GameObject& glyph = Element("glyph", {0, 0}, {50, 50}, &walk.gameObject());
    auto& text = glyph.AddComponent<engine::Text>();
    Frame();
    using Look = game::TouchArea::Look;
    EXPECT_EQ(walk.look(), Look::normal);
    Frame({Down(1, kLeft)});
    EXPECT_EQ(walk.look(), Look::pressed);
    EXPECT_EQ(face.tint, walk.pressedTint);
    EXPECT_EQ(text.tint, walk.pressedTint);
    Frame({Up(1, kLeft)});
    EXPECT_EQ(face.tint, engine::Color::White());
    pausePanel.SetActive(true);
    Frame();
    Frame();
    EXPECT_EQ(walk.look(), Look::disabled);
    EXPECT_EQ(text.tint, walk.disabledTint);
    pausePanel.SetActive(false);
    Frame();
    Frame();
    EXPECT_EQ(face.tint, engine::Color::White());
}

TEST_F(TouchAreas, WithoutATouchStatusAFingerIsIgnored) {
    Area<game::TouchAreaController>("fight", kLeft);
    Frame();
    world.Destroy(statusObject);
    Frame();
    ASSERT_EQ(game::TouchStatus::Of(world), nullptr);
    EXPECT_EQ(Heard({Down(1, kLeft)}), Lines{});
}

TEST_F(TouchAreas, FingerTrackingStaysOnWhileAnyAreaIsEnabled) {
    auto& a = Area<game::TouchAreaController>("a", kLeft);
    auto& b = Area<game::UITouchAreaController>("b", kRight);
    EXPECT_EQ(input.fingerTrackingCount(), 2);
    a.SetEnabled(false);
    EXPECT_TRUE(input.fingerTrackingEnabled());
    b.gameObject().SetActive(false);
    EXPECT_FALSE(input.fingerTrackingEnabled());
    a.SetEnabled(true);
    EXPECT_TRUE(input.fingerTrackingEnabled());
}

struct SliderArea : TouchAreas {
    engine::Slider* slider = nullptr;
    game::SliderTouchArea* area = nullptr;
    std::vector<float> given;
    std::vector<float> sliderTold;

    void Make(engine::SliderDirection direction, bool clamp) {
        GameObject& o = Element("Volume", {0, 0}, {400, 40});
        // Only the touch area drives it here, not the slider's own pointer handling.
        o.GetComponent<engine::Image>()->raycastTarget = false;
        slider = &o.AddComponent<engine::Slider>();
        slider->direction = direction;
        slider->SetValueWithoutNotify(0.5f);
        slider->onValueChanged.Add([this](float v) { sliderTold.push_back(v); });
        area = &o.AddComponent<game::SliderTouchArea>();
        area->clampValue = clamp;
        area->OnValueChanged.Add([this](float v) { given.push_back(v); });
        Frame();
    }
};

TEST_F(SliderArea, OneFingerDragsTheSliderAcrossItsWidth) {
    Make(engine::SliderDirection::LeftToRight, false);
    Frame({Down(1, {100, 0})});  // a quarter of the width right of the centre
    EXPECT_EQ(area->_activeFingerId, 0);
    EXPECT_NEAR(slider->value(), 0.75f, 1e-4f);
    // A second finger is ignored while the first drives.
    Frame({Down(2, {-100, 0}), Move(2, {-150, 0})});
    EXPECT_NEAR(slider->value(), 0.75f, 1e-4f);
    // The driving finger keeps driving outside the slider; beyond its ends the value given out
    // leaves 0 … 1 while the slider keeps within its range.
    Frame({Move(1, {-300, 100})});
    ASSERT_EQ(given.size(), 2u);
    EXPECT_NEAR(given.back(), -0.25f, 1e-4f);
    EXPECT_FLOAT_EQ(slider->value(), 0.0f);
    // A move to the same place sets nothing and raises nothing.
    const size_t told = sliderTold.size();
    Frame({Move(1, {-300, 0})});
    EXPECT_EQ(given.size(), 2u);
    EXPECT_EQ(sliderTold.size(), told);
    // Lifted: the next finger takes over.
    Frame({Up(1, {-300, 0}), Down(3, {0, 0})});
    EXPECT_NEAR(slider->value(), 0.5f, 1e-4f);
    EXPECT_EQ(area->_activeFingerId, 0);
}

TEST_F(SliderArea, ReversedAndClampedSlidersStayWithinTheirRange) {
    Make(engine::SliderDirection::RightToLeft, true);
    Frame({Down(1, {100, 0})});
    EXPECT_NEAR(given.back(), 0.25f, 1e-4f);  // mirrored: the right end is 0
    Frame({Move(1, {-600, 0})});
    EXPECT_NEAR(given.back(), 1.0f, 1e-4f);   // clamped at the left end
    Frame({Move(1, {600, 0})});
    EXPECT_NEAR(given.back(), 0.0f, 1e-4f);
    EXPECT_FLOAT_EQ(slider->value(), 0.0f);
}

}  // namespace

TEST(TouchStatusOf, EachWorldHasItsOwn) {
    engine::World a, b;
    a.CreateScene("A");
    b.CreateScene("B");
    auto& status = a.CreateObject("Status").AddComponent<game::TouchStatus>();
    EXPECT_EQ(game::TouchStatus::Of(a), &status);
    EXPECT_EQ(game::TouchStatus::Of(b), nullptr);
}
