#include "UiFixture.hpp"

#include "engine/ui/Button.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Slider.hpp"

#include <string>
#include <vector>

namespace engine {
namespace {

// A component beside a button that records what the pointer does to it (a hover effect).
class PointerLog : public Component, public PointerHandler {
    RIPOSTE_COMPONENT(PointerLog)
public:
    std::vector<std::string>* log = nullptr;
    void OnPointerEnter(const PointerEventData&) override { log->push_back("enter"); }
    void OnPointerExit(const PointerEventData&) override { log->push_back("exit"); }
    void OnPointerClick(const PointerEventData&) override { log->push_back("click"); }
};

struct ButtonFixture : UiFixture {
    std::vector<std::string> log;
    GameObject& buttonObject = Element("Play", {0, 0}, {200, 100});  // screen x 430..530, y 245..295
    Button& button = buttonObject.AddComponent<Button>();
    int clicks = 0;

    ButtonFixture() {
        buttonObject.AddComponent<PointerLog>().log = &log;
        button.onClick.Add([this] { ++clicks; });
    }
};

TEST_F(ButtonFixture, ClickRaisesOnceAndNeighboursHearEnterAndExit) {
    MoveMouse({100, 100});
    MoveMouse({480, 270});
    EXPECT_TRUE(button.isPointerInside());
    Click({480, 270});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(events.currentSelectedGameObject(), &buttonObject);
    MoveMouse({700, 270});
    EXPECT_EQ(log, (std::vector<std::string>{"enter", "click", "exit"}));

    // Pressed on the button and released off it: no click.
    Frame({input_events::MouseMotion({480, 270}), input_events::MouseButton(SDL_BUTTON_LEFT, true, {480, 270})});
    Frame({input_events::MouseMotion({700, 270}), input_events::MouseButton(SDL_BUTTON_LEFT, false, {700, 270})});
    EXPECT_EQ(clicks, 1);
    // Pressing empty space clears the selection.
    Click({700, 270});
    EXPECT_EQ(events.currentSelectedGameObject(), nullptr);
}

TEST_F(ButtonFixture, FingersPressButtonsLikeTheMouse) {
    // Touch device fingers: normalised positions over the 960×540 screen.
    Frame({input_events::Finger(SDL_FINGERDOWN, 7, {480.0f / 960, 270.0f / 540})});
    Frame({input_events::Finger(SDL_FINGERUP, 7, {480.0f / 960, 270.0f / 540})});
    Frame();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(log, (std::vector<std::string>{"enter", "click", "exit"}));
}

TEST_F(ButtonFixture, CanvasGroupsAndInteractableGateThePointer) {
    auto& group = buttonObject.AddComponent<CanvasGroup>();
    group.blocksRaycasts = false;  // a hidden panel lets pointers through
    Click({480, 270});
    EXPECT_EQ(clicks, 0);
    EXPECT_TRUE(log.empty());

    group.blocksRaycasts = true;
    group.interactable = false;  // seen and hovered, but it does not click
    Click({480, 270});
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(log.front(), "enter");
    EXPECT_EQ(button.targetGraphic->tint, button.colors.disabledColor);

    // An element drawn later on top takes the pointer.
    group.interactable = true;
    Element("Cover", {0, 0}, {300, 300});
    Click({480, 270});
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(log.back(), "exit");
}

TEST_F(UiFixture, SliderNotifiesEveryChangeFromCodeAndDrag) {
    GameObject& o = Element("Volume", {0, 0}, {400, 40});  // screen x 380..580, y 260..280
    GameObject& fill = Element("Fill", {0, 0}, {0, 0}, &o);
    auto& slider = o.AddComponent<Slider>();
    slider.fillRect = fill.GetComponent<RectTransform>();
    std::vector<float> heard;
    slider.onValueChanged.Add([&](float v) { heard.push_back(v); });

    slider.SetValue(0.8f);
    slider.SetValue(0.8f);   // no change, no notice
    slider.SetValue(3.0f);   // kept within the range
    slider.SetValueWithoutNotify(0.2f);
    EXPECT_EQ(heard, (std::vector<float>{0.8f, 1.0f}));
    EXPECT_FLOAT_EQ(slider.fillRect->anchorMax.x, 0.2f);

    heard.clear();
    Frame({input_events::MouseMotion({430, 270}), input_events::MouseButton(SDL_BUTTON_LEFT, true, {430, 270})});
    Frame({input_events::MouseMotion({530, 270})});
    Frame({input_events::MouseMotion({700, 270})});  // past the end: the value stops at the maximum
    Frame({input_events::MouseButton(SDL_BUTTON_LEFT, false, {700, 270})});
    ASSERT_EQ(heard.size(), 3u);
    EXPECT_FLOAT_EQ(heard[0], 0.25f);
    EXPECT_FLOAT_EQ(heard[1], 0.75f);
    EXPECT_FLOAT_EQ(heard[2], 1.0f);

    slider.direction = SliderDirection::RightToLeft;
    slider.SetValue(0.25f);
    EXPECT_FLOAT_EQ(slider.fillRect->anchorMin.x, 0.75f);  // fills from the right
}

TEST_F(UiFixture, ArrowKeysMoveTheSelectionAndSlidersTakeTheirAxis) {
    GameObject& left = Element("Left", {-300, 0}, {100, 50});
    GameObject& right = Element("Right", {300, 0}, {100, 50});
    GameObject& below = Element("Below", {-300, -200}, {100, 50});
    auto& leftButton = left.AddComponent<Button>();
    right.AddComponent<Button>();
    below.AddComponent<Slider>().SetValueWithoutNotify(0.5f);
    int submitted = 0;
    leftButton.onClick.Add([&] { ++submitted; });
    auto key = [&](SDL_Scancode k) { Frame({input_events::Key(k, true)}); Frame({input_events::Key(k, false)}); };

    key(SDL_SCANCODE_DOWN);  // nothing selected: the first selectable is picked
    EXPECT_EQ(events.currentSelectedGameObject(), &left);
    key(SDL_SCANCODE_RETURN);
    EXPECT_EQ(submitted, 1);
    Frame({input_events::Key(SDL_SCANCODE_LALT, true), input_events::Key(SDL_SCANCODE_RETURN, true)});
    Frame({input_events::Key(SDL_SCANCODE_RETURN, false), input_events::Key(SDL_SCANCODE_LALT, false)});
    EXPECT_EQ(submitted, 1);  // Alt+Enter is the window's fullscreen key
    key(SDL_SCANCODE_RIGHT);
    EXPECT_EQ(events.currentSelectedGameObject(), &right);
    key(SDL_SCANCODE_UP);  // nothing above: the selection stays
    EXPECT_EQ(events.currentSelectedGameObject(), &right);
    key(SDL_SCANCODE_LEFT);
    key(SDL_SCANCODE_DOWN);
    EXPECT_EQ(events.currentSelectedGameObject(), &below);
    key(SDL_SCANCODE_RIGHT);  // a horizontal slider moves its value by a tenth of its range
    EXPECT_FLOAT_EQ(below.GetComponent<Slider>()->value(), 0.6f);
    EXPECT_EQ(events.currentSelectedGameObject(), &below);

    // A selected object that goes away leaves nothing selected.
    below.SetActive(false);
    Frame();
    EXPECT_EQ(events.currentSelectedGameObject(), nullptr);
}

// The keys reach the menus through the interface map's actions: by default the arrows and Enter
// (the keypad's too), never the fight's W, A, S, D; a player's own bindings move them.
TEST_F(UiFixture, MenusMoveAndConfirmThroughTheInterfaceMapsBindings) {
    GameObject& top = Element("Top", {0, 100}, {100, 50});
    GameObject& bottom = Element("Bottom", {0, -100}, {100, 50});
    int pressed = 0;
    top.AddComponent<Button>().onClick.Add([&] { ++pressed; });
    bottom.AddComponent<Button>();
    auto key = [&](SDL_Scancode k) { Frame({input_events::Key(k, true)}); Frame({input_events::Key(k, false)}); };
    auto selected = [&] { return events.currentSelectedGameObject(); };

    key(SDL_SCANCODE_S);
    EXPECT_EQ(selected(), nullptr) << "S is the fight's dash";
    key(SDL_SCANCODE_DOWN);
    EXPECT_EQ(selected(), &top);
    key(SDL_SCANCODE_KP_ENTER);
    EXPECT_EQ(pressed, 1);

    input.SetBindingOverrides({{"UI/Navigate", "down", "<Keyboard>/downArrow", InputDevice::Keyboard, "<Keyboard>/s"},
                               {"UI/Submit", "", "*/{Submit}", InputDevice::Keyboard, "<Keyboard>/k"}});
    key(SDL_SCANCODE_DOWN);
    EXPECT_EQ(selected(), &top) << "the arrow gave way to S";
    key(SDL_SCANCODE_S);
    EXPECT_EQ(selected(), &bottom);
    key(SDL_SCANCODE_UP);
    key(SDL_SCANCODE_RETURN);
    EXPECT_EQ(pressed, 1) << "Enter gave way to K";
    key(SDL_SCANCODE_K);
    EXPECT_EQ(pressed, 2);
    // Two directions in one frame count in the order they were pressed.
    Frame({input_events::Key(SDL_SCANCODE_S, true), input_events::Key(SDL_SCANCODE_S, false), input_events::Key(SDL_SCANCODE_UP, true),
           input_events::Key(SDL_SCANCODE_UP, false)});
    EXPECT_EQ(selected(), &top);
}

}  // namespace
}  // namespace engine
