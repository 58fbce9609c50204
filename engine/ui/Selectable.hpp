#pragma once
// Selectable: an interface element the player can point at, press and reach by keyboard or
// gamepad navigation (buttons, sliders). Its target graphic is tinted to show its state:
// normal, highlighted (pointer over it), pressed, selected, disabled.
#include "engine/core/Component.hpp"
#include "engine/reflect/FieldCodec.hpp"
#include "engine/ui/PointerHandler.hpp"

namespace engine {

class Graphic;

enum class MoveDirection { Left, Right, Up, Down };

struct ColorBlock {
    Color normalColor = Color::White();
    Color highlightedColor = {0.96f, 0.96f, 0.96f, 1.0f};
    Color pressedColor = {0.78f, 0.78f, 0.78f, 1.0f};
    Color selectedColor = {0.96f, 0.96f, 0.96f, 1.0f};
    Color disabledColor = {0.78f, 0.78f, 0.78f, 0.5f};
};

/// Content form: { "normalColor", "highlightedColor", "pressedColor", "selectedColor",
/// "disabledColor" }, each optional.
template <>
struct FieldCodec<ColorBlock> {
    static bool Read(const nlohmann::json& j, ColorBlock& out, LoadContext& ctx);
};

class Selectable : public Component, public PointerHandler {
public:
    bool interactable = true;
    /// Reached by keyboard and gamepad navigation; false: by the pointer only (a fight's own
    /// buttons, whose keys and pad buttons are the fight's, and which have keys of their own).
    bool navigable = true;
    Graphic* targetGraphic = nullptr;  // tinted by state; the graphic on this object when unset
    ColorBlock colors;

    /// Its own flag, every canvas group above it, and active and enabled.
    bool IsInteractable() const;
    bool isPointerInside() const { return hovered_; }
    bool isPressed() const { return pressed_; }
    /// Makes this the event system's selected object.
    void Select();

    /// Navigation arriving at the selected element; true when it used the move itself (a
    /// slider moves its value along its own axis) instead of passing the selection on.
    virtual bool OnMove(MoveDirection /*direction*/) { return false; }
    /// The submit key or button (Enter, the gamepad's south button) on the selected element.
    virtual void OnSubmit() {}
    /// Sets the target graphic's tint for the current state (`selected`: it is the selection).
    void UpdateTint(bool selected);

    void OnPointerEnter(const PointerEventData& e) override;
    void OnPointerExit(const PointerEventData& e) override;
    void OnPointerDown(const PointerEventData& e) override;
    void OnPointerUp(const PointerEventData& e) override;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void RemapReferences(const CloneMap& map) override;

protected:
    Selectable() = default;
    // A copy keeps the settings, not the pointer's state.
    Selectable(const Selectable& o)
        : Component(o), PointerHandler(o), interactable(o.interactable), navigable(o.navigable), targetGraphic(o.targetGraphic), colors(o.colors) {}

private:
    bool hovered_ = false;
    bool pressed_ = false;
};

}  // namespace engine
