#pragma once
// The health channel: every fighter's Data raises it when its health changes, with the fighter's
// object and its health; the receivers tell the fighters apart by the object's tag.
#include "engine/core/Event.hpp"

#include <string>

namespace engine {
class GameObject;
}

namespace game {

/// What the health channel carries: whose health changed and the health after the change.
struct HealthChange {
    const engine::GameObject* fighter = nullptr;
    float health = 0.0f;
    float maxHealth = 0.0f;
};

class DataEvent {
public:
    engine::Event<HealthChange> onEventRaised;
    /// Content path of the channel file, set by the content store; names it in traces.
    std::string assetPath;

    /// Calls every handler with `change`.
    void OnHealthChange(HealthChange change);
};

}  // namespace game
