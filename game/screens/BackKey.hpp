#pragma once
// BackKey: the interface's back action on a screen — the UI map's Cancel, Escape and the pad's B
// until the player rebinds it. A press presses the first of `buttons` that shows and can be
// pressed now, exactly as a click on it would (its sound, its panel or scene change), so a
// screen goes back the way its own buttons lead. List a screen's pop-ups' buttons first, the
// top one first, and the screen's own way back last: back then closes the pop-up on top, and
// leaves the screen once none is left. A screen that is hidden (its canvas off, its object
// inactive, covered by a non-interactive group) presses nothing, so only the screen the player
// sees answers. One press goes back one step, however many screens listen.
// Traced: "screen.back" (screen: this object's name, button: the pressed button's name).
#include "engine/core/Component.hpp"
#include "game/controls/PlayerInputControl.hpp"

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {
class Button;
}

namespace game {

class BackKey : public engine::Component {
    RIPOSTE_COMPONENT(BackKey)
public:
    std::vector<engine::Button*> buttons;  // tried in order; the first that can be pressed is
    /// Its own actions (only the interface map's Cancel is used); made when it wakes.
    std::shared_ptr<PlayerInputControl> inputControl;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    /// Presses the first button that shows and can be pressed; false when none can.
    bool Back();

private:
    void OnCancel(const InputContext& context);
};

}  // namespace game
