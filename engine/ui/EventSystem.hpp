#pragma once
// EventSystem: the interface's input. Every frame, after the input devices, it finds what each
// pointer is over (the mouse, and each finger of a touch screen), sends enter / exit / down / up
// / click / drag notifications to the PointerHandler components there, keeps the selected
// object, moves the selection between selectables and submits the selected one through the
// interface's actions: "Navigate" and "Submit" of the map "UI" of the input actions the project
// names (the arrows and the d-pad, Enter and the gamepad's south button, until the player binds
// others), each from an asset of its own.
// While a modal canvas shows (a pop-up, Canvas::modal), they walk and press only what is on the
// highest one: a selection left behind it is neither moved from nor pressed.
//
// Pointer positions are output pixels, y down, as the input devices report them.
#include "engine/core/Subsystem.hpp"
#include "engine/core/Math.hpp"
#include "engine/input/InputActionAsset.hpp"
#include "engine/ui/PointerHandler.hpp"
#include "engine/ui/Selectable.hpp"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace engine {

class Canvas;
class GameObject;
class Graphic;

class EventSystem : public Subsystem {
public:
    /// The interface's map and its two actions in the project's input actions.
    static constexpr const char* kMap = "UI";
    static constexpr const char* kNavigate = "Navigate";
    static constexpr const char* kSubmit = "Submit";

    explicit EventSystem(World& world);

    /// Right after the InputSystem, so this frame's presses are seen.
    int Order() const override { return -900; }
    void Input() override;

    GameObject* currentSelectedGameObject() const { return selected_; }
    /// Selects `object` (null: nothing); a selection stays until changed or its object goes.
    void SetSelectedGameObject(GameObject* object) { selected_ = object; }

    /// The topmost graphic under `screenPoint` that takes pointers; null over none.
    Graphic* Raycast(Vec2 screenPoint);
    /// The object that the pointer at `screenPoint` talks to: the hit graphic's object or its
    /// nearest ancestor with a PointerHandler; null when none of them has one.
    GameObject* PointerTarget(Vec2 screenPoint);

    /// The selectable that navigation from `from` in `direction` reaches; null when none.
    Selectable* FindSelectable(const Selectable& from, MoveDirection direction) const;

    // Bookkeeping of enabled selectables (their OnEnable / OnDisable).
    void Add(Selectable& s) { selectables_.push_back(&s); }
    void Remove(Selectable& s);

private:
    struct Pointer {
        int id = -1;                 // −1 the mouse, else a finger index
        GameObject* hovered = nullptr;
        GameObject* pressed = nullptr;
        Vec2 pressPosition;
        Vec2 lastPosition;
    };
    struct Target {
        Graphic* graphic;
        GameObject* object;
    };

    // Gathers this frame's raycast targets; TopTarget gathers them first when it is the first
    // to ask in this frame.
    void CollectTargets();
    Graphic* TopTarget(Vec2 screenPoint);
    GameObject* HandlerOf(Graphic* hit) const;
    void Forget(GameObject*& object);
    Pointer& PointerFor(int id);
    void ProcessPointer(Pointer& p, Vec2 position, bool hovering, bool down, bool up);
    /// The interface's actions from the project's input actions; none (no keys, no pad) when
    /// they are missing, with a warning.
    void MakeActions();
    /// A navigation value came in: each direction counts once as it is pushed.
    void OnNavigate(const InputAction::CallbackContext& context);
    void Navigate();
    /// True when navigation may move to `s`: interactable and shown.
    bool Reachable(const Selectable& s) const;
    /// `s` is on the pop-up `modal` (a modal canvas), or there is none.
    static bool OnTopModal(const Selectable& s, const Canvas* modal);
    template <class F>
    void Notify(GameObject* object, F&& call);

    std::unique_ptr<InputActionAsset> actions_;
    InputAction* navigate_ = nullptr;
    InputAction* submit_ = nullptr;
    std::optional<MoveDirection> held_;  // the direction navigation holds now
    std::vector<MoveDirection> moves_;   // directions pushed since the last Navigate, in order
    GameObject* selected_ = nullptr;
    std::vector<Selectable*> selectables_;
    std::vector<Pointer> pointers_;
    std::vector<Target> targets_;                   // raycast targets, drawing order
    uint64_t frame_ = 0;                            // counts Input calls
    uint64_t targetsFrame_ = ~uint64_t{0};          // the frame targets_ were gathered in
};

}  // namespace engine
