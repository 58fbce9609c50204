/*
 * Lists one device's bindings as rows and lets the player replace them. Show rebuilds the row list
 * and reuses the row objects; StartRebind then opens a wait by subscribing to raw input events and
 * blocking the screen's canvas group. OnInputEvent stores the first fitting press, and the next
 * Update hands it to Finish, which applies it through an InputRebinding and reports the outcome.
 * waitingRow_ and pressed_ carry the wait between these steps, and EndWait is the one place that
 * undoes it, so whatever rebuilds rows_ must call it first.
 */
#include "game/screens/ControlsPage.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/SettingsSystem.hpp"
#include "engine/core/Trace.hpp"
#include "engine/core/World.hpp"
#include "engine/input/InputActionMap.hpp"
#include "engine/input/InputRebinding.hpp"
#include "engine/input/InputSystem.hpp"
#include "engine/reflect/Reflect.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Text.hpp"
#include "game/settings/GameSettings.hpp"

#include <array>
#include <cstdlib>
#include <utility>

namespace game {

RIPOSTE_REFLECT(ControlsPage, t) {
    t.Field("rowTemplate", &ControlsPage::rowTemplate);
    t.Field("rows", &ControlsPage::rows);
    t.Field("rowsPerColumn", &ControlsPage::rowsPerColumn, engine::reflect::InRange(1, 100));
    t.Field("rowStep", &ControlsPage::rowStep);
    t.Field("message", &ControlsPage::message);
    t.Field("deviceTitle", &ControlsPage::deviceTitle);
    t.Operation("ShowKeyboard", &ControlsPage::ShowKeyboard);
    t.Operation("ShowGamepad", &ControlsPage::ShowGamepad);
    t.Operation("ResetDevice", &ControlsPage::ResetDevice);
}

namespace {

using engine::InputControl;
using engine::InputDevice;
using engine::InputRebinding;
using Kind = InputControl::Kind;
using Part = InputControl::Part;

// What each action is called on the page; a composite part adds its direction.
constexpr std::array<std::pair<std::string_view, std::string_view>, 20> kNames{{
    {"Move", "移动 Walk"}, {"Run", "奔跑 Run"}, {"Jump", "跳跃 Jump"}, {"Evade", "闪避 Evade"},
    {"Appel", "后撤 Dash back"}, {"Flower", "格挡 Flower"}, {"One", "球 Ball 1"}, {"Two", "球 Ball 2"},
    {"Three", "球 Ball 3"}, {"Four", "球 Ball 4"}, {"Five", "球 Ball 5"}, {"Six", "球 Ball 6"},
    {"Seven", "球 Ball 7"}, {"Eight", "球 Ball 8"}, {"Nine", "球 Ball 9"}, {"Ten", "球 Ball 10"},
    {"Esc", "暂停 Pause"}, {"Navigate", "菜单 Menu"}, {"Submit", "确认 Confirm"}, {"Cancel", "返回 Back"},
}};

// An action missing from the table keeps its own name, and a part other than the four directions
// adds nothing: "Move" with "left" gives "移动 Walk left", "Jump" with an empty part gives "跳跃
// Jump".
std::string NameOf(std::string_view action, std::string_view part) {
    std::string name(action);
    for (auto& [a, shown] : kNames)
        if (a == action) name = shown;
    if (part == "left" || part == "right" || part == "up" || part == "down") name += " " + std::string(part);
    return name;
}

const char* DeviceName(InputDevice d) { return d == InputDevice::Gamepad ? "gamepad" : "keyboard"; }

InputControl Control(InputDevice device, Kind kind, int code, Part part = Part::Whole) {
    InputControl c;
    c.device = device;
    c.kind = kind;
    c.code = code;
    c.part = part;
    return c;
}

// Built afresh for each change, so it goes by whether the settings are loaded at that moment.
InputRebinding Rebinding(engine::World& world) {
    // Stored only once the player's settings are in use (window runs); headless runs and tests
    // that never load them leave the file alone.
    engine::Settings* settings = GameSettings::Of(world).loaded() ? &world.GetSubsystem<engine::SettingsSystem>().settings() : nullptr;
    InputRebinding r(world.GetSubsystem<engine::InputSystem>(), settings);
    r.keepBound = {"PlayerInput/Esc", "UI/Submit", "UI/Cancel"};
    return r;
}

}  // namespace

void ControlsPage::Awake() {
    inputControl = std::make_shared<PlayerInputControl>(world());
    // The search starts at the parent, so a canvas group on the page's own object is not the one
    // that gets blocked during a wait.
    if (auto* parent = gameObject().parent()) screenGroup_ = parent->GetComponentInParent<engine::CanvasGroup>();
    if (rowTemplate) rowTemplate->SetActive(false);
}

void ControlsPage::OnEnable() { Show(device_); }

// A wait must not outlive the visible page: the screen would stay blocked and the input handler
// subscribed. OnDestroy repeats the call, which does nothing when the wait is already over.
void ControlsPage::OnDisable() { EndWait(); }

void ControlsPage::OnDestroy() { EndWait(); }

void ControlsPage::ShowKeyboard() { Show(InputDevice::Keyboard); }
void ControlsPage::ShowGamepad() { Show(InputDevice::Gamepad); }

void ControlsPage::Show(InputDevice device) {
    // Comes before rows_ is cleared, because waitingRow_ is an index into the old list.
    EndWait();
    device_ = device;
    rows_.clear();
    // The fight's actions, then the interface's keys: moving in the menus, confirm and back (its
    // pointer actions are the mouse's and the fingers').
    for (engine::InputActionMap* map : {&inputControl->PlayerInput.Get(), &inputControl->UI.Get()})
        for (size_t b : InputRebinding::Slots(*map, device)) {
            const std::string& action = map->bindings()[b].action;
            if (map == &inputControl->PlayerInput.Get() || action == "Navigate" || action == "Submit" || action == "Cancel")
                rows_.push_back({map, b, nullptr});
        }
    for (size_t i = 0; i < rows_.size() && rowTemplate && rows; ++i) {
        // Row objects are made once and kept, so the click handler is added once too. It captures
        // the index and not the binding: object i stands for rows_[i] on whichever device is
        // shown.
        if (i == made_.size()) {
            engine::GameObject& row = world().Instantiate(*rowTemplate, rows);
            row.name = "Row" + std::to_string(i);
            if (auto* button = row.GetComponent<engine::Button>()) button->onClick.Add([this, i] { StartRebind(static_cast<int>(i)); });
            made_.push_back(&row);
        }
        const int column = static_cast<int>(i) / rowsPerColumn, line = static_cast<int>(i) % rowsPerColumn;
        made_[i]->transform.localPosition = {rowStep.x * static_cast<float>(column), rowStep.y * static_cast<float>(line)};
        rows_[i].object = made_[i];
    }
    // Copies made for a device with more bindings are hidden here, and those in use switched on,
    // since the template they were copied from is inactive.
    for (size_t i = 0; i < made_.size(); ++i) made_[i]->SetActive(i < rows_.size());
    if (deviceTitle) deviceTitle->text = device == InputDevice::Gamepad ? "手柄 Gamepad" : "键盘 Keyboard";
    SetMessage(device == InputDevice::Gamepad ? "按住 LB：球 6–10 · Hold LB for balls 6–10 · 选择一行重新绑定 Choose a row to rebind"
                                              : "选择一行，按下新按键 Choose a row, then press the new key");
    Refresh();
}

std::string ControlsPage::RowLabel(size_t row) const {
    const engine::InputBinding& b = rows_[row].map->bindings()[rows_[row].binding];
    // The part name counts for composite parts alone; for a plain binding it is left out of the
    // label.
    std::string label = NameOf(b.action, b.isPartOfComposite ? b.name : "");
    // A second binding of the same action and part ("Walk left": A and ←) is numbered.
    int same = 1;
    // Counts earlier rows only, so the first match stays unnumbered and the next ones read 2, 3
    // and so on in list order.
    for (size_t i = 0; i < row; ++i) {
        const engine::InputBinding& o = rows_[i].map->bindings()[rows_[i].binding];
        if (o.action == b.action && o.isPartOfComposite == b.isPartOfComposite && o.name == b.name) ++same;
    }
    return same > 1 ? label + " " + std::to_string(same) : label;
}

std::string ControlsPage::RowValue(size_t row) const {
    if (static_cast<int>(row) == waitingRow_) return "按下 Press…";
    return InputRebinding::DisplayName(*rows_[row].map, rows_[row].binding, device_);
}

void ControlsPage::Refresh() {
    for (size_t i = 0; i < rows_.size(); ++i) {
        // A row has no object when rowTemplate or rows is unset; the list itself is still filled.
        if (!rows_[i].object) continue;
        if (auto* label = rows_[i].object->Find("Label")) {
            if (auto* text = label->GetComponent<engine::Text>()) text->text = RowLabel(i);
        }
        if (auto* value = rows_[i].object->Find("Value")) {
            if (auto* text = value->GetComponent<engine::Text>()) text->text = RowValue(i);
        }
    }
}

void ControlsPage::SetMessage(const std::string& text) {
    if (message) message->text = text;
}

void ControlsPage::ResetDevice() {
    EndWait();
    Rebinding(world()).Reset(device_);
    RIPOSTE_TRACE("controls", "state", "reset", "device", DeviceName(device_));
    SetMessage("已恢复默认 Back to the game's controls");
    Refresh();
}

void ControlsPage::StartRebind(int row) {
    // A second request during a wait is dropped; accepting it would subscribe the handler again
    // and save the blocked state of the group as the one to restore.
    if (waiting() || row < 0 || row >= static_cast<int>(rows_.size())) return;
    waitingRow_ = row;
    pressed_.reset();
    world().GetSubsystem<engine::InputSystem>().onEvent.Add(this, &ControlsPage::OnInputEvent);
    // Nothing else of the screen takes input meanwhile: the press is the binding's.
    if (screenGroup_) {
        // Remembered rather than assumed true, so that EndWait gives back the state the group had
        // before.
        groupWasInteractable_ = screenGroup_->interactable;
        screenGroup_->interactable = false;
    }
    const engine::InputBinding& b = rows_[row].map->bindings()[rows_[row].binding];
    RIPOSTE_TRACE("controls", "state", "wait", "device", DeviceName(device_), "action", b.action, "part", b.isPartOfComposite ? b.name : "");
    SetMessage(RowLabel(row) + (device_ == InputDevice::Gamepad ? "：按下新按钮 Press the new button" : "：按下新按键 Press the new key") +
               " · Esc 取消 cancels · Backspace 清除 clears");
    // RowValue shows the prompt for waitingRow_, so this has to follow its assignment.
    Refresh();
}

void ControlsPage::EndWait() {
    // Makes repeated calls harmless. Without it, a call outside a wait would overwrite the group's
    // interactable with an old saved value.
    if (!waiting()) return;
    waitingRow_ = -1;
    pressed_.reset();
    world().GetSubsystem<engine::InputSystem>().onEvent.Remove(this, &ControlsPage::OnInputEvent);
    if (screenGroup_) screenGroup_->interactable = groupWasInteractable_;
}

// Keeps the press for Update instead of acting on it here, because finishing removes this very
// handler from onEvent. A press that does not fit is ignored and the wait goes on; key repeats are
// skipped, so a key held down from before does not bind itself.
void ControlsPage::OnInputEvent(const SDL_Event& e) {
    if (pressed_) return;
    if (e.type == SDL_KEYDOWN && !e.key.repeat) {
        const SDL_Scancode key = e.key.keysym.scancode;
        // These three keys are taken before Captured is asked, so they also cancel or clear while
        // gamepad rows are shown, where Captured turns down keyboard events.
        if (key == SDL_SCANCODE_ESCAPE || key == SDL_SCANCODE_BACKSPACE || key == SDL_SCANCODE_DELETE || Captured(e)) pressed_ = e;
    } else if ((e.type == SDL_CONTROLLERBUTTONDOWN || e.type == SDL_CONTROLLERAXISMOTION) && Captured(e)) {
        pressed_ = e;
    }
}

// Turns a press into a control of the same shape as the one it replaces. A binding that reads both
// axes, such as a whole stick, takes another whole stick or D-pad; any other takes a single key,
// button, trigger or direction.
std::optional<InputControl> ControlsPage::Captured(const SDL_Event& e) const {
    if (!waiting()) return std::nullopt;
    const Row& row = rows_[waitingRow_];
    std::string error;
    bool twoAxis = false;
    // Only controls of the shown device decide the shape; if the path has none there, twoAxis
    // stays false and a single control is expected.
    for (const InputControl& c : engine::ResolveControlPath(row.map->bindings()[row.binding].path, error))
        if (c.device == device_) twoAxis |= c.TwoAxis();
    std::optional<InputControl> c;
    if (e.type == SDL_KEYDOWN && device_ == InputDevice::Keyboard) {
        // F11 and F12 belong to the window (fullscreen, screenshot).
        const SDL_Scancode key = e.key.keysym.scancode;
        if (key == SDL_SCANCODE_F11 || key == SDL_SCANCODE_F12) return std::nullopt;
        c = Control(InputDevice::Keyboard, Kind::Key, key);
    } else if (e.type == SDL_CONTROLLERBUTTONDOWN && device_ == InputDevice::Gamepad) {
        const int b = e.cbutton.button;
        const std::pair<int, Part> dpad[] = {{SDL_CONTROLLER_BUTTON_DPAD_UP, Part::Up}, {SDL_CONTROLLER_BUTTON_DPAD_DOWN, Part::Down},
                                             {SDL_CONTROLLER_BUTTON_DPAD_LEFT, Part::Left}, {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, Part::Right}};
        // D-pad buttons become a direction of the D-pad, or the whole D-pad for a two-axis
        // binding; other buttons fall through to GamepadButton.
        for (auto [button, part] : dpad)
            if (b == button) c = Control(InputDevice::Gamepad, Kind::Dpad, 0, twoAxis ? Part::Whole : part);
        if (!c) c = Control(InputDevice::Gamepad, Kind::GamepadButton, b);
    } else if (e.type == SDL_CONTROLLERAXISMOTION && device_ == InputDevice::Gamepad && std::abs(e.caxis.value) > 16384) {
        // The axis has passed half of SDL's range of 32767 here, so slight stick drift or a light
        // touch on a trigger does not count as a press.
        const int a = e.caxis.axis;
        const bool negative = e.caxis.value < 0;
        if (a == SDL_CONTROLLER_AXIS_TRIGGERLEFT || a == SDL_CONTROLLER_AXIS_TRIGGERRIGHT) {
            c = Control(InputDevice::Gamepad, Kind::GamepadTrigger, a);
        } else {
            // The stick comes from which axis moved and the direction from its sign: LEFTY at
            // -20000 is the left stick's Up, or the whole left stick when twoAxis is set.
            const bool left = a == SDL_CONTROLLER_AXIS_LEFTX || a == SDL_CONTROLLER_AXIS_LEFTY;
            const bool x = a == SDL_CONTROLLER_AXIS_LEFTX || a == SDL_CONTROLLER_AXIS_RIGHTX;
            // SDL's stick y grows downward.
            const Part part = twoAxis ? Part::Whole : x ? (negative ? Part::Left : Part::Right) : (negative ? Part::Up : Part::Down);
            c = Control(InputDevice::Gamepad, left ? Kind::LeftStick : Kind::RightStick, 0, part);
        }
    }
    // Turns down a control of the wrong shape, such as a plain button for a two-axis binding, and
    // one without a path, since Rebind is given the path.
    if (!c || c->TwoAxis() != twoAxis || engine::ControlPath(*c).empty()) return std::nullopt;
    return c;
}

void ControlsPage::Update() {
    if (!pressed_) return;
    // Copied because Finish takes a reference and its EndWait resets pressed_ while the event is
    // still being handled.
    const SDL_Event e = *pressed_;
    Finish(e);
}

void ControlsPage::Finish(const SDL_Event& e) {
    // Row, label and part are taken now, as EndWait sets waitingRow_ to -1 and the index is lost.
    const Row row = rows_[waitingRow_];
    const engine::InputBinding& b = row.map->bindings()[row.binding];
    const std::string label = RowLabel(waitingRow_);
    const std::string part = b.isPartOfComposite ? b.name : "";
    InputRebinding rebinding = Rebinding(world());
    InputRebinding::Result result;
    std::string control;
    if (e.type == SDL_KEYDOWN && e.key.keysym.scancode == SDL_SCANCODE_ESCAPE) {
        EndWait();
        RIPOSTE_TRACE("controls", "state", "cancel", "device", DeviceName(device_), "action", b.action, "part", part);
        SetMessage("已取消 Cancelled");
        Refresh();
        return;
    }
    if (e.type == SDL_KEYDOWN && (e.key.keysym.scancode == SDL_SCANCODE_BACKSPACE || e.key.keysym.scancode == SDL_SCANCODE_DELETE)) {
        // control stays empty on this path, which is how the message and the trace below tell a
        // cleared binding from a new one.
        result = rebinding.Clear(*row.map, row.binding, device_);
    } else {
        // Captured has a value here: OnInputEvent stored this press because of it, and changing
        // the device or resetting in between ends the wait and drops the press.
        control = engine::ControlPath(*Captured(e));
        result = rebinding.Rebind(*row.map, row.binding, device_, control);
    }
    // Ends the wait before the final Refresh, so that the row shows its control again and not the
    // prompt.
    EndWait();
    using Outcome = InputRebinding::Outcome;
    // Read after the change, so it names what the binding holds now, even if the request was
    // refused.
    const std::string now = InputRebinding::DisplayName(*row.map, row.binding, device_);
    std::string other;
    switch (result.outcome) {
    case Outcome::Bound:
        SetMessage(control.empty() ? label + "：已清除 cleared" : label + " → " + now);
        break;
    case Outcome::Swapped: {
        // Drops the map name: in "PlayerInput/Jump" the slash is at 11, so the text from 12 on is
        // "Jump". With no slash, npos + 1 wraps to 0 and the whole text is kept.
        other = NameOf(result.otherAction.substr(result.otherAction.find('/') + 1), result.otherPart);
        SetMessage(label + " → " + now + " · 已交换 swapped with " + other);
        break;
    }
    case Outcome::Refused: {
        // A kept action is named as the page names it; other refusals say why in the engine's words.
        const std::string kept = result.otherAction.substr(result.otherAction.find('/') + 1);
        SetMessage("未更改 Not changed: " + (kept.empty() ? result.reason : NameOf(kept, "") + " 必须保留按键 must keep a control"));
        break;
    }
    case Outcome::Unchanged: SetMessage(label + " = " + now); break;
    }
    // An Unchanged outcome has no word of its own and is traced as "bound".
    const char* state = result.outcome == Outcome::Swapped ? "swapped"
                        : result.outcome == Outcome::Refused ? "refused"
                        : control.empty() && result.outcome == Outcome::Bound ? "cleared"
                                                                               : "bound";
    RIPOSTE_TRACE("controls", "state", state, "device", DeviceName(device_), "action", b.action, "part", part, "control", control,
                  "other", result.otherAction);
    Refresh();
}

}  // namespace game
