#include "game/channels/VoidEvent.hpp"

#include "engine/assets/Asset.hpp"

namespace game {

RIPOSTE_REFLECT(VoidEvent, t) {
    t.Operation("RaisedEvent", &VoidEvent::RaisedEvent);
    t.Operation("HeavyAttackRaisedEvent", &VoidEvent::HeavyAttackRaisedEvent);
}
RIPOSTE_ASSET(VoidEvent);

}  // namespace game
