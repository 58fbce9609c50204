#pragma once
// TrailManager: a name for the objects that hold a fighter's trail effects in the scenes; it has
// no behaviour of its own.
#include "engine/core/Component.hpp"

namespace game {

class TrailManager : public engine::Component {
    RIPOSTE_COMPONENT(TrailManager)
};

}  // namespace game
