/*
 * Decides each frame whether touches go to the fight or to the panels, by looking at three panels'
 * visibility, and publishes itself through a per-thread instance pointer.
 */
#include "game/screens/TouchStatus.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/reflect/Reflect.hpp"
#include "game/screens/UIManager.hpp"

namespace game {

RIPOSTE_REFLECT(TouchStatus, t) {
    t.Field("uiManager", &TouchStatus::uiManager);
    t.Field("battleCanTouch", &TouchStatus::battleCanTouch);
    t.Field("UICanTouch", &TouchStatus::UICanTouch);
    t.Field("pausePanel", &TouchStatus::pausePanel);
    t.Field("gameOverPanel", &TouchStatus::gameOverPanel);
    t.Field("guidePanel", &TouchStatus::guidePanel);
}

thread_local TouchStatus* TouchStatus::Instance = nullptr;

namespace {
// An unset panel counts as hidden, and so does an active one under an inactive parent.
bool Shown(const engine::GameObject* panel) { return panel && panel->activeInHierarchy(); }
}  // namespace

void TouchStatus::Awake() { Instance = this; }

// After the first Update exactly one permission is true; before it both keep their initial false.
void TouchStatus::Update() {
    const bool covered = Shown(pausePanel) || Shown(gameOverPanel) || Shown(guidePanel);
    battleCanTouch = !covered;
    UICanTouch = covered;
}

void TouchStatus::OnDestroy() {
    // A touch area of the next scene must find no instance rather than a freed one.
    if (Instance == this) Instance = nullptr;
}

}  // namespace game
