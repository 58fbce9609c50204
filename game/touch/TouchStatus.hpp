#pragma once
// TouchStatus: who may use a touch right now. While the pause, game-over or guide panel covers
// the fight, touches belong to the panels (UICanTouch); otherwise they belong to the fight
// (battleCanTouch). Touch areas ask their world for its status (`Of`) when a finger goes down.
#include "engine/core/Component.hpp"

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace game {

class TouchStatus : public engine::Component {
    RIPOSTE_COMPONENT(TouchStatus)
public:
    /// The screen's UIManager, named in the scene (this module cannot see its type); nothing reads it.
    engine::Component* uiManager = nullptr;
    bool battleCanTouch = false;     // touches may act on the fight
    bool UICanTouch = false;         // touches may act on interface panels
    engine::GameObject* pausePanel = nullptr;
    engine::GameObject* gameOverPanel = nullptr;
    engine::GameObject* guidePanel = nullptr;

    /// The status touch areas of `world` consult: the latest one created there, null when none
    /// lives (one destroyed is forgotten at once).
    static TouchStatus* Of(engine::World& world);

    void Awake() override;
    /// Recomputes both permissions from the panels' visibility.
    void Update() override;
    void OnDestroy() override;
};

}  // namespace game
