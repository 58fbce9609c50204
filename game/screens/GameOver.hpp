#pragma once
// GameOver: brings in the panel that ends a battle. SetUpGameOverPanel waits `duration` seconds
// of real time, shows the panel and fades its canvas group in over `fadeTime` (real time), and
// only then lets it take clicks; ClosePanel fades it out and hides it. Real time, so it runs
// while the world is slowed or stopped.
//
// The component must sit on an object that stays active (the panel is hidden until it shows).
// Several GameOver may bring in the same panel after different waits (victory and defeat).
#include "engine/core/Component.hpp"

namespace engine {
class CanvasGroup;
class GameObject;
}  // namespace engine

namespace game {

class GameOver : public engine::Component {
    RIPOSTE_COMPONENT(GameOver)
public:
    /// Real seconds between the request and the panel appearing.
    float duration = 0.0f;
    /// Real seconds of the fade in and out.
    float fadeTime = 1.0f;
    engine::GameObject* gameOverPanel = nullptr;
    /// The panel's canvas group, taken at creation.
    engine::CanvasGroup* gameOverCanvasGroup = nullptr;
    /// Selected once the panel takes input, so keyboard and gamepad start on it (may be empty).
    engine::GameObject* selectOnShow = nullptr;

    /// Hides the panel, transparent and closed to input.
    void Awake() override;
    void SetUpGameOverPanel();
    void ClosePanel();

    /// True once the panel has faded in and takes input.
    bool shown() const { return shown_; }

private:
    engine::Routine SetUpPanel();
    engine::Routine ClosePanelRoutine();
    void Open(bool open);

    bool shown_ = false;
};

}  // namespace game
