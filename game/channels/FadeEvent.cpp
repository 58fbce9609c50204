#include "game/channels/FadeEvent.hpp"

#include "engine/assets/Asset.hpp"

namespace game {

RIPOSTE_REFLECT(FadeEvent, t) {
    t.Operation("FadeIn", &FadeEvent::FadeIn);
    t.Operation("FadeOut", &FadeEvent::FadeOut);
    t.Operation("RaisedEvent", &FadeEvent::RaisedEvent);
}
RIPOSTE_ASSET(FadeEvent);

}  // namespace game
