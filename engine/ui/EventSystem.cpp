#include "engine/ui/EventSystem.hpp"

#include "engine/assets/Assets.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"
#include "engine/input/InputSystem.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/UISystem.hpp"

#include <algorithm>
#include <cmath>

namespace engine {

EventSystem::EventSystem(World& world) : Subsystem(world) { MakeActions(); }

void EventSystem::MakeActions() {
    const std::string& path = world().project.inputActions;
    const auto* definition = path.empty() ? nullptr : world().GetSubsystem<Assets>().Load<InputActionDefinition>(path);
    InputActionMap* map = nullptr;
    if (definition) {
        actions_ = std::make_unique<InputActionAsset>(world().GetSubsystem<InputSystem>(), *definition);
        map = actions_->FindActionMap(kMap);
    }
    navigate_ = map ? map->FindAction(kNavigate) : nullptr;
    submit_ = map ? map->FindAction(kSubmit) : nullptr;
    if (!navigate_ || !submit_) {
        Log::Warningf("interface: no {}/{} and {}/{} in the input actions \"{}\": the keys and the pad do not reach the menus",
                      kMap, kNavigate, kMap, kSubmit, path);
        return;
    }
    navigate_->performed.Add(this, &EventSystem::OnNavigate);
    map->Enable();
}

void EventSystem::OnNavigate(const InputAction::CallbackContext& context) {
    // A direction counts as it is pushed past half way (a key, the d-pad, a stick); a second
    // direction pushed while the first is held counts too, and letting go counts nothing.
    const Vec2 v = context.ReadValue<Vec2>();
    std::optional<MoveDirection> across, along;
    if (std::abs(v.x) >= InputAction::kPressPoint) across = v.x > 0.0f ? MoveDirection::Right : MoveDirection::Left;
    if (std::abs(v.y) >= InputAction::kPressPoint) along = v.y > 0.0f ? MoveDirection::Up : MoveDirection::Down;
    std::optional<MoveDirection> now = across ? across : along;
    if (across && along) now = held_ == across ? along : held_ == along ? across : std::abs(v.x) >= std::abs(v.y) ? across : along;
    if (now && now != held_) moves_.push_back(*now);
    held_ = now;
}

void EventSystem::Remove(Selectable& s) { std::erase(selectables_, &s); }

void EventSystem::CollectTargets() {
    // At most once a frame, and only when a pointer asks: the list keeps its capacity, so a
    // steady interface allocates nothing.
    targets_.clear();
    auto& ui = world().GetSubsystem<UISystem>();
    ui.ForEachElement([&](const UISystem::Element& e, const CanvasGroup::Effect& effect) {
        if (!effect.blocksRaycasts) return;
        for (Graphic* g : ui.GraphicsOf(e))
            if (g->enabled() && g->raycastTarget) targets_.push_back({g, e.object});
    });
    targetsFrame_ = frame_;
}

Graphic* EventSystem::Raycast(Vec2 screenPoint) {
    CollectTargets();
    return TopTarget(screenPoint);
}

Graphic* EventSystem::TopTarget(Vec2 screenPoint) {
    if (targetsFrame_ != frame_) CollectTargets();
    for (auto it = targets_.rbegin(); it != targets_.rend(); ++it) {
        RectTransform* rt = it->graphic->rectTransform();
        if (rt && rt->ContainsScreenPoint(screenPoint)) return it->graphic;
    }
    return nullptr;
}

GameObject* EventSystem::PointerTarget(Vec2 screenPoint) {
    CollectTargets();
    return HandlerOf(TopTarget(screenPoint));
}

GameObject* EventSystem::HandlerOf(Graphic* hit) const {
    for (GameObject* o = hit ? &hit->gameObject() : nullptr; o; o = o->parent()) {
        for (auto& c : o->components())
            if (c->enabled() && !c->destroyed() && dynamic_cast<PointerHandler*>(c.get())) return o;
        if (o->GetComponent<Canvas>()) break;
    }
    return nullptr;
}

void EventSystem::Forget(GameObject*& object) {
    if (object && !world().GetSubsystem<UISystem>().Shows(object)) object = nullptr;
}

template <class F>
void EventSystem::Notify(GameObject* object, F&& call) {
    if (!object) return;
    // A handler may add or remove components: call the ones there when the notice began.
    std::vector<PointerHandler*> handlers;
    for (auto& c : object->components())
        if (c->enabled() && !c->destroyed())
            if (auto* h = dynamic_cast<PointerHandler*>(c.get())) handlers.push_back(h);
    for (PointerHandler* h : handlers) call(*h);
}

EventSystem::Pointer& EventSystem::PointerFor(int id) {
    for (Pointer& p : pointers_)
        if (p.id == id) return p;
    pointers_.push_back({});
    pointers_.back().id = id;
    return pointers_.back();
}

void EventSystem::ProcessPointer(Pointer& p, Vec2 position, bool hovering, bool down, bool up) {
    PointerEventData e{p.id, position, p.pressPosition};
    GameObject* target = hovering ? HandlerOf(TopTarget(position)) : nullptr;
    if (target != p.hovered) {
        Notify(p.hovered, [&](PointerHandler& h) { h.OnPointerExit(e); });
        p.hovered = target;
        Notify(target, [&](PointerHandler& h) { h.OnPointerEnter(e); });
    }
    if (down) {
        p.pressed = target;
        p.pressPosition = e.pressPosition = position;
        // Pressing selects what was pressed; pressing anywhere else clears the selection.
        GameObject* selectable = target && target->GetComponent<Selectable>() ? target : nullptr;
        SetSelectedGameObject(selectable);
        Notify(target, [&](PointerHandler& h) { h.OnPointerDown(e); });
    } else if (p.pressed && !(position == p.lastPosition)) {
        Notify(p.pressed, [&](PointerHandler& h) { h.OnDrag(e); });
    }
    if (up && p.pressed) {
        GameObject* pressed = p.pressed;
        p.pressed = nullptr;
        Notify(pressed, [&](PointerHandler& h) { h.OnPointerUp(e); });
        if (pressed == target) Notify(target, [&](PointerHandler& h) { h.OnPointerClick(e); });
    }
    p.lastPosition = position;
}

void EventSystem::Input() {
    ++frame_;
    // Objects that are gone or hidden since the last frame no longer take part.
    Forget(selected_);
    for (Pointer& p : pointers_) {
        Forget(p.hovered);
        Forget(p.pressed);
    }

    auto& input = world().GetSubsystem<InputSystem>();
    const Mouse& mouse = input.mouse();
    // A mouse that has never moved or clicked (none, or a headless run) points at nothing, and
    // costs no hit test.
    if (mouse.seen())
        ProcessPointer(PointerFor(-1), mouse.position(), true, mouse.WasPressedThisFrame(MouseButton::Left),
                       mouse.WasReleasedThisFrame(MouseButton::Left));
    // Fingers of a real touch screen (the mouse's finger is the mouse above); a finger hovers
    // only while it touches.
    for (const Finger& f : input.touchscreen().fingers()) {
        if (f.fromMouse) continue;
        ProcessPointer(PointerFor(f.index), f.screenPosition, true, f.pressedThisFrame, f.releasedThisFrame);
        if (!f.isDown) {
            Pointer& p = PointerFor(f.index);
            PointerEventData e{p.id, f.screenPosition, p.pressPosition};
            Notify(p.hovered, [&](PointerHandler& h) { h.OnPointerExit(e); });
            std::erase_if(pointers_, [&](const Pointer& q) { return q.id == f.index; });
        }
    }

    Navigate();
    for (Selectable* s : selectables_) s->UpdateTint(&s->gameObject() == selected_);
}

bool EventSystem::Reachable(const Selectable& s) const {
    // A hidden element (its canvas off, as the rewards screen's behind the menu) is neither
    // walked to nor pressed from the keys; nor is one that only the pointer reaches.
    UISystem& ui = world().GetSubsystem<UISystem>();
    return s.navigable && s.IsInteractable() && ui.Shows(&s.gameObject()) && OnTopModal(s, ui.TopModal());
}

bool EventSystem::OnTopModal(const Selectable& s, const Canvas* modal) {
    return !modal || s.gameObject().IsChildOf(modal->gameObject());
}

void EventSystem::Navigate() {
    Selectable* current = selected_ ? selected_->GetComponent<Selectable>() : nullptr;
    // A pop-up came over the selection: the keys start again on the pop-up, and the selection
    // behind it is not pressed.
    if (current && (!moves_.empty() || (submit_ && submit_->WasPressedThisFrame())) && !OnTopModal(*current, world().GetSubsystem<UISystem>().TopModal())) current = nullptr;
    for (MoveDirection direction : moves_) {
        if (!current) {
            // The first move picks the first element that can take it.
            auto it = std::find_if(selectables_.begin(), selectables_.end(), [&](Selectable* s) { return Reachable(*s); });
            if (it != selectables_.end()) current = *it;
        } else if (!current->OnMove(direction)) {
            if (Selectable* next = FindSelectable(*current, direction)) current = next;
        }
        SetSelectedGameObject(current ? &current->gameObject() : nullptr);
    }
    moves_.clear();
    // Alt+Enter belongs to the window (fullscreen).
    const Keyboard& keyboard = world().GetSubsystem<InputSystem>().keyboard();
    const bool alt = keyboard.IsPressed(SDL_SCANCODE_LALT) || keyboard.IsPressed(SDL_SCANCODE_RALT);
    const bool windowKey = alt && (keyboard.WasPressedThisFrame(SDL_SCANCODE_RETURN) || keyboard.WasPressedThisFrame(SDL_SCANCODE_KP_ENTER));
    const bool submit = submit_ && submit_->WasPressedThisFrame() && !windowKey;
    if (submit && current && current->navigable && current->IsInteractable()) current->OnSubmit();
}

Selectable* EventSystem::FindSelectable(const Selectable& from, MoveDirection direction) const {
    auto* fromRect = from.gameObject().GetComponent<RectTransform>();
    if (!fromRect) return nullptr;
    static const Vec2 dirs[] = {{-1, 0}, {1, 0}, {0, 1}, {0, -1}};
    Vec2 dir = dirs[static_cast<int>(direction)];
    Vec2 origin = fromRect->CanvasRect().center();
    // Prefer what lies straight in the direction and near: the best has the largest
    // cos(angle) / distance.
    Selectable* best = nullptr;
    float bestScore = 0.0f;
    for (Selectable* s : selectables_) {
        if (s == &from || !Reachable(*s)) continue;
        auto* rect = s->gameObject().GetComponent<RectTransform>();
        if (!rect) continue;
        Vec2 d = rect->CanvasRect().center() - origin;
        float along = Vec2::Dot(dir, d);
        if (along <= 0.0f) continue;
        float score = along / d.SqrLength();
        if (score > bestScore) {
            bestScore = score;
            best = s;
        }
    }
    return best;
}

}  // namespace engine
