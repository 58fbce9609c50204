#include "game/touch/TouchStatus.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Subsystem.hpp"
#include "engine/core/World.hpp"
#include "engine/reflect/Reflect.hpp"

namespace game {

RIPOSTE_REFLECT(TouchStatus, t) {
    t.Field("uiManager", &TouchStatus::uiManager);
    t.Field("battleCanTouch", &TouchStatus::battleCanTouch);
    t.Field("UICanTouch", &TouchStatus::UICanTouch);
    t.Field("pausePanel", &TouchStatus::pausePanel);
    t.Field("gameOverPanel", &TouchStatus::gameOverPanel);
    t.Field("guidePanel", &TouchStatus::guidePanel);
}

namespace {

// Where a world keeps its current touch status; it takes no part in the frame.
class CurrentTouchStatus : public engine::Subsystem {
public:
    using Subsystem::Subsystem;
    TouchStatus* status = nullptr;
};

bool Shown(const engine::GameObject* panel) { return panel && panel->activeInHierarchy(); }

}  // namespace

TouchStatus* TouchStatus::Of(engine::World& world) { return world.GetSubsystem<CurrentTouchStatus>().status; }

void TouchStatus::Awake() { world().GetSubsystem<CurrentTouchStatus>().status = this; }

void TouchStatus::Update() {
    const bool covered = Shown(pausePanel) || Shown(gameOverPanel) || Shown(guidePanel);
    battleCanTouch = !covered;
    UICanTouch = covered;
}

void TouchStatus::OnDestroy() {
    // A touch area of the next scene must find no status rather than a freed one.
    auto& current = world().GetSubsystem<CurrentTouchStatus>();
    if (current.status == this) current.status = nullptr;
}

}  // namespace game
