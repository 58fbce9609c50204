#pragma once
// TouchStatus: who may use a touch right now. While the pause, game-over or guide panel covers
// the fight, touches belong to the panels (UICanTouch); otherwise they belong to the fight
// (battleCanTouch). Touch areas read the one instance when a finger goes down.
#include "engine/core/Component.hpp"

namespace engine {
class GameObject;
}

namespace game {

class UIManager;

class TouchStatus : public engine::Component {
    RIPOSTE_COMPONENT(TouchStatus)
public:
    UIManager* uiManager = nullptr;  // set in the scene; nothing reads it
    /// The instance touch areas consult; the latest one created. Null when none lives. One per
    /// thread, as the world is (balance runs fight on every core at once).
    static thread_local TouchStatus* Instance;
    bool battleCanTouch = false;     // touches may act on the fight
    bool UICanTouch = false;         // touches may act on interface panels
    engine::GameObject* pausePanel = nullptr;
    engine::GameObject* gameOverPanel = nullptr;
    engine::GameObject* guidePanel = nullptr;

    void Awake() override;
    /// Recomputes both permissions from the panels' visibility.
    void Update() override;
    void OnDestroy() override;
};

}  // namespace game
