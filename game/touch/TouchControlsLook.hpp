#pragma once
// TouchControlsLook: the on-screen touch controls as large and as opaque as the player set them
// ("touchSize" 50–100 %: the corners at full size already reach the ball places, so they only
// shrink; "touchOpacity" 20–100 %). Each of `controls` is scaled around its own pivot and its
// place from its anchor (the screen corner it sits in) scaled alike, so a corner's cluster
// shrinks toward that corner as one; the touch areas follow, since they hit-test their drawn
// rectangles. The ball places over the
// queue are not among `controls` (they must stay over the balls). `group` (the controls' canvas
// group) takes the opacity.
#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"

#include <string_view>
#include <vector>

namespace engine {
class CanvasGroup;
class GameObject;
}  // namespace engine

namespace game {

class TouchControlsLook : public engine::Component {
    RIPOSTE_COMPONENT(TouchControlsLook)
public:
    std::vector<engine::GameObject*> controls;
    engine::CanvasGroup* group = nullptr;

    /// Notes where each control stands at 100 %.
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnSettingChanged(std::string_view key);
    void Apply();
    std::vector<engine::Vec2> homes_;  // each control's place at 100 %
};

}  // namespace game
